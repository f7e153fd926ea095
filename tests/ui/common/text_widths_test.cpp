#include "ui/common/text_widths.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/common/print_canvas.h"

namespace {

using VTUtils::TPainterCanvas;

// A remembered width (and the line height) is what the font gives, whatever
// font, size, strike-out or resolution the canvas measured in before.
TEST(TextWidthsTest, RememberedWidthsAreThoseOfTheFontAsItStands) {
  QImage screen(10, 10, QImage::Format_ARGB32_Premultiplied);
  QImage fine(10, 10, QImage::Format_ARGB32_Premultiplied);
  fine.setDotsPerMeterX(11811);  // 300 dpi
  fine.setDotsPerMeterY(11811);
  const QString texts[] = {QStringLiteral("12/14/2026"), QStringLiteral("-$1,234.56"),
                           QStringLiteral("Groceries"), QString()};
  for (QImage* image : {&screen, &fine}) {
    QPainter painter(image);
    QFont font;
    font.setPointSizeF(9);
    TPainterCanvas canvas(painter, font);
    for (int round = 0; round < 2; ++round) {  // measured, then remembered
      for (const double points : {9.0, 14.0}) {
        for (const bool struckOut : {false, true}) {
          canvas.SetFontSize(points);
          canvas.SetStrikeOut(struckOut);
          QFont expected = font;
          expected.setStyleStrategy(QFont::PreferDefault);
          expected.setPointSizeF(points);
          expected.setStrikeOut(struckOut);
          const QFontMetrics metrics(expected, image);
          for (const QString& text : texts) {
            EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(text))
                << text.toStdString() << " at " << points << " points";
            EXPECT_EQ(canvas.TextHeight(text), metrics.height()) << points << " points";
          }
        }
      }
    }
  }
  // The widths of a larger font are larger: one table per font.
  QPainter painter(&screen);
  QFont small;
  small.setPointSize(8);
  QFont large = small;
  large.setPointSize(20);
  EXPECT_LT(TPainterCanvas(painter, small).TextWidth(texts[2]),
            TPainterCanvas(painter, large).TextWidth(texts[2]));
}

}  // namespace
