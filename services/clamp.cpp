/*
 * Limits a value to a range whose bounds may come in either order, sorting them with min and max
 * first; Clamp(15, 10, 0) gives 10.
 */
#include "services/clamp.h"

#include <algorithm>
#include <cmath>

int32_t Clamp(int32_t value, int32_t bound1, int32_t bound2) {
  const int32_t low = std::min(bound1, bound2);
  const int32_t high = std::max(bound1, bound2);
  return value < low ? low : (value > high ? high : value);
}

double ClampDouble(double value, double bound1, double bound2) {
  if (std::isnan(value)) return value;
  const double low = std::min(bound1, bound2);
  const double high = std::max(bound1, bound2);
  return value < low ? low : (value > high ? high : value);
}
