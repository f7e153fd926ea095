#include "app/product.h"

#include "db/constants/currency_tables.h"
#include "services/process_services.h"

// The resources of a static library are registered by hand.
static void InitResources() { Q_INIT_RESOURCE(orvella); }

namespace Product {

QIcon Icon() {
  static const bool registered = (InitResources(), true);
  (void)registered;
  return QIcon(QStringLiteral(":/orvella/orvella.svg"));
}

QString Name() { return QStringLiteral("Orvella"); }

QString Version() {
  return QString::fromUtf16(dalvo::kVersionText.data(), qsizetype(dalvo::kVersionText.size()));
}

QString Caption() { return Name() + QLatin1Char(' ') + Version(); }

QDate ReleaseDate() { return QDate(2026, 12, 1); }

namespace {

// A host name from the settings; the default when the stored one is empty or
// holds anything but the letters, digits, dots and hyphens of a host.
QString Host(const char* key, const QString& defaultHost) {
  const QString host = GetSettings()
                           .ReadString(QStringLiteral("Web"), QString::fromLatin1(key), defaultHost)
                           .trimmed();
  if (host.isEmpty()) return defaultHost;
  for (QChar c : host) {
    if (!(c.isLetterOrNumber() || c == u'.' || c == u'-')) return defaultHost;
  }
  return host;
}

}  // namespace

QString MainSite() { return Host("MainSite", QStringLiteral("www.orvella.example")); }

QString SecondSite() { return Host("SecondSite", QStringLiteral("ru.orvella.example")); }

QString MakerSite() { return Host("MakerSite", QStringLiteral("www.dalvo.example")); }

QString HomePageAddress() { return QStringLiteral("https://") + MainSite(); }

}  // namespace Product
