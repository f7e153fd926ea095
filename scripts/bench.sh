#!/usr/bin/env bash
# Builds the benchmarks (Release), generates a database of the given number
# of transactions once (kept in the build folder and made again only when the
# generator changed), and prints each measured figure beside its floor, ratio
# and limit.
# - engine: the engine's and the import readers' figures, reported only; the
#   command fails when one of their programs fails.
# - windows: the windows' figures; after every program has run, the command
#   fails with status 3 when a program did not finish (killed, out of
#   memory, a crash) or could not measure (its data not opened, a check of
#   what it measured failed), else with status 1 when a figure missed its
#   limit at this size.
# - all (the default): both.
# A window program that misses a limit runs once more, and only a second miss
# counts: the machine may have been busy. --report-only names programs
# (comma-separated) whose missed limits are printed but do not fail the
# command, for a size at which their limits cannot hold.
# A build folder already configured with the benchmarks on (CI's
# RelWithDebInfo build, tests included) is used as it is configured.
# Usage: scripts/bench.sh [10000|100000|1000000] [build-dir] [all|engine|windows]
#          [--report-only=PROGRAM,...]
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [10000|100000|1000000] [build-dir] [all|engine|windows] [--report-only=PROGRAM,...]" >&2
  exit 2
}
SIZE="${1:-1000000}"
BUILD_DIR="${2:-build-bench}"
PART="${3:-all}"
REPORT_ONLY=","
if (($# > 3)); then
  [[ "$4" == --report-only=* ]] || usage
  REPORT_ONLY=",${4#--report-only=},"
fi
(($# <= 4)) || usage
case "$SIZE" in
  10000 | 100000 | 1000000) ;;
  *) usage ;;
esac
case "$PART" in
  all | engine | windows) ;;
  *) usage ;;
esac

if ! grep -qs '^ORVELLA_BUILD_BENCH:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"; then
  # -O2 rather than CMake's -O3: GCC 12 reports false -Wrestrict findings in
  # standard string code at -O3, and warnings are errors.
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DORVELLA_BUILD_BENCH=ON -DORVELLA_BUILD_TESTS=OFF \
    >/dev/null
fi
cmake --build "$BUILD_DIR" --target generate_database

DATA_DIR="$BUILD_DIR/bench-data"
DATABASE="$DATA_DIR/transactions-$SIZE.ovd"
mkdir -p "$DATA_DIR"
if [[ ! -f "$DATABASE" || "$BUILD_DIR/bench/generate_database" -nt "$DATABASE" ]]; then
  rm -f "$DATABASE"
  "$BUILD_DIR/bench/generate_database" "$SIZE" "$DATABASE"
fi

if [[ "$PART" != windows ]]; then
  cmake --build "$BUILD_DIR" --target engine_benchmark exchange_benchmark
  "$BUILD_DIR/bench/engine_benchmark" "$DATABASE"
  # Import and export: reading, duplicate test and the import run of QIF, OFX
  # and CSV files, and the writers, at the same number of transactions.
  "$BUILD_DIR/bench/exchange_benchmark" "$SIZE"
fi
[[ "$PART" == engine ]] && exit 0

# The windows, each a program that fails when a figure misses its limit.
WINDOWS=(
  # The lists: refresh and repaint of long lists in an offscreen view.
  list_benchmark
  # The events list: 100 000 events grouped by day.
  events_benchmark
  # The transaction register on the generated database.
  register_benchmark
  # The calendar grid: a month and a year of day cells, their queries, painting.
  calendar_benchmark
  # The transaction editor on the generated database.
  editor_benchmark
  # The Reports page: a daily report by categories over five years, and its chart.
  report_benchmark
  # The Budget page: 2000 budgets of 60 periods each, rebuilt and stepped, and
  # the memory it takes.
  budget_benchmark
  # The directories window: open and search 20 000 payees.
  directories_benchmark
  # The import preview: opening and scrolling a preview of 20000 rows.
  import_preview_benchmark
  # The Loans page: rebuild of 1 000 loans with 50 000 linked transactions.
  loans_benchmark
  # The program's start to its first paint with the file open.
  main_window_benchmark
)
# The programs that take the generated database.
ON_DATABASE=" register_benchmark calendar_benchmark editor_benchmark report_benchmark budget_benchmark main_window_benchmark "
cmake --build "$BUILD_DIR" --target "${WINDOWS[@]}"
# A program's status 1 is a figure that missed its limit (the programs'
# kBenchMissedLimit); any other failing status, a signal's among them, is a
# program that did not finish or could not measure.
MISSED=()
REPORTED=()
FAILED=()
for program in "${WINDOWS[@]}"; do
  arguments=()
  [[ "$ON_DATABASE" == *" $program "* ]] && arguments=("$DATABASE")
  reportOnly=0
  [[ "$REPORT_ONLY" == *",$program,"* ]] && reportOnly=1
  echo "== $program"
  status=0
  "$BUILD_DIR/bench/$program" "${arguments[@]}" || status=$?
  if ((status == 1 && !reportOnly)); then
    echo "== $program again: a figure missed its limit"
    status=0
    "$BUILD_DIR/bench/$program" "${arguments[@]}" || status=$?
  fi
  if ((status == 1 && reportOnly)); then
    REPORTED+=("$program")
  elif ((status == 1)); then
    MISSED+=("$program")
  elif ((status != 0)); then
    FAILED+=("$program (status $status)")
  fi
done
if ((${#REPORTED[@]} > 0)); then echo "missed a limit, reported only: ${REPORTED[*]}" >&2; fi
if ((${#MISSED[@]} > 0)); then echo "missed a limit: ${MISSED[*]}" >&2; fi
if ((${#FAILED[@]} > 0)); then
  echo "did not finish or could not measure: ${FAILED[*]}" >&2
  exit 3
fi
if ((${#MISSED[@]} > 0)); then exit 1; fi
