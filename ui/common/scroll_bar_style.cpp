#include "ui/common/scroll_bar_style.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPointer>
#include <QStyleOptionSlider>
#include <cmath>

namespace VTUtils {

namespace {

// Device rows of a band: below the count of spans the painter starts
// sharing a fill out at (96).
constexpr int kBandDeviceRows = 64;
// Lower bands are not worth drawing apart.
constexpr int kLeastBandRows = 16;
// Pictures kept: the bars of the lists shown at once, in two looks each.
constexpr size_t kMostPictures = 8;

bool IsWhole(qreal value) { return std::abs(value - std::round(value)) < 1e-6; }

// The rows of a band at a device pixel ratio: a whole number of device rows
// too, so that the bands meet without a seam; 0 where no band fits.
int BandRows(qreal ratio) {
  for (int rows = int(kBandDeviceRows / ratio); rows >= kLeastBandRows; --rows) {
    if (IsWhole(rows * ratio)) return rows;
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
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  const qreal ratio = painter->device()->devicePixelRatio();
  // A picture is copied pixel for pixel only onto a raster painter that
  // moves it by whole device pixels; a bar that animates is drawn each time.
  const QPointF corner = painter->deviceTransform().map(QPointF(option->rect.topLeft()));
  const bool pictured = control == CC_ScrollBar && slider && !option->rect.isEmpty() &&
                        painter->paintEngine()->type() == QPaintEngine::Raster &&
                        painter->transform().type() <= QTransform::TxTranslate &&
                        IsWhole(corner.x()) && IsWhole(corner.y()) &&
                        !styleHint(SH_ScrollBar_Transient, option, widget);
  if (!pictured) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const TBarLook look{widget,
                      option->rect,
                      option->state,
                      option->direction,
                      option->palette.cacheKey(),
                      option->subControls,
                      option->activeSubControls,
                      slider->minimum,
                      slider->maximum,
                      slider->sliderPosition,
                      slider->sliderValue,
                      slider->singleStep,
                      slider->pageStep,
                      slider->orientation,
                      slider->upsideDown,
                      ratio,
                      painter->renderHints()};
  const QImage& picture = Picture(look, *option, painter->font(), widget);
  // Copied in bands too: a copy is a fill of the picture's rows. The last
  // band takes what is left, a part of a device row included.
  const QRect whole = option->rect;
  const int band = BandRows(ratio);
  const int rows = band > 0 ? band : whole.height();
  for (int top = 0; top < whole.height(); top += rows) {
    const int deviceTop = int(std::lround(top * ratio));
    const int deviceRows = top + rows >= whole.height() ? picture.height() - deviceTop
                                                        : int(std::lround(rows * ratio));
    painter->drawImage(QPointF(whole.left(), whole.top() + top), picture,
                       QRectF(0, deviceTop, picture.width(), deviceRows));
  }
}

const QImage& TScrollBarStyle::Picture(const TBarLook& look, const QStyleOptionComplex& option,
                                       const QFont& font, const QWidget* widget) const {
  for (const TBarPicture& kept : pictures_) {
    if (kept.look == look) return kept.picture;
  }
  if (pictures_.size() >= kMostPictures) pictures_.erase(pictures_.begin());
  const QRect whole = option.rect;
  QImage picture(int(std::ceil(whole.width() * look.ratio)),
                 int(std::ceil(whole.height() * look.ratio)), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(look.ratio);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHints(look.hints);
    painter.setFont(font);
    painter.translate(-whole.topLeft());
    DrawInBands(option, painter, widget);
  }
  pictures_.push_back({look, std::move(picture)});
  return pictures_.back().picture;
}

void TScrollBarStyle::DrawInBands(const QStyleOptionComplex& option, QPainter& painter,
                                  const QWidget* widget) const {
  const QRect whole = option.rect;
  const qreal ratio = painter.device()->devicePixelRatio();
  const int rows = BandRows(ratio);
  if (rows == 0 || whole.height() <= rows) {
    QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &painter, widget);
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
      bandPainter.setRenderHints(painter.renderHints());
      bandPainter.setFont(painter.font());
      bandPainter.translate(-whole.left(), -top);
      QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &bandPainter, widget);
    }
    painter.drawImage(QPoint(whole.left(), top), band);
  }
}

}  // namespace VTUtils
