#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <vector>

#include "db/entries/account.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;

namespace dalvo {
class TDalvoDB;
}

// Controls the import and export dialogs share, built the same way in each:
// named after their roles, each with a label whose caption is also its
// accessible name.
namespace ExchangeWidgets {

// Adds a labelled field to a form: the label (object name labelName) is the
// field's buddy and its caption the field's accessible name.
QLabel* AddRow(QFormLayout* form, const char* labelName, const QString& caption, QWidget* field);

// The encoding list: for an import "Auto", "ANSI", "Unicode", "Big Endian
// Unicode", "UTF-8" (codes 0 to 4); for an export the last four (0 to 3).
QComboBox* EncodingCombo(QWidget* parent, bool forImport);
// The date format field: editable, with the three usual formats.
QComboBox* DateFormatCombo(QWidget* parent);
// The decimal separator field: editable, one character, "." or ",".
QComboBox* DecimalSeparatorCombo(QWidget* parent);
// The delimiter field: editable, one character or "TAB".
QComboBox* DelimiterCombo(QWidget* parent);
// Keeps a label showing today's date in the format typed or chosen.
void ShowDateExample(QComboBox* format, QLabel* example);

// The accounts the import and export dialogs offer: the visible ones, in the
// user's order, with their names.
std::vector<dalvo::TAccount> OfferedAccounts(dalvo::TDalvoDB& db);
// Fills a combo box with account lines drawn by the shared account item
// delegate, over the vector (which must outlive the combo box), and selects
// the account of the id, else the first line.
void FillAccountCombo(QComboBox* combo, const std::vector<dalvo::TAccount>* accounts,
                      uint64_t selectedId);

// Opens a folder with the desktop. Tests replace the opener (an empty
// function restores the desktop's).
void OpenFolder(const QUrl& folder);
void SetFolderOpenerForTests(std::function<void(const QUrl&)> opener);

}  // namespace ExchangeWidgets
