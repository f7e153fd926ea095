/*
 * Runs a print dialog, which SetPrintDialog can replace, and when it is accepted prints one
 * document on one canvas: an optional title line, then the caller's list, then the page footer.
 * The line unit is measured from the text height of "T".
 */
#include "ui/events/events_print.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "services/process_services.h"
#include "ui/common/list_printer.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/print_font.h"

namespace EventsPrinting {
namespace {

// A function-local static, so a replacement dialog lives for the whole process; it stays empty
// until SetPrintDialog stores one.
TPrintDialog& Dialog() {
  static TPrintDialog dialog;
  return dialog;
}

bool RunDialog(QPrinter& printer, QWidget* parent) {
  // A stored replacement takes over completely; only without one does the standard Qt dialog
  // decide.
  if (Dialog()) return Dialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void SetPrintDialog(TPrintDialog dialog) { Dialog() = std::move(dialog); }

void Print(QWidget* page, const QString& title, bool titleLine, const TPrintList& printList) {
  QPrinter printer(QPrinter::HighResolution);
  if (!RunDialog(printer, page)) return;
  printer.setDocName(title);
  QPainter painter(&printer);
  // The painter can fail to start on the printer, and nothing is printed then.
  if (!painter.isActive()) return;
  VTUtils::TPainterCanvas canvas(painter, VTUtils::PrintFont(page->font()), &printer);
  const int unit = canvas.TextHeight(QStringLiteral("T"));
  // Printing starts one unit below the top; the title printer and printList both advance this
  // running position in turn.
  int position = unit;
  if (titleLine) {
    VTUtils::TListPrinter titlePrinter(canvas, unit, GetSettings().FormatSettings);
    titlePrinter.SetPos(position);
    titlePrinter.PrintTitle();
    position = titlePrinter.Pos();
  }
  printList(canvas, position, unit);
  VTUtils::PrintPageFooter(canvas, unit, GetSettings().FormatSettings);
}

}  // namespace EventsPrinting
