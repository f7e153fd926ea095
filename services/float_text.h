#pragma once

#include <QString>

#include "services/format_settings.h"

namespace Settings {

// How FloatToText writes a number.
enum TFloatFormat {
  ffGeneral = 0,   // the shorter of fixed and scientific, no trailing zeros
  ffExponent = 1,  // "-d.dddE+dd"
  ffFixed = 2,     // "-ddd.dd"
  ffNumber = 3,    // "-d,ddd.dd"
  ffCurrency = 4,  // ffNumber with the currency sign
};

// Writes a value with the separators and currency sign of the settings. The
// value is first rounded to `precision` significant digits (1 to 17), then, in
// the fixed forms, to `digits` places after the decimal separator, halves away
// from zero. `digits` is the least number of exponent digits (0 to 4) in the
// general and exponent forms. A fixed form whose integer part has more digits
// than `precision` is written in the general scientific form. A value that
// rounds to zero carries no minus sign.
QString FloatToText(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);

}  // namespace Settings
