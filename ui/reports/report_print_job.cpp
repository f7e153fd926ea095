/*
 * Wraps one painter and one paged device for printing a report. The constructor sets an 8-point
 * regular font and a black pen, and measures the line height in that font on the device, so the
 * height is in device pixels. NewPage advances the device and the page count, which starts at 1.
 * PrintFooter draws three texts along the bottom of the current page in 6-point type.
 */
#include "ui/reports/report_print_job.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include "app/product.h"
#include "db/entries/environment.h"
#include "services/process_services.h"

TReportPrintJob::TReportPrintJob(QPainter& painter, QPagedPaintDevice& device, const QFont& font)
    : painter_(painter), device_(device), font_(font) {
  font_.setPointSizeF(8);
  font_.setBold(false);
  font_.setItalic(false);
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  lineHeight_ = QFontMetrics(font_, &device_).height();
}

QSize TReportPrintJob::PageSize() const { return QSize(device_.width(), device_.height()); }

void TReportPrintJob::NewPage() {
  device_.newPage();
  ++pageNumber_;
}

QString TReportPrintJob::FooterLeft() { return Product::Caption(); }

QString TReportPrintJob::FooterCentre(int pageNumber) {
  return QStringLiteral("- %1 -").arg(pageNumber);
}

QString TReportPrintJob::FooterRight() {
  // The environment's clock, so a test fixes what is printed.
  const QDateTime now = QDateTime::fromSecsSinceEpoch(dalvo::Env().UnixSeconds());
  // FormatDate takes a whole day count from a fixed origin, so only the date part goes in; the
  // time is appended separately in the locale's short format.
  const double day = double(QDate(1899, 12, 30).daysTo(now.date()));
  return GetSettings().FormatDate(day) + QLatin1Char(' ') +
         QLocale().toString(now.time(), QLocale::ShortFormat);
}

void TReportPrintJob::PrintFooter() {
  // The caller's font is put back at the end, but the pen is left black.
  const QFont kept = painter_.font();
  QFont small = font_;
  small.setPointSizeF(6);
  painter_.setFont(small);
  painter_.setPen(Qt::black);
  const QFontMetrics metrics(small, &device_);
  // The footer's top sits one line height above the bottom edge, and its baseline is that top plus
  // the small font's ascent.
  const int top = device_.height() - lineHeight_;
  const int width = device_.width();
  auto print = [&](int x, const QString& text) {
    painter_.drawText(QPoint(x, top + metrics.ascent()), text);
  };
  const QString centre = FooterCentre(pageNumber_);
  const QString right = FooterRight();
  // The left text starts, and the right text ends, one line height in from its side; the centre
  // text is centred by its own advance.
  print(lineHeight_, FooterLeft());
  print((width - metrics.horizontalAdvance(centre)) / 2, centre);
  print(width - lineHeight_ - metrics.horizontalAdvance(right), right);
  painter_.setFont(kept);
}
