#pragma once

#include <cstddef>
#include <cstdint>

// What follows the opening of a database before anybody may work in it.
enum class TLoginStep {
  kAdministratorAtOnce,  // no user entries and no database password
  kAskDatabasePassword,  // no user entries: the database password logs the administrator in
  kLoginDialog,          // user entries: the person picks a user and types that password
};

// The step for a database with this many user entries (the administrator
// not counted) and with or without a database password.
TLoginStep LoginStepFor(size_t userEntries, bool hasDatabasePassword);

// The list position to preselect in the login dialog from the stored one:
// limited to the list, since users may have gone or another database may
// be open; 0 for an empty list.
int LoginListPosition(int32_t stored, size_t listSize);
