#pragma once

#include <QString>

class QWidget;
class TSession;

// The import and export dialogs as the main window's File menu opens them,
// by the filter chosen in its file dialog. Each runs its dialog modally with
// the main window as owner; the main window shows its current page again
// afterwards.
//
// kind of an import (the filter's index): 2 QIF, 3 OFX, 4 CSV, 5 text (and
// any later filter); other kinds do nothing.
void RunImportFile(QWidget* parent, TSession& session, const QString& file, int kind);
// kind of an export: 1 QIF, 2 CSV, 3 text; encoding: 0 ANSI, 1 Unicode,
// 2 Big Endian Unicode, 3 UTF-8.
void RunExportFile(QWidget* parent, TSession& session, const QString& file, int kind, int encoding);
