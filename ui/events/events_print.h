#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace VTUtils {
class IPrintCanvas;
}

// The print dialog of the Events and Scheduler pages and how they print:
// the printer's document title, an 8-point font, a line unit of the height
// of "T", the list (after a title line when asked), and the common page
// footer. A test puts its own dialog in (print to a PDF file, or cancel).
namespace EventsPrinting {
using TPrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintDialog(TPrintDialog dialog);

// Runs the dialog; on OK prints with the title as the document's name:
// printList(canvas, position, unit) prints from the running position.
using TPrintList = std::function<void(VTUtils::IPrintCanvas& canvas, int& position, int unit)>;
void Print(QWidget* page, const QString& title, bool titleLine, const TPrintList& printList);
}  // namespace EventsPrinting
