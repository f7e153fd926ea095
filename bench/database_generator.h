#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace dalvo::bench {

// What a generated database holds besides its transactions.
struct TGeneratorCounts {
  uint64_t transactions = 0;  // stored transactions, split parts included
  uint64_t splits = 0;
  uint64_t schedules = 0;
  uint64_t budgets = 0;
  uint64_t loans = 0;
  uint64_t deletions = 0;  // transactions added and then deleted
  uint64_t tagLinks = 0;
};

// Writes a realistic database of about `transactionCount` transactions to a
// file through the engine itself: a few hundred accounts, categories, payees,
// family members, projects and tags; descriptions and comments of everyday
// length with non-ASCII letters; transfers, split transactions, schedules,
// budgets with filters, loans and deletion records. The content depends on
// the seed only: the caller binds a fixed environment (clock and today)
// before calling, and nothing else in the process may have issued ids.
class TDatabaseGenerator {
 public:
  TDatabaseGenerator(uint64_t transactionCount, uint64_t seed);

  // A TFileStatus; kStatusOk when the file was written.
  uint8_t Write(const std::filesystem::path& path);
  const TGeneratorCounts& Counts() const { return counts_; }

 private:
  uint64_t transactionCount_;
  uint64_t seed_;
  TGeneratorCounts counts_;
};

}  // namespace dalvo::bench
