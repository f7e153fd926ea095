#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace dalvo::bench {

// The shortest of `runs` timings of work, in milliseconds.
template <class Work>
double BestMilliseconds(int runs, Work work) {
  double best = 0;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (r == 0 || ms < best) best = ms;
  }
  return best;
}

// The resident set of this process in bytes, after giving freed heap memory
// back to the system.
uint64_t ResidentBytes();
// The anonymous part of it: the memory the process made, without the pages
// of its program and libraries, which a first open reads in once whatever
// the size of the database.
uint64_t AnonymousResidentBytes();
// The largest resident set of this process since it started or since the
// last ResetPeakResident, in bytes (0 where the system does not tell).
uint64_t PeakResidentBytes();
void ResetPeakResident();

// One measured figure beside its floor (what the same work costs at best)
// and the limit of their ratio.
struct TFigure {
  std::string name;
  double value = 0;
  std::string unit;
  double floor = 0;  // 0: no floor, the figure is for information
  double limit = 0;  // 0: no limit
  double Ratio() const { return floor > 0 ? value / floor : 0; }
  bool Missed() const { return limit > 0 && Ratio() > limit; }
};

// Prints one line per figure: figure, value, floor, ratio, limit, ok/MISSED.
// True when every figure is within its limit.
bool PrintFigures(const std::vector<TFigure>& figures);

// How a window's benchmark ends, so that scripts/bench.sh can tell a figure
// that missed its limit from a program that could not measure at all (a
// program killed by the system ends with a signal's status instead).
inline constexpr int kBenchWithinLimits = 0;
inline constexpr int kBenchMissedLimit = 1;
inline constexpr int kBenchUsage = 2;
// Its data could not be opened or made, or a check of what it measured (a
// rebuild that did not paint, a query run more often than once) failed.
inline constexpr int kBenchFailed = 3;
inline int BenchExitStatus(bool withinLimits, bool checksHeld = true) {
  if (!checksHeld) return kBenchFailed;
  return withinLimits ? kBenchWithinLimits : kBenchMissedLimit;
}

}  // namespace dalvo::bench
