#!/usr/bin/env bash
# Builds the program and writes a PNG of the main window on every page and of
# each main dialog, opened on a copy of the demo database at the tests' fixed
# today (15 December 2026) and a fixed window size, into build/screenshots/:
# in English, and the same pictures in Russian (Lang/Russian.txt on the
# Russian demo database) in build/screenshots/ru/.
# Runs without a display: the offscreen platform draws the windows.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

BUILD_DIR="${1:-build}"
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${LAUNCHER[@]}"
fi
cmake --build "$BUILD_DIR" --target orvella_screenshots -j "${ORVELLA_JOBS:-4}"

OUT="$BUILD_DIR/screenshots"
rm -rf "$OUT"
mkdir -p "$OUT"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/orvella_screenshots" "$OUT" >/dev/null
echo "Screenshots in $OUT (and in Russian in $OUT/ru):"
ls "$OUT"
