#include "ui/common/toolbar_images.h"

#include <QFileInfo>
#include <QHash>
#include <QPixmap>

#include "services/install_folders.h"

namespace {

// The sizes the icon is drawn at; the small drawing serves the first.
constexpr int kSmall = 16;
constexpr int kLargeSizes[] = {20, 22, 24, 32, 48};

QPixmap Drawn(const QString& file, int size) { return QIcon(file).pixmap(QSize(size, size)); }

// Draws the images at once, so the icon does not depend on the files staying
// where they are.
QIcon Load(const QString& folder, const QString& name) {
  const QString large = folder + name + QStringLiteral(".svg");
  QString small = folder + QStringLiteral("16/") + name + QStringLiteral(".svg");
  if (!QFileInfo::exists(large)) return QIcon();
  if (!QFileInfo::exists(small)) small = large;
  QIcon icon;
  icon.addPixmap(Drawn(small, kSmall));
  for (int size : kLargeSizes) icon.addPixmap(Drawn(large, size));
  return icon;
}

}  // namespace

QIcon ToolbarImage(const QString& name) {
  static QHash<QString, QIcon> cache;
  const QString folder = Settings::GetProgramFolder() + QStringLiteral("Icons/toolbar/");
  const QString key = folder + name;
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const QIcon icon = Load(folder, name);
  cache.insert(key, icon);
  return icon;
}

QImage ToolbarPicture(const QString& name, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QIcon icon = ToolbarImage(name);
  if (icon.isNull()) return image;
  return icon.pixmap(QSize(size, size))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
