#pragma once

#include <string>
#include <string_view>

namespace dalvo {

// Passwords are kept as salted Argon2id hash records, never in the clear. A
// record is a short run of UTF-16 code units that fits the 60 units of the
// database header's password field and a user's password text alike:
//   U+FFFF, the scheme number, then salt and key, 12 bits per code unit,
//   each unit offset by 0x4000 so none is 0 and none is a surrogate.
// A stored value without the leading marker is a legacy plain password.
inline constexpr char16_t kPasswordRecordMarker = 0xFFFF;
// Code units of a record of the current scheme.
inline constexpr size_t kPasswordRecordLength = 34;

// The hash record of a password under a fresh random salt; empty for an
// empty password (no password).
std::u16string MakePasswordRecord(std::u16string_view password);

// Whether the stored value is a hash record (as opposed to a legacy plain
// password or nothing).
bool IsPasswordRecord(std::u16string_view stored);

// Whether typed is the password the stored value stands for. An empty stored
// value sets no password and admits anything; a hash record is checked by
// hashing; a legacy plain password is compared in constant time; a record of
// an unknown scheme admits nothing.
bool VerifyPassword(std::u16string_view stored, std::u16string_view typed);

}  // namespace dalvo
