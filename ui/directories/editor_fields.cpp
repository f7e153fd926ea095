/*
 * Builds the widgets the entry editors share, each named and limited alike, and places a label
 * with its field in a form grid. The editors then lay the fields out with AddRow, keeping column 0
 * of the grid for the icon button.
 */
#include "ui/directories/editor_fields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace EditorFields {

QLineEdit* NameEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("EdName"));
  edit->setMaxLength(kMaxText);
  return edit;
}

QPlainTextEdit* CommentMemo(QWidget* parent, const char* name, int lines) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QLatin1String(name));
  memo->setTabChangesFocus(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The height fits the requested lines plus 12 pixels for the frame. For example, 4 lines at a
  // line spacing of 16 give 76 pixels.
  memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
    const QString text = memo->toPlainText();
    // Text over kMaxText, typed or pasted, is cut back to its first kMaxText characters.
    if (text.size() <= kMaxText) return;
    // Blocks textChanged while the text is replaced, so setPlainText does not run this handler
    // again.
    const QSignalBlocker blocker(memo);
    memo->setPlainText(text.left(kMaxText));
  });
  return memo;
}

QToolButton* IconButton(QWidget* parent, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("BtIcon"));
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIconSize(QSize(32, 32));
  button->setFixedSize(70, 70);
  return button;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  // The button shows only an ellipsis, so the tool tip and the accessible name carry its meaning.
  button->setText(QStringLiteral("…"));
  button->setToolTip(text);
  button->setAccessibleName(text);
  return button;
}

void AddRow(QGridLayout* grid, int row, const QString& caption, const char* labelName,
            QWidget* field, QLayout* holder) {
  auto* label = new QLabel(caption, field->parentWidget());
  label->setObjectName(QLatin1String(labelName));
  label->setBuddy(field);
  field->setAccessibleName(caption);
  // The label goes in column 1 and the field in column 2. When a holder is given, only the holder
  // is added, so it must already contain the field.
  grid->addWidget(label, row, 1, Qt::AlignRight | Qt::AlignVCenter);
  if (holder) {
    grid->addLayout(holder, row, 2);
  } else {
    grid->addWidget(field, row, 2);
  }
}

}  // namespace EditorFields
