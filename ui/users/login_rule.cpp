/*
 * Holds two pure rules with no widgets: which login step follows opening a database, and which
 * saved position is usable.
 */
#include "ui/users/login_rule.h"

#include <algorithm>
#include <limits>

#include "services/clamp.h"

TLoginStep LoginStepFor(size_t userEntries, bool hasDatabasePassword) {
  if (userEntries > 0) return TLoginStep::kLoginDialog;
  return hasDatabasePassword ? TLoginStep::kAskDatabasePassword : TLoginStep::kAdministratorAtOnce;
}

int LoginListPosition(int32_t stored, size_t listSize) {
  if (listSize == 0) return 0;
  // The last index is capped at the int32_t maximum. For example, a stored 5 with a list of 3
  // gives 2, and a stored -1 gives 0.
  const auto last = static_cast<int32_t>(
      std::min<size_t>(listSize - 1, size_t{std::numeric_limits<int32_t>::max()}));
  return Clamp(stored, 0, last);
}
