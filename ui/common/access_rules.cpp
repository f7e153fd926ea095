/*
 * Derives an entry's access-bar rights from the current user, its read-only flag and its owner,
 * with user 0 counting as administrator.
 */
#include "ui/common/access_rules.h"

TAccessRules TAccessRules::Of(uint64_t currentUserId, bool readOnly, uint64_t ownerId) {
  const bool administrator = currentUserId == 0;
  const bool owner = currentUserId == ownerId;
  TAccessRules rights;
  rights.switchesEnabled = administrator || owner;
  rights.ownerEnabled = administrator;
  rights.decidesOk = readOnly;
  rights.okEnabled = !readOnly || administrator || owner;
  return rights;
}
