// Writes a generated database file: generate_database <transactions> <path> [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/database_generator.h"
#include "db/entries/environment.h"

int main(int argc, char** argv) {
  // Fewer than two arguments print the usage and exit with 2, kept apart from the 1 that a failed
  // write returns.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <transactions> <path> [seed]\n", argv[0]);
    return 2;
  }
  // strtoull yields 0 for text that is not a number, and that count goes to the generator
  // unchanged.
  const uint64_t count = std::strtoull(argv[1], nullptr, 10);
  const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20231114;
  // env and scoped live to the end of main, through both the construction of the generator and
  // Write.
  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scoped(env);
  dalvo::bench::TDatabaseGenerator generator(count, seed);
  // The timing covers Write alone, not the construction of the generator.
  const auto start = std::chrono::steady_clock::now();
  const uint8_t status = generator.Write(argv[2]);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "generating %s failed with status %u\n", argv[2], status);
    return 1;
  }
  // The counts are read only after Write has returned 0.
  const dalvo::bench::TGeneratorCounts& c = generator.Counts();
  std::printf(
      "generated %s in %.1f s: %llu transactions (%llu splits), %llu tag links, %llu schedules, "
      "%llu budgets, %llu loans, %llu deletion records of transactions\n",
      argv[2], seconds, static_cast<unsigned long long>(c.transactions),
      static_cast<unsigned long long>(c.splits), static_cast<unsigned long long>(c.tagLinks),
      static_cast<unsigned long long>(c.schedules), static_cast<unsigned long long>(c.budgets),
      static_cast<unsigned long long>(c.loans), static_cast<unsigned long long>(c.deletions));
  return 0;
}
