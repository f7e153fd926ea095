#pragma once

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QRect>
#include <vector>

namespace VTUtils {

// The application's style, drawing lists' scroll bars without waking Qt's
// painting threads.
//
// Qt's raster painter shares a fill of more than about a hundred spans out
// among its thread pool, a task per 64, and waits for them. A tall scroll
// bar's groove and frame are thin fills of the whole height, and a wide
// bar's smoothed lines are a span per pixel: the threads' wake-ups cost
// several times the drawing (a vertical bar's paint took 0.6 ms here, 0.15
// ms in bands), and a list's scroll bars are painted whenever it scrolls or
// its rows or columns change. So a bar is drawn once onto a picture of its
// own (a vertical bar in bands lower than that, each on an image of its
// own) and the picture is copied; a bar drawn again as it was drawn before
// (a list refilled with the same rows and columns) is copied from its
// picture without drawing.
class TScrollBarStyle : public QProxyStyle {
 public:
  // The one instance, made on first use for the application's style.
  static TScrollBarStyle& Instance();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;

 private:
  explicit TScrollBarStyle(const QString& baseStyle);

  // What a bar's picture shows: everything the base style draws it from.
  struct TBarLook {
    const QWidget* widget = nullptr;
    QRect rect;
    State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qint64 palette = 0;
    SubControls subControls;
    SubControls activeSubControls;
    int minimum = 0;
    int maximum = 0;
    int sliderPosition = 0;
    int sliderValue = 0;
    int singleStep = 0;
    int pageStep = 0;
    Qt::Orientation orientation = Qt::Horizontal;
    bool upsideDown = false;
    qreal ratio = 1;
    QPainter::RenderHints hints;
    bool operator==(const TBarLook&) const = default;
  };
  struct TBarPicture {
    TBarLook look;
    QImage picture;
  };

  // The bar's picture, drawn when no kept one shows the look.
  const QImage& Picture(const TBarLook& look, const QStyleOptionComplex& option, const QFont& font,
                        const QWidget* widget) const;
  void DrawInBands(const QStyleOptionComplex& option, QPainter& painter,
                   const QWidget* widget) const;

  // The last pictures drawn, the latest last: a few lists' bars, each in
  // the looks it takes in turn.
  mutable std::vector<TBarPicture> pictures_;
};

}  // namespace VTUtils
