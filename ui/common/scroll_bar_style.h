#pragma once

#include <QProxyStyle>

namespace VTUtils {

// The application's style, drawing scroll bars in bands of rows.
//
// Qt's raster painter shares a fill of more than about a hundred pixel rows
// out among its thread pool, a task per 64 rows, and waits for them. A tall
// scroll bar's groove and frame are thin fills of the whole height: the
// threads' wake-ups cost many times the drawing, about 2 ms a paint here,
// and a list's scroll bar is painted whenever it scrolls or its rows change.
// Drawn clipped to bands lower than that, the same pixels come out on the
// painting thread alone.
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
