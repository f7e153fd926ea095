#pragma once

// The footer that every printed page carries: the product name and version
// with the address of the product's web site at the left, "- n -" in the
// middle and the date and time at the right, in 6-point type.

#include <QString>

#include "services/format_settings.h"

namespace VTUtils {

class IPrintCanvas;

// The address of the product's web site, as printouts show it.
QString ProductWebAddress();

struct TPageFooter {
  QString left;    // "Orvella v5.5 (<web address>)"
  QString centre;  // "- 3 -"
  QString right;   // the date (the short date format of the settings) and the local time
};

// The texts of a page's footer, at the time of the environment's clock
// (dalvo::Env), so tests fix it.
TPageFooter PageFooterTexts(int pageNumber, const Settings::TFormatSettings& formats);

// Prints the footer on the canvas's current page with its top at page
// height - unit, the left text from x = unit, the right one ending unit
// before the right edge. The font size is kept.
void PrintPageFooter(IPrintCanvas& canvas, int unit, const Settings::TFormatSettings& formats);

}  // namespace VTUtils
