#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// One print job of the Reports page on a printer (or a PDF file): the
// painter in the page's font at 8 points, the line height that is also the
// margin, the page size in device pixels, new pages and the footer that
// every page carries: the product and version at the left, "- n -" in the
// middle, the date and time at the right, in 6-point type.
class TReportPrintJob {
 public:
  TReportPrintJob(QPainter& painter, QPagedPaintDevice& device, const QFont& font);

  QPainter& Painter() { return painter_; }
  // The height of a line of text, "T", in the print font.
  int LineHeight() const { return lineHeight_; }
  QSize PageSize() const;
  int PageNumber() const { return pageNumber_; }
  void NewPage();
  // The footer on the current page, its top a line height above the bottom.
  void PrintFooter();

  // The footer's texts on a page.
  static QString FooterLeft();
  static QString FooterCentre(int pageNumber);
  static QString FooterRight();

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  QFont font_;
  int lineHeight_ = 0;
  int pageNumber_ = 1;
};
