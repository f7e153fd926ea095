/*
 * Reads this process's memory figures from Linux's /proc files and prints benchmark figures as a
 * table with a pass or miss verdict.
 */
#include "bench/bench_figures.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace dalvo::bench {

uint64_t ResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0;
  uint64_t resident = 0;
  statm >> size >> resident;
  // The second field of statm is the resident set in pages, so it is scaled by the page size.
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t AnonymousResidentBytes() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // substr(8) drops "RssAnon:"; stoull skips the padding and stops at " kB", so "RssAnon:  2048
    // kB" gives 2 097 152 bytes.
    if (line.rfind("RssAnon:", 0) == 0) return std::stoull(line.substr(8)) * 1024;  // in kB
  }
  return 0;
}

uint64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

void ResetPeakResident() {
  // Writing 5 to clear_refs sets the peak back to the current resident set.
  std::ofstream("/proc/self/clear_refs") << "5";
}

bool PrintFigures(const std::vector<TFigure>& figures) {
  std::printf("%-34s %14s %14s %8s %7s  %s\n", "figure", "value", "floor", "ratio", "limit",
              "result");
  for (const TFigure& f : figures) {
    char value[32];
    char floor[32] = "-";
    char ratio[16] = "-";
    char limit[16] = "-";
    std::snprintf(value, sizeof value, "%.2f %s", f.value, f.unit.c_str());
    if (f.floor > 0) {
      std::snprintf(floor, sizeof floor, "%.2f %s", f.floor, f.unit.c_str());
      std::snprintf(ratio, sizeof ratio, "%.2f", f.Ratio());
    }
    if (f.limit > 0) std::snprintf(limit, sizeof limit, "%.2f", f.limit);
    // A figure with value 12, floor 4 and limit 3 has ratio 3.00 and is ok, since only a ratio
    // above the limit misses; no limit shows info.
    const char* result = f.limit > 0 ? (f.Missed() ? "MISSED" : "ok") : "info";
    std::printf("%-34s %14s %14s %8s %7s  %s\n", f.name.c_str(), value, floor, ratio, limit,
                result);
  }
  std::fflush(stdout);
  for (const TFigure& f : figures) {
    if (f.Missed()) return false;
  }
  return true;
}

}  // namespace dalvo::bench
