#pragma once

#include <QString>

class QGridLayout;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The fields the account, account group and directory item editors share,
// made alike: texts up to 65535 characters, the 70-pixel icon button with
// its caption under the picture, the small buttons beside a list, and form
// rows whose label is the field's buddy and accessible name.
namespace EditorFields {

inline constexpr int kMaxText = 65535;

// "EdName".
QLineEdit* NameEdit(QWidget* parent);
// "MComment" (or another name), a memo with a vertical scroll bar of the
// given height in lines; Tab leaves it.
QPlainTextEdit* CommentMemo(QWidget* parent, const char* name = "MComment", int lines = 4);
// "BtIcon".
QToolButton* IconButton(QWidget* parent, const QString& caption);
// An image button with a tool tip and accessible name.
QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text);
// A row of a form grid from column 1: the label (named labelName) and the
// field it describes, or a layout holding it.
void AddRow(QGridLayout* grid, int row, const QString& caption, const char* labelName,
            QWidget* field, QLayout* holder = nullptr);

}  // namespace EditorFields
