#include "db/core/id_generator.h"

#include "db/core/core_db.h"
#include "db/entries/environment.h"

namespace dalvo {

namespace {

// The last id issued in this process or read by the loader. It starts at 0,
// so the first id drawn is the clock value at that moment.
uint64_t lastIssuedId = 0;

constexpr uint32_t kJumpBase = 3000;
constexpr uint32_t kJumpSpread = 7000;

}  // namespace

uint64_t TCoreDB::NewId() {
  IEnvironment& env = Env();
  uint64_t clock = ClockValue(env.UnixSeconds(), env.ProcessMilliseconds());
  uint64_t candidate = SaturatingAdd(clock, env.Random() % 10);
  if (candidate > lastIssuedId) {
    lastIssuedId = candidate;
  } else {
    // Same millisecond, or ids from a file written ahead of this clock.
    lastIssuedId = SaturatingAdd(lastIssuedId, kJumpBase + env.Random() % kJumpSpread);
  }
  return lastIssuedId;
}

uint64_t TCoreDB::TimeStamp() {
  IEnvironment& env = Env();
  uint64_t stamp = ClockValue(env.UnixSeconds(), env.ProcessMilliseconds());
  return stamp == 0 ? 1 : stamp;
}

uint64_t TCoreDB::LastId() { return lastIssuedId; }

void TCoreDB::RaiseLastId(uint64_t id) {
  if (id > lastIssuedId) lastIssuedId = id;
}

}  // namespace dalvo
