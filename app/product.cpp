#include "app/product.h"

#include "db/constants/currency_tables.h"

namespace Product {

QString Name() { return QStringLiteral("Orvella"); }

QString Version() {
  return QString::fromUtf16(dalvo::kVersionText.data(), qsizetype(dalvo::kVersionText.size()));
}

QString Caption() { return Name() + QLatin1Char(' ') + Version(); }

}  // namespace Product
