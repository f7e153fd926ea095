#pragma once

#include <string>

namespace dalvo {

// An amount as display text: a leading minus sign when negative, the whole
// part grouped by threes with the thousands separator, then the decimal
// separator and exactly `decimals` digits (0 to 3; none and no separator for
// 0), rounded to 15 significant digits. An amount that is not finite, or has
// more than 15 digits before the point, comes out in exponent form.
std::u16string FormatNumberText(double amount, int decimals, char16_t decimalSeparator,
                                char16_t thousandSeparator);

}  // namespace dalvo
