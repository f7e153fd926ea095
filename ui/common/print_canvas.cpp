#include "ui/common/print_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <optional>

#include "ui/common/static_texts.h"

namespace VTUtils {

QColor ToQColor(TColor color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TPainterCanvas::TPainterCanvas(QPainter& painter, const QFont& font, QPrinter* printer)
    : painter_(painter), font_(font), printer_(printer) {
  // Fonts are measured and drawn on the painter's device, so a size in
  // points keeps its size on a printer.
  font_.setStyleStrategy(QFont::PreferDefault);
}

double TPainterCanvas::FontSize() const {
  return font_.pointSizeF() > 0 ? font_.pointSizeF() : font_.pixelSize();
}

void TPainterCanvas::SetFontSize(double points) {
  if (points <= 0 || points == font_.pointSizeF()) return;
  font_.setPointSizeF(points);
  widths_ = nullptr;
  laidOut_ = nullptr;
  metrics_.reset();
}

void TPainterCanvas::SetStrikeOut(bool struckOut) {
  if (struckOut == font_.strikeOut()) return;
  font_.setStrikeOut(struckOut);
  widths_ = nullptr;
  laidOut_ = nullptr;
  metrics_.reset();
}

int TPainterCanvas::TextWidth(const QString& text) const {
  if (!widths_) widths_ = &TTextWidths::Of(font_, painter_.device());
  return widths_->Width(font_, painter_.device(), text);
}

int TPainterCanvas::TextHeight(const QString& text) const {
  (void)text;
  if (!widths_) widths_ = &TTextWidths::Of(font_, painter_.device());
  return widths_->Height();
}

const QFontMetrics& TPainterCanvas::Metrics() const {
  if (!metrics_) metrics_.emplace(font_, painter_.device());
  return *metrics_;
}

void TPainterCanvas::FillRect(const TRect& rect, TColor color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void TPainterCanvas::FrameRect(const TRect& rect, TColor color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(ToQColor(color), 0));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
  painter_.restore();
}

void TPainterCanvas::Line(int x1, int y1, int x2, int y2, TColor color, bool dotted) {
  // The end point is left out.
  if (x1 == x2) {
    if (y1 == y2) return;
    y2 += y2 > y1 ? -1 : 1;
  } else if (y1 == y2) {
    x2 += x2 > x1 ? -1 : 1;
  }
  // On a screen a solid line across or down is a rectangle one pixel wide:
  // filled without a pen, as the line would be drawn (a printer scales the
  // rectangle, not the line).
  if (!dotted && !printer_ && (x1 == x2 || y1 == y2) &&
      painter_.transform().type() <= QTransform::TxTranslate) {
    painter_.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                            QPoint(std::max(x1, x2), std::max(y1, y2))),
                      ToQColor(color));
    return;
  }
  // Only the pen and the smoothing change: set back by hand, as saving
  // and restoring the painter's whole state costs more than the line (a
  // list draws two a cell).
  const QPen pen = painter_.pen();
  const bool smooth = painter_.testRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(ToQColor(color), 0, dotted ? Qt::DotLine : Qt::SolidLine));
  painter_.drawLine(x1, y1, x2, y2);
  painter_.setPen(pen);
  painter_.setRenderHint(QPainter::Antialiasing, smooth);
}

void TPainterCanvas::Text(int x, int y, const QString& text, TColor color, const TRect& clip) {
  if (text.isEmpty() || clip.Width() <= 0 || clip.Height() <= 0) return;
  const QRect clipRect(clip.left, clip.top, clip.Width(), clip.Height());
  // Unless the painter clips already, the text's clip is set and taken off
  // again, and what else the text changes is set back by hand: saving and
  // restoring the painter's whole state costs more than drawing the text (a
  // list draws one a cell).
  const bool ownClip = !painter_.hasClipping();
  std::optional<QPen> pen;
  std::optional<QFont> font;
  if (ownClip) {
    pen.emplace(painter_.pen());
    font.emplace(painter_.font());
    painter_.setClipRect(clipRect, Qt::ReplaceClip);
  } else {
    painter_.save();
    painter_.setClipRect(clipRect, Qt::IntersectClip);
  }
  painter_.setFont(font_);
  painter_.setPen(ToQColor(color));
  // A printer lays out its own texts; a laid-out text puts a large font's
  // strike-out line a pixel off where drawText does.
  if (printer_ || font_.strikeOut()) {
    painter_.drawText(x, y + Metrics().ascent(), text);
  } else {
    if (!laidOut_) laidOut_ = &TStaticTexts::Of(font_);
    // Placed by its top left corner: the first line's baseline is the
    // font's ascent below it, where drawText puts it.
    painter_.drawStaticText(x, y, laidOut_->Text(text));
  }
  if (ownClip) {
    painter_.setClipping(false);
    painter_.setPen(*pen);
    painter_.setFont(*font);
  } else {
    painter_.restore();
  }
}

void TPainterCanvas::Image(const TRect& target, const QImage& image) {
  if (image.isNull() || target.Width() <= 0 || target.Height() <= 0) return;
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), image);
  painter_.restore();
}

int TPainterCanvas::PageWidth() const {
  return printer_ ? printer_->width() : painter_.device()->width();
}

int TPainterCanvas::PageHeight() const {
  return printer_ ? printer_->height() : painter_.device()->height();
}

void TPainterCanvas::NewPage() {
  if (printer_) printer_->newPage();
  ++page_;
}

QString TPainterCanvas::Title() const { return printer_ ? printer_->docName() : QString(); }

}  // namespace VTUtils
