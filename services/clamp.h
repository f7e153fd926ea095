#pragma once

#include <cstdint>

// The value limited to the range between two bounds given in either order.
int32_t Clamp(int32_t value, int32_t bound1, int32_t bound2);

// The same for doubles; a value that is not a number is returned unchanged.
double ClampDouble(double value, double bound1, double bound2);
