/*
 * Builds the three footer texts and draws them along the bottom of a printed page. PageFooterTexts
 * joins the version and the web address, the page number, and the environment clock's date and
 * time. PrintPageFooter switches the canvas to 6-point type without strike-out, draws the texts,
 * then restores both settings.
 */
#include "ui/common/page_footer.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "db/constants/currency_tables.h"
#include "db/entries/environment.h"
#include "services/date_text.h"
#include "ui/common/print_canvas.h"

namespace VTUtils {

namespace {

constexpr double kFooterFontSize = 6;

// The locale's long time format without its time zone.
QString LongTimeFormat() {
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  // Strips each run of t letters (the time zone) together with the spaces before it, so "HH:mm:ss
  // t" becomes "HH:mm:ss".
  format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
  return format.trimmed();
}

}  // namespace

QString ProductWebAddress() { return QStringLiteral("https://orvella.example"); }

TPageFooter PageFooterTexts(int pageNumber, const Settings::TFormatSettings& formats) {
  TPageFooter footer;
  const QString version = QString::fromUtf16(dalvo::kVersionText.data(),
                                             static_cast<qsizetype>(dalvo::kVersionText.size()));
  footer.left =
      QStringLiteral("Orvella v") + version + QStringLiteral(" (") + ProductWebAddress() + u')';
  footer.centre = QStringLiteral("- ") + QString::number(pageNumber) + QStringLiteral(" -");
  const QDateTime now = QDateTime::fromSecsSinceEpoch(dalvo::Env().UnixSeconds());
  // Counts whole days from the fixed base date to today, the floating date value that
  // FormatDateText takes; the day after the base date gives 1.
  const double floatingDate = double(QDate(1899, 12, 30).daysTo(now.date()));
  footer.right = Settings::FormatDateText(floatingDate, formats.ShortDateFormat, formats) + u' ' +
                 QLocale().toString(now.time(), LongTimeFormat());
  return footer;
}

void PrintPageFooter(IPrintCanvas& canvas, int unit, const Settings::TFormatSettings& formats) {
  const double fontSize = canvas.FontSize();
  const bool strikeOut = canvas.StrikeOut();
  canvas.SetFontSize(kFooterFontSize);
  canvas.SetStrikeOut(false);
  const TPageFooter footer = PageFooterTexts(canvas.PageNumber(), formats);
  const int top = canvas.PageHeight() - unit;
  const TRect page{0, 0, canvas.PageWidth(), canvas.PageHeight()};
  auto print = [&](int x, const QString& text) {
    const int width = canvas.TextWidth(text);
    // Fills each text's box white first, so the footer stays readable over whatever the body drew
    // there.
    canvas.FillRect({x, top, x + width, top + canvas.TextHeight(text)}, kWhite);
    canvas.Text(x, top, text, kBlack, page);
  };
  print(unit, footer.left);
  // Centres the text: on a page 1000 wide with a centre text 100 wide, x = 450. With unit 20, a
  // right text 200 wide starts at 780 and ends at 980.
  print((canvas.PageWidth() - canvas.TextWidth(footer.centre)) / 2, footer.centre);
  print(canvas.PageWidth() - unit - canvas.TextWidth(footer.right), footer.right);
  canvas.SetFontSize(fontSize);
  canvas.SetStrikeOut(strikeOut);
}

}  // namespace VTUtils
