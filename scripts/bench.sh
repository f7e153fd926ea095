#!/usr/bin/env bash
# Builds the engine, list and editor benchmarks (Release), generates a database of the given
# number of transactions once (kept in the build folder and made again only
# when the generator changed), and prints each measured figure beside its
# floor, ratio and limit. A missed limit is reported, not a failure: the
# command fails only when a program fails.
# A build folder already configured with the benchmarks on (CI's
# RelWithDebInfo build, tests included) is used as it is configured.
# Usage: scripts/bench.sh [10000|100000|1000000] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."

SIZE="${1:-1000000}"
BUILD_DIR="${2:-build-bench}"
case "$SIZE" in
  10000 | 100000 | 1000000) ;;
  *)
    echo "usage: $0 [10000|100000|1000000] [build-dir]" >&2
    exit 2
    ;;
esac

if ! grep -qs '^ORVELLA_BUILD_BENCH:BOOL=ON$' "$BUILD_DIR/CMakeCache.txt"; then
  # -O2 rather than CMake's -O3: GCC 12 reports false -Wrestrict findings in
  # standard string code at -O3, and warnings are errors.
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DORVELLA_BUILD_BENCH=ON -DORVELLA_BUILD_TESTS=OFF \
    >/dev/null
fi
cmake --build "$BUILD_DIR" --target generate_database engine_benchmark

DATA_DIR="$BUILD_DIR/bench-data"
DATABASE="$DATA_DIR/transactions-$SIZE.ovd"
mkdir -p "$DATA_DIR"
if [[ ! -f "$DATABASE" || "$BUILD_DIR/bench/generate_database" -nt "$DATABASE" ]]; then
  rm -f "$DATABASE"
  "$BUILD_DIR/bench/generate_database" "$SIZE" "$DATABASE"
fi
"$BUILD_DIR/bench/engine_benchmark" "$DATABASE"
# The lists: refresh and repaint of long lists in an offscreen view.
cmake --build "$BUILD_DIR" --target list_benchmark
"$BUILD_DIR/bench/list_benchmark"
# The events list: 100 000 events grouped by day.
cmake --build "$BUILD_DIR" --target events_benchmark
"$BUILD_DIR/bench/events_benchmark"
# The transaction register on the generated database.
cmake --build "$BUILD_DIR" --target register_benchmark
"$BUILD_DIR/bench/register_benchmark" "$DATABASE"
# The calendar grid: a month and a year of day cells, their queries, painting.
cmake --build "$BUILD_DIR" --target calendar_benchmark
"$BUILD_DIR/bench/calendar_benchmark" "$DATABASE"
# The transaction editor on the generated database.
cmake --build "$BUILD_DIR" --target editor_benchmark
"$BUILD_DIR/bench/editor_benchmark" "$DATABASE"
# The Reports page: a daily report by categories over five years, and its chart.
cmake --build "$BUILD_DIR" --target report_benchmark
"$BUILD_DIR/bench/report_benchmark" "$DATABASE"
# The Budget page: 2000 budgets of 60 periods each, rebuilt and stepped.
cmake --build "$BUILD_DIR" --target budget_benchmark
"$BUILD_DIR/bench/budget_benchmark" "$DATABASE"
# The directories window: open and search 20 000 payees.
cmake --build "$BUILD_DIR" --target directories_benchmark
"$BUILD_DIR/bench/directories_benchmark"
# Import and export: reading, duplicate test and the import run of QIF, OFX and
# CSV files, and the writers, at the same number of transactions.
cmake --build "$BUILD_DIR" --target exchange_benchmark
"$BUILD_DIR/bench/exchange_benchmark" "$SIZE"
# The import preview: opening and scrolling a preview of 20000 rows.
cmake --build "$BUILD_DIR" --target import_preview_benchmark
"$BUILD_DIR/bench/import_preview_benchmark"
# The Loans page: rebuild of 1 000 loans with 50 000 linked transactions.
cmake --build "$BUILD_DIR" --target loans_benchmark
"$BUILD_DIR/bench/loans_benchmark"
