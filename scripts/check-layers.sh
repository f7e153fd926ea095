#!/usr/bin/env bash
# Keeps the layers honest: the engine includes no Qt, the services and the
# import and export readers no widgets, and nothing below the windows
# includes app/ or ui/.
set -euo pipefail
cd "$(dirname "$0")/.."

fail=0
check() {
  local what="$1" pattern="$2"
  shift 2
  local hits
  hits=$(git ls-files -co --exclude-standard -- "$@" | grep -E '\.(h|cpp)$' | xargs -r grep -nE "$pattern" || true)
  if [[ -n "$hits" ]]; then
    echo "$what:"
    echo "$hits"
    fail=1
  fi
}

check "Qt in the engine" '^\s*#\s*include\s*[<"]Q' 'db/'
check "Widgets in the services or the readers" \
  '^\s*#\s*include\s*[<"](QtWidgets|QtPrintSupport|QtCharts|QWidget|QDialog|QMainWindow|QAbstractButton|QPushButton|QLabel|QLineEdit|QComboBox|QMessageBox|QFileDialog|QApplication|QTreeView|QTableView|QMenu|QAction)' \
  'services/' 'exchange/'
check "A lower layer including the windows" '^\s*#\s*include\s*"(app|ui)/' 'db/' 'services/' 'exchange/'
exit $fail
