#include "ui/common/print_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

using VTUtils::TPainterCanvas;
using VTUtils::TRect;

QImage WhiteImage() {
  QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// The painter's own line, its end point left out as the canvas leaves it.
void PainterLine(QPainter& painter, int x1, int y1, int x2, int y2, bool dotted) {
  if (x1 == x2 && y1 != y2) y2 += y2 > y1 ? -1 : 1;
  if (y1 == y2 && x1 != x2) x2 += x2 > x1 ? -1 : 1;
  painter.setPen(QPen(QColor(0x20, 0x40, 0x60), 0, dotted ? Qt::DotLine : Qt::SolidLine));
  painter.drawLine(x1, y1, x2, y2);
}

// Lines across and down, either way, one pixel long, dotted and slanted,
// under a moved painter (as a view's rows are painted) and a scaled one (as
// a printout is): the pixels the painter's pen draws.
TEST(PrintCanvasTest, ALineHasThePixelsOfThePaintersLine) {
  struct TLine {
    int x1, y1, x2, y2;
    bool dotted;
  };
  const TLine lines[] = {{2, 5, 40, 5, false},  {40, 7, 2, 7, false},    {3, 2, 3, 30, false},
                         {9, 30, 9, 2, false},  {12, 12, 13, 12, false}, {2, 20, 50, 20, true},
                         {20, 2, 20, 30, true}, {2, 2, 30, 25, false}};
  const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(3, 4),
                                   QTransform::fromScale(1.5, 1.5)};
  for (const QTransform& transform : transforms) {
    for (const TLine& line : lines) {
      QImage drawn = WhiteImage(), expected = WhiteImage();
      {
        QPainter painter(&drawn);
        painter.setTransform(transform);
        TPainterCanvas canvas(painter, QFont());
        canvas.Line(line.x1, line.y1, line.x2, line.y2, 0x604020, line.dotted);
      }
      {
        QPainter painter(&expected);
        painter.setTransform(transform);
        PainterLine(painter, line.x1, line.y1, line.x2, line.y2, line.dotted);
      }
      EXPECT_EQ(drawn, expected) << line.x1 << "," << line.y1 << " to " << line.x2 << "," << line.y2
                                 << " under a transform of type " << int(transform.type());
    }
  }
}

// A text is clipped to its cell, and to what the painter clipped already;
// the painter's pen, font and clip stand as they were after it.
TEST(PrintCanvasTest, ATextLeavesThePainterAsItFoundIt) {
  const QString text = QStringLiteral("Groceries and more");
  for (const bool clippedBefore : {false, true}) {
    QImage drawn = WhiteImage(), expected = WhiteImage();
    const QRect before(0, 0, 30, 40);
    const TRect clip{2, 2, 50, 30};
    QFont callersFont;
    callersFont.setPointSize(20);
    const QPen callersPen(Qt::green, 3);
    {
      QPainter painter(&drawn);
      if (clippedBefore) painter.setClipRect(before);
      painter.setFont(callersFont);
      painter.setPen(callersPen);
      TPainterCanvas(painter, QFont()).Text(4, 4, text, 0x000000, clip);
      EXPECT_EQ(painter.hasClipping(), clippedBefore);
      if (clippedBefore) {
        EXPECT_EQ(painter.clipBoundingRect(), QRectF(before));
      }
      EXPECT_EQ(painter.pen(), callersPen);
      EXPECT_EQ(painter.font(), callersFont);
      // What the caller draws next is not clipped to the text's cell.
      painter.fillRect(QRect(0, 35, 60, 5), Qt::red);
    }
    {
      QPainter painter(&expected);
      QRect clipped(clip.left, clip.top, clip.Width(), clip.Height());
      if (clippedBefore) clipped &= before;
      painter.setClipRect(clipped);
      QFont font;
      font.setStyleStrategy(QFont::PreferDefault);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(4, 4 + QFontMetrics(font, &expected).ascent(), text);
      painter.setClipping(false);
      if (clippedBefore) painter.setClipRect(before);
      painter.fillRect(QRect(0, 35, 60, 5), Qt::red);
    }
    EXPECT_EQ(drawn, expected) << (clippedBefore ? "clipped before" : "not clipped before");
  }
}

}  // namespace
