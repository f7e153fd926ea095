#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it: on the file
# given, or on a copy of the English demo database when no file is given.
# With no display it says so and how to run it on a virtual display.
# Usage: scripts/run.sh [file.ovd] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

FILE="${1:-}"
BUILD_DIR="${2:-build}"
LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [[ ! -f "$BUILD_DIR/CMakeCache.txt" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${LAUNCHER[@]}"
fi
cmake --build "$BUILD_DIR" --target orvella orvella_demo_databases orvella_language_files \
  orvella_icons orvella_help -j "${ORVELLA_JOBS:-4}"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display: Orvella is a desktop program and needs one to show its window."
  echo "Run it on a virtual display (xvfb-run is in the package xvfb, installed above):"
  echo "    xvfb-run -a -s '-screen 0 1280x800x24' scripts/run.sh${FILE:+ $FILE}"
  echo "or let it draw offscreen and look at pictures of it:"
  echo "    scripts/screenshots.sh"
  exit 1
fi

# The program runs from the build folder as from a plain folder: its settings
# (orvella.ini) lie beside it, its data in "Data/" there.
if [[ -z "$FILE" ]]; then
  mkdir -p "$BUILD_DIR/Data"
  FILE="$BUILD_DIR/Data/demo_english.ovd"
  if [[ ! -f "$FILE" ]]; then
    cp "$BUILD_DIR/Demo/demo_english.ovd" "$FILE"
    chmod 600 "$FILE"
  fi
fi
exec "$BUILD_DIR/orvella" "$FILE"
