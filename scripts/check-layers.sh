#!/usr/bin/env bash
# Keeps the layers honest:
#   - the engine includes no Qt, the services and the import and export
#     readers no widgets;
#   - nothing below the windows (db/, services/, exchange/, session/)
#     includes the windows;
#   - nothing outside app/ includes app/ (the tests and benchmarks of the
#     program itself aside: they link it);
#   - ui/common includes no area of ui/;
#   - an area of ui/ includes another only along the links it declares: the
#     areas named in the orvella_ui_area call of its CMakeLists.txt.
#
# Usage: scripts/check-layers.sh [--self-test]
#   --self-test  plants bad includes, one at a time, in a temporary copy of
#                the tree and fails unless the check catches each of them
#                (and passes on the copy as it is).
set -euo pipefail
cd "$(dirname "$0")/.."

# The C++ files of the tree: those git knows (tracked or not ignored), or,
# outside a git checkout, every file below.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- "$@" | grep -E '\.(h|cpp)$' || true
  else
    find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sed 's|^\./||' || true
  fi
}

fail=0
report() {
  local what="$1" hits="$2"
  if [[ -n "$hits" ]]; then
    echo "$what:"
    echo "$hits"
    fail=1
  fi
}
# Every include line of the tree, as path:line:text, read once.
includes=""
# The include lines of the files whose path matches the first pattern that
# name what matches the second.
included() {
  grep -E "^($1)[^:]*:[0-9]+:\s*#\s*include\s*$2" <<<"$includes" || true
}
check() {
  report "$1" "$(included "$2" "$3")"
}

# The areas of ui/ (each folder with a CMakeLists.txt, ui/common aside).
areas=()
for list in ui/*/CMakeLists.txt; do
  area=$(basename "$(dirname "$list")")
  [[ "$area" == common ]] || areas+=("$area")
done
# The links the areas declare, as "area other" lines: the names after the
# area's own in the orvella_ui_area call of its CMakeLists.txt.
declared_links() {
  awk 'FNR == 1 { split(FILENAME, path, "/"); area = path[2] }
    { sub(/#.*/, ""); text[area] = text[area] " " $0 }
    END {
      for (a in text) {
        if (!match(text[a], /orvella_ui_area\([^)]*\)/)) continue
        call = substr(text[a], RSTART + 16, RLENGTH - 17)
        sub(/LIBRARIES.*/, "", call)
        n = split(call, word, /[ \t]+/)
        for (i = 1; i <= n; ++i) if (word[i] != "" && word[i] != a) print a, word[i]
      }
    }' ui/*/CMakeLists.txt
}

run_checks() {
  includes=$(sources . | xargs -r grep -HnE '^\s*#\s*include\s*[<"]' || true)
  check "Qt in the engine" 'db/' '[<"]Q'
  check "Widgets in the services or the readers" 'services/|exchange/' \
    '[<"](QtWidgets|QtPrintSupport|QtCharts|QWidget|QDialog|QMainWindow|QAbstractButton|QPushButton|QLabel|QLineEdit|QComboBox|QMessageBox|QFileDialog|QApplication|QTreeView|QTableView|QMenu|QAction)'
  check "A layer below the windows including them" 'db/|services/|exchange/|session/' '"(app|ui)/'
  report "A file outside app/ including app/" \
    "$(included '[^:]*' '"app/' | grep -vE '^(app|tests|bench)/' || true)"

  local -A links=() named=()
  local from to line
  while read -r from to; do
    [[ -n "$from" ]] || continue
    links[$from:$to]=1
    named[$from]+=" $to"
  done <<<"$(declared_links)"
  # The includes of a folder of ui/ that name another one (ui/common aside),
  # as "from to path:line:text".
  local crossing
  crossing=$(awk -F: '$1 ~ /^ui\/[a-z_]+\// && match($0, /include[ \t]*"ui\/[a-z_]+\//) {
      split($1, path, "/")
      to = substr($0, RSTART, RLENGTH)
      sub(/^include[ \t]*"ui\//, "", to)
      sub(/\/$/, "", to)
      if (to != path[2] && to != "common") print path[2], to, $0
    }' <<<"$includes")
  local common_hits=""
  local -A hits=()
  while read -r from to line; do
    [[ -n "$from" ]] || continue
    if [[ "$from" == common ]]; then
      common_hits+="$line"$'\n'
    elif [[ -z "${links[$from:$to]:-}" ]]; then
      hits[$from]+="$line"$'\n'
    fi
  done <<<"$crossing"
  report "ui/common including an area" "${common_hits%$'\n'}"
  local area
  for area in "${areas[@]}"; do
    report "ui/$area including an area it does not link (declared:${named[$area]:- none})" \
      "$(printf '%s' "${hits[$area]:-}")"
  done
}

# Plants each bad include in a fresh copy and runs the copy's check on it.
self_test() {
  local script
  script=$(realpath "$0")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  sources . >"$work/files"
  git ls-files -co --exclude-standard -- 'ui/*/CMakeLists.txt' >>"$work/files" 2>/dev/null ||
    find ui -name CMakeLists.txt >>"$work/files"
  local copy="$work/tree"
  mkdir -p "$copy/scripts"
  tar -cf - -T "$work/files" | tar -xf - -C "$copy"
  cp "$script" "$copy/scripts/check-layers.sh"

  local ok=1
  if ! (cd "$copy" && scripts/check-layers.sh >/dev/null); then
    echo "self-test: the check fails on the tree as it is"
    ok=0
  fi
  plant() {
    local what="$1" file="$2" include="$3"
    cp "$copy/$file" "$work/saved"
    echo "#include \"$include\"" >>"$copy/$file"
    local said
    said=$(cd "$copy" && scripts/check-layers.sh || true)
    if grep -qF "$file:" <<<"$said"; then
      echo "self-test: caught: $what"
    else
      echo "self-test: not caught: $what ($file including $include)"
      ok=0
    fi
    cp "$work/saved" "$copy/$file"
  }
  local area_file common_file
  area_file=$(grep -m1 -E '^ui/users/.*\.cpp$' "$work/files")
  common_file=$(grep -m1 -E '^ui/common/.*\.cpp$' "$work/files")
  plant "app/ included from an area" "$area_file" "app/form_main.h"
  plant "ui/common including an area" "$common_file" "ui/directories/frame_categories.h"
  plant "an area including one it does not link" "$area_file" "ui/register/transactions_frame.h"
  plant "the session including a window" "session/session.cpp" "ui/common/posted_notice.h"
  ((ok)) || return 1
  echo "self-test: every planted include was caught"
}

if [[ "${1:-}" == "--self-test" ]]; then
  self_test
  exit $?
fi
run_checks
exit $fail
