#pragma once

#include <cstdint>

// Who may change what of an entry's access fields (read-only flag, hidden
// flag, owner). The access bar of every entry editor shows these rules; the
// store applies the same ones on its own when it replaces an entry.
//
//   - the read-only and hidden switches: the entry's owner and the
//     administrator (user id 0);
//   - the owner: the administrator only;
//   - OK on a read-only entry: its owner and the administrator.
struct TAccessRules {
  bool switchesEnabled = false;
  bool ownerEnabled = false;
  // Whether the rules decide the OK button at all: only for a read-only
  // entry. Otherwise the host's own setting of OK stands.
  bool decidesOk = false;
  bool okEnabled = true;

  static TAccessRules Of(uint64_t currentUserId, bool readOnly, uint64_t ownerId);
};
