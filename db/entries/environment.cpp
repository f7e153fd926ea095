/*
 * Keeps the environment the engine talks to in one process-wide pointer, and implements the clock,
 * random and date services of the system and test environments. Env returns the bound environment,
 * or else a SystemEnvironment built on first use. SetEnvironment and ScopedEnvironment rewrite the
 * same pointer. Each scope restores the pointer it saved, so nested scopes must end in reverse
 * order.
 */
#include "db/entries/environment.h"

#include <chrono>
#include <ctime>

namespace dalvo {

namespace {

IEnvironment* boundEnvironment = nullptr;

IEnvironment& DefaultEnvironment() {
  // Built on the first Env call that finds nothing bound, so its ProcessMilliseconds counts from
  // that call.
  static SystemEnvironment system;
  return system;
}

// SplitMix64 step: small, fast and good enough for id digits.
uint64_t NextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

IEnvironment& Env() { return boundEnvironment ? *boundEnvironment : DefaultEnvironment(); }

void SetEnvironment(IEnvironment* environment) { boundEnvironment = environment; }

SystemEnvironment::SystemEnvironment()
    : startMilliseconds_(SteadyMilliseconds()),
      randomState_(
          static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

int64_t SystemEnvironment::UnixSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

uint64_t SystemEnvironment::ProcessMilliseconds() {
  return static_cast<uint64_t>(SteadyMilliseconds() - startMilliseconds_);
}

uint32_t SystemEnvironment::Random() {
  // Dropping the low 33 bits leaves 31 bits, the [0, 2^31) range the interface promises.
  return static_cast<uint32_t>(NextRandom(randomState_) >> 33);
}

int32_t SystemEnvironment::Today() {
  // The local calendar date, counted in days from 1970-01-01.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // At noon the seconds lie well inside the day, so dividing by 86400 lands on it: day 19675 at
  // noon is 19675 × 86400 + 43200 seconds, which divides back to 19675. timegm reads the local
  // fields as UTC, so no zone offset enters.
  local.tm_hour = 12;
  local.tm_min = local.tm_sec = 0;
  return static_cast<int32_t>(timegm(&local) / 86400);
}

uint32_t FixedEnvironment::Random() { return static_cast<uint32_t>(NextRandom(randomState) >> 33); }

ScopedEnvironment::ScopedEnvironment(IEnvironment& environment) : previous_(boundEnvironment) {
  // previous_ may be null, and then the destructor returns Env to the system environment.
  boundEnvironment = &environment;
}

ScopedEnvironment::~ScopedEnvironment() { boundEnvironment = previous_; }

}  // namespace dalvo
