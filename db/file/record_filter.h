#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace dalvo {

// A record stream without its user entries, their texts (name, comment,
// password, hint), the deletion records of users, and the texts and text
// deletion records whose ids are in localUserTexts (the texts of the users
// already stored), so that merging it cannot add, change or remove a user. Records are walked as
// the loader walks them; from a record that runs past the end on, the bytes are kept as they are.
std::vector<uint8_t> WithoutUserRecords(const uint8_t* records, uint64_t size,
                                        const std::set<uint64_t>& localUserTexts);

}  // namespace dalvo
