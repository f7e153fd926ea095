#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Strict readers of numbers written in plain ASCII. They never follow a locale
// and accept none of "inf", "nan" or hexadecimal floating forms.

// An optional sign, decimal digits with at most one ".", at least one digit,
// and an optional exponent ("e" or "E", an optional sign and digits). Nothing
// else, not even blanks. None when the text does not match or the number is
// out of the range of a double.
std::optional<double> ReadNumberText(QStringView text);

// An integer as stored in the settings file: blanks around it are ignored; an
// optional sign, then decimal digits, or hexadecimal digits after "0x", "0X"
// or "$". A decimal number must fit in 32 signed bits; a hexadecimal one in 32
// bits, taken as their two's-complement value (so "$FFFFFFFF" is -1).
std::optional<int32_t> ReadIntegerText(QStringView text);
