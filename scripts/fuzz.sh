#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each target (or the one named) for the
# given number of seconds on its seeds. Inputs that crash, hang or exhaust
# memory are written to tests/fuzz/regressions/<target>/, where the tests of
# the normal build replay them. Runs unattended; at most ORVELLA_FUZZ_JOBS
# targets run at the same time.
#
# Usage: scripts/fuzz.sh [seconds-per-target] [target]
#   seconds-per-target  default 60
#   target              one of the tests/fuzz/*.cpp names (db_open, ...);
#                       default every target
# Environment:
#   ORVELLA_FUZZ_BUILD    build folder (default build-fuzz)
#   ORVELLA_FUZZ_JOBS     targets run at once (default 4)
#   ORVELLA_FUZZ_TIMEOUT  seconds one input may take (default 10)
#
# Each target's log is <build>/fuzz-logs/<target>.log; the corpus it grows is
# kept in <build>/fuzz-corpus/<target>/, so a later run goes on from there.
# Exits 1 when any target found a failing input.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

SECONDS_PER_TARGET="${1:-60}"
ONLY="${2:-}"
BUILD="${ORVELLA_FUZZ_BUILD:-build-fuzz}"
JOBS="${ORVELLA_FUZZ_JOBS:-4}"
TIMEOUT="${ORVELLA_FUZZ_TIMEOUT:-10}"
# A target whose run ends with a failing input is started again on the time
# left, at most this many times.
MAX_RESTARTS=5

TARGETS=(db_open db_records old_format language_file ini_file amount_text date_text qif_reader
  ofx_reader csv_reader)

# Longest input a target is given: a database body may inflate to about a
# thousand times its size, so those inputs stay small.
max_len_of() {
  case "$1" in
    db_open | db_records) echo 16384 ;;
    old_format) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

if [[ -n "$ONLY" ]]; then
  if [[ ! " ${TARGETS[*]} " =~ " $ONLY " ]]; then
    echo "Unknown target '$ONLY'; targets: ${TARGETS[*]}" >&2
    exit 2
  fi
  TARGETS=("$ONLY")
fi

# --- Packages ---
scripts/setup.sh
missing=()
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- Build ---
# Warnings are the normal build's business; a clang-only warning must not
# stop an unattended run.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DORVELLA_FUZZ=ON -DORVELLA_BUILD_TESTS=OFF -DORVELLA_WERROR=OFF
cmake --build "$BUILD" --target fuzzers

# --- Runs ---
LOGS="$ROOT/$BUILD/fuzz-logs"
mkdir -p "$LOGS"
# The database targets write a file or two per input: a folder in memory
# keeps that fast.
SCRATCH_PARENT="${TMPDIR:-/tmp}"
if [[ -d /dev/shm && -w /dev/shm ]]; then SCRATCH_PARENT=/dev/shm; fi
SCRATCH=$(mktemp -d "$SCRATCH_PARENT/orvella-fuzz.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT

run_target() {
  local target=$1
  local binary="$ROOT/$BUILD/tests/fuzz/fuzz_$target"
  local work="$ROOT/$BUILD/fuzz-corpus/$target"
  local regressions="$ROOT/tests/fuzz/regressions/$target"
  local log="$LOGS/$target.log"
  mkdir -p "$work" "$regressions" "$SCRATCH/$target"
  : >"$log"
  local deadline=$((SECONDS + SECONDS_PER_TARGET))
  local restarts=0 status=0
  while :; do
    local left=$((deadline - SECONDS))
    ((left > 0)) || break
    local rc=0
    # New inputs go to the work corpus; seeds and regressions are only read.
    TMPDIR="$SCRATCH/$target" "$binary" "$work" "$ROOT/tests/fuzz/corpus/$target" "$regressions" \
      -max_total_time="$left" -timeout="$TIMEOUT" -rss_limit_mb=2048 \
      -max_len="$(max_len_of "$target")" -print_final_stats=1 \
      -artifact_prefix="$regressions/" >>"$log" 2>&1 || rc=$?
    ((rc == 0)) && break
    status=1
    restarts=$((restarts + 1))
    ((restarts <= MAX_RESTARTS)) || break
  done
  return "$status"
}

summary_of() {
  local target=$1 log="$LOGS/$1.log"
  local executions coverage failures
  executions=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' "$log")
  coverage=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 | sed -E 's/^#[0-9]+[[:space:]]+//' || true)
  failures=$(grep -c 'Test unit written to' "$log" || true)
  printf '%-14s executions: %-10s failing inputs: %-3s last: %s\n' \
    "$target" "$executions" "$failures" "${coverage:-none}"
}

declare -A PIDS=()
FAILED=0
wait_one() {
  local done_pid=""
  if ! wait -n -p done_pid; then FAILED=1; fi
  for t in "${!PIDS[@]}"; do
    if [[ ${PIDS[$t]} == "$done_pid" ]]; then unset "PIDS[$t]"; fi
  done
}

echo "Fuzzing ${TARGETS[*]} for $SECONDS_PER_TARGET s each, $JOBS at a time; logs in $LOGS"
for target in "${TARGETS[@]}"; do
  while ((${#PIDS[@]} >= JOBS)); do wait_one; done
  run_target "$target" &
  PIDS[$target]=$!
done
while ((${#PIDS[@]} > 0)); do wait_one; done

echo
echo "Final libFuzzer statistics per target:"
for target in "${TARGETS[@]}"; do summary_of "$target"; done
if ((FAILED)); then
  echo "Failing inputs were written to tests/fuzz/regressions/<target>/."
  exit 1
fi
