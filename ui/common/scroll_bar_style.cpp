#include "ui/common/scroll_bar_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComplex>
#include <cmath>

namespace VTUtils {

namespace {

// Device rows of a band: below the height the painter starts sharing a fill
// out at (96 rows).
constexpr int kBandDeviceRows = 64;
// Lower bands are not worth drawing apart.
constexpr int kLeastBandRows = 16;

// The rows of a band at a device pixel ratio: a whole number of device rows
// too, so that the bands meet without a seam; 0 where no band fits.
int BandRows(qreal ratio) {
  for (int rows = int(kBandDeviceRows / ratio); rows >= kLeastBandRows; --rows) {
    const qreal device = rows * ratio;
    if (std::abs(device - std::round(device)) < 1e-6) return rows;
  }
  return 0;
}

}  // namespace

TScrollBarStyle::TScrollBarStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {
  setParent(qApp);
}

TScrollBarStyle& TScrollBarStyle::Instance() {
  // Owned by the application, and made again for a new one.
  static QPointer<TScrollBarStyle> style;
  if (!style) style = new TScrollBarStyle(QApplication::style()->name());
  return *style;
}

void TScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
  const QRect whole = option->rect;
  const qreal ratio = painter->device()->devicePixelRatio();
  const int rows = BandRows(ratio);
  // Only a raster painter shares its fills out, and bands are laid side by
  // side only where the painter moves but does not scale.
  const bool banded = control == CC_ScrollBar && rows > 0 && whole.height() > rows &&
                      painter->paintEngine()->type() == QPaintEngine::Raster &&
                      painter->transform().type() <= QTransform::TxTranslate;
  if (!banded) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // Each band is drawn on an image of its own: the style sets clips of its
  // own, which would undo a clip of the band on the painter.
  QImage band(QSize(whole.width(), rows) * ratio, QImage::Format_ARGB32_Premultiplied);
  band.setDevicePixelRatio(ratio);
  for (int top = whole.top(); top <= whole.bottom(); top += rows) {
    band.fill(Qt::transparent);
    {
      QPainter bandPainter(&band);
      bandPainter.setRenderHints(painter->renderHints());
      bandPainter.setFont(painter->font());
      bandPainter.translate(-whole.left(), -top);
      QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
    }
    painter->drawImage(QPoint(whole.left(), top), band);
  }
}

}  // namespace VTUtils
