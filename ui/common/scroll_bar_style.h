#pragma once

#include <QProxyStyle>

namespace VTUtils {

// The application's style, drawing vertical scroll bars in bands of rows.
//
// Qt's raster painter shares a fill of more than about a hundred pixel rows
// out among its thread pool, a task per 64 rows, and waits for them. A tall
// scroll bar's groove and frame are thin fills of the whole height: the
// threads' wake-ups cost several times the drawing (a paint took 0.6 ms
// here, 0.15 ms in bands), and a list's scroll bar is painted whenever it
// scrolls or its rows change. Drawn in bands lower than that, each on an
// image of its own, the same pixels come out on the painting thread alone.
// A horizontal bar's fills are a few rows tall, and it is drawn whole.
class TScrollBarStyle : public QProxyStyle {
 public:
  // The one instance, made on first use for the application's style.
  static TScrollBarStyle& Instance();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

 private:
  explicit TScrollBarStyle(const QString& baseStyle);
};

}  // namespace VTUtils
