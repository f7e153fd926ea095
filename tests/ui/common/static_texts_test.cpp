#include "ui/common/static_texts.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/common/print_canvas.h"

namespace {

using VTUtils::TPainterCanvas;
using VTUtils::TRect;

// The canvas draws a screen's texts from texts laid out once: the same
// pixels as the painter's own drawText puts at the baseline, clipped alike,
// a text that looks like markup drawn as it reads, in each font and
// strike-out, whether laid out first or found again.
TEST(StaticTextsTest, ACanvasDrawsALaidOutTextAsThePainterDrawsIt) {
  const QString texts[] = {QStringLiteral("12/14/2026"), QStringLiteral("-$1,234.56"),
                           QStringLiteral("<b>Groceries</b> & more"),
                           QStringLiteral("Äpfel, Birnen ünd Ñame")};
  QFont font;
  font.setPointSizeF(9);
  for (int round = 0; round < 2; ++round) {  // laid out, then found again
    for (const double points : {9.0, 14.0}) {
      for (const bool struckOut : {false, true}) {
        for (const QString& text : texts) {
          QImage drawn(240, 40, QImage::Format_ARGB32_Premultiplied);
          QImage expected = drawn;
          drawn.fill(Qt::white);
          expected.fill(Qt::white);
          // Clipped short of the text's end.
          const TRect clip{2, 3, 90, 35};
          {
            QPainter painter(&drawn);
            TPainterCanvas canvas(painter, font);
            canvas.SetFontSize(points);
            canvas.SetStrikeOut(struckOut);
            canvas.Text(4, 6, text, 0x8000FF, clip);
          }
          {
            QPainter painter(&expected);
            QFont plain = font;
            plain.setStyleStrategy(QFont::PreferDefault);
            plain.setPointSizeF(points);
            plain.setStrikeOut(struckOut);
            painter.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
            painter.setFont(plain);
            painter.setPen(QColor(0xFF, 0x00, 0x80));
            painter.drawText(4, 6 + QFontMetrics(plain, &expected).ascent(), text);
          }
          EXPECT_EQ(drawn, expected) << text.toStdString() << " at " << points << " points"
                                     << (struckOut ? ", struck out" : "");
        }
      }
    }
  }
}

// One table per font: a font asked for again, even after another, finds its
// own (a text laid out in another font is laid out again at each paint).
TEST(StaticTextsTest, EachFontHasATableOfItsOwn) {
  QFont small;
  small.setPointSize(8);
  QFont large = small;
  large.setPointSize(20);
  VTUtils::TStaticTexts& smallTable = VTUtils::TStaticTexts::Of(small);
  VTUtils::TStaticTexts& largeTable = VTUtils::TStaticTexts::Of(large);
  EXPECT_NE(&smallTable, &largeTable);
  EXPECT_EQ(&VTUtils::TStaticTexts::Of(QFont(small)), &smallTable);
  EXPECT_EQ(&VTUtils::TStaticTexts::Of(large), &largeTable);
}

}  // namespace
