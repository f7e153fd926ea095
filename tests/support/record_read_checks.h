#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "db/entries/entries.h"

namespace dalvo::testing {

// A read in a version the class does not know must fail without consuming a
// byte, so the caller's stream stays where the record starts.
inline ::testing::AssertionResult RefusesVersion(TBaseEntry& entry,
                                                 const std::vector<uint8_t>& bytes,
                                                 uint32_t version) {
  MemoryInputStream in(bytes);
  if (entry.ReadRecord(in, version)) {
    return ::testing::AssertionFailure() << "version " << version << " was read";
  }
  if (in.GetPosition() != 0) {
    return ::testing::AssertionFailure()
           << "version " << version << " consumed " << in.GetPosition() << " bytes";
  }
  return ::testing::AssertionSuccess();
}

// Every prefix of a full record, down to no bytes at all, must fail to read.
inline ::testing::AssertionResult RefusesEveryShortRecord(TBaseEntry& entry,
                                                          const std::vector<uint8_t>& bytes,
                                                          uint32_t version) {
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    MemoryInputStream in(cut);
    if (entry.ReadRecord(in, version)) {
      return ::testing::AssertionFailure()
             << "a record cut to " << length << " bytes was read (version " << version << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace dalvo::testing
