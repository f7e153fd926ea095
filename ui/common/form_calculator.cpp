/*
 * Builds the calculator dialog over a TCalculatorState that does all the arithmetic: each key
 * button, each typed key and OK call into the state, and ShowState then redraws the tape list and
 * the memory label from it. All keys take no focus, so typed characters reach the dialog's
 * keyPressEvent, which passes one-character texts to the state. Execute runs Start, then the modal
 * loop, and reads the result only when the dialog was accepted. TapeDelegate draws the tape rows
 * and fixes their height, which the list's fixed height depends on.
 */
#include "ui/common/form_calculator.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "services/process_services.h"
#include "ui/common/interface_font.h"

namespace {

constexpr int kLineHeight = 18;

// Draws the tape: lines right-aligned 4 pixels from the right, the last in
// black and the others grey, and a "=" line as a short silver rule.
class TapeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The row is filled white here instead of by the style, so no hover or selection highlight is
  // drawn.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, Qt::white);
    const QString text = index.data().toString();
    // A "=" row draws a rule from two thirds of the width to 4 pixels before the right edge: in a
    // row 232 wide starting at 0 that is x 154 to 227.
    if (text == u'=') {
      painter->setPen(QColor(192, 192, 192));
      const int y = r.top() + r.height() / 2;
      painter->drawLine(r.left() + r.width() * 2 / 3, y, r.right() - 4, y);
    } else {
      // The newest line is the last row of the model, so it alone is drawn black.
      const bool last = index.row() == index.model()->rowCount() - 1;
      painter->setPen(last ? Qt::black : Qt::gray);
      painter->drawText(r.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter->restore();
  }

  // The height is forced to kLineHeight so the list's fixed height shows exactly five rows.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight);
  }
};

void SetCaptionColour(QPushButton* button, const QColor& colour) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, colour);
  button->setPalette(palette);
}

}  // namespace

TFormCalculator::TFormCalculator(QWidget* owner)
    : QDialog(owner), state_(GetSettings().FormatSettings) {
  setObjectName(QStringLiteral("FormCalculator"));
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(23, QStringLiteral("Calculator")));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  history_ = new QListWidget(this);
  history_->setObjectName(QStringLiteral("History"));
  history_->setAccessibleName(GetLocalizedText(23, QStringLiteral("Calculator")));
  history_->setItemDelegate(new TapeDelegate(history_));
  history_->setFocusPolicy(Qt::NoFocus);
  history_->setSelectionMode(QAbstractItemView::NoSelection);
  history_->setMinimumWidth(232);
  // Five rows plus the frame on both sides: with a 1-pixel frame this is 5 * 18 + 2 = 92 pixels.
  history_->setFixedHeight(5 * kLineHeight + 2 * history_->frameWidth());
  history_->setUniformItemSizes(true);

  auto* memoryFrame = new QFrame(this);
  memoryFrame->setObjectName(QStringLiteral("Bevel1"));
  memoryFrame->setFrameShape(QFrame::StyledPanel);
  memoryFrame->setFrameShadow(QFrame::Sunken);
  memory_ = new QLabel(memoryFrame);
  memory_->setObjectName(QStringLiteral("LbMemory"));
  memory_->setTextFormat(Qt::PlainText);
  memory_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* memoryLayout = new QHBoxLayout(memoryFrame);
  memoryLayout->setContentsMargins(6, 2, 6, 2);
  memoryLayout->addWidget(memory_);

  keys_ = new QGridLayout;
  keys_->setSpacing(6);
  // Row 0 of the grid holds the memory display over columns 0 to 3, with CE and C in columns 4 and
  // 5.
  keys_->addWidget(memoryFrame, 0, 0, 1, 4);
  const QColor red(200, 0, 0);
  const QColor blue(0, 0, 200);
  SetCaptionColour(AddKey(QStringLiteral("BtClear"), QStringLiteral("CE"), 0, 4), red);
  SetCaptionColour(AddKey(QStringLiteral("BtReset"), QStringLiteral("C"), 0, 5), red);
  const char* memoryNames[] = {"BtMClear", "BtMRestore", "BtMSave", "BtMAdd"};
  const char* memoryCaptions[] = {"MC", "MR", "MS", "M+"};
  for (int i = 0; i < 4; ++i) {
    SetCaptionColour(AddKey(QString::fromLatin1(memoryNames[i]),
                            QString::fromLatin1(memoryCaptions[i]), 1 + i, 0),
                     red);
  }
  // Keypad layout: 7 8 9 on row 1, 4 5 6 on row 2, 1 2 3 on row 3 and 0 on row 4, column 1; for
  // example d = 5 goes to row 2, column 2.
  const int digitRow[] = {4, 3, 3, 3, 2, 2, 2, 1, 1, 1};
  const int digitColumn[] = {1, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  for (int d = 0; d < 10; ++d) {
    QPushButton* key = AddKey(QStringLiteral("Bt") + QString::number(d), QString::number(d),
                              digitRow[d], digitColumn[d]);
    connect(key, &QPushButton::clicked, this, [this, d] {
      state_.Digit(d);
      ShowState();
    });
  }
  AddKey(QStringLiteral("BtPlusMinus"), QStringLiteral("+/-"), 4, 2);
  // The decimal key shows the character at place 1 of 0.5 as the state formats it, so a format
  // giving "0,5" puts a comma on the key.
  AddKey(QStringLiteral("BtDot"), QString(state_.DisplayText(0.5).at(1)), 4, 3);
  const char* operatorNames[] = {"BtDiv", "BtMult", "BtMinus", "BtAdd"};
  const char* operatorCaptions[] = {"/", "*", "-", "+"};
  for (int i = 0; i < 4; ++i) {
    QPushButton* key = AddKey(QString::fromLatin1(operatorNames[i]),
                              QString::fromLatin1(operatorCaptions[i]), 1 + i, 4);
    SetCaptionColour(key, blue);
    // Operators map by place to TOperation values 1 to 4: "/" is 1, "*" 2, "-" 3, "+" 4.
    const auto operation = static_cast<TCalculatorState::TOperation>(i + 1);
    connect(key, &QPushButton::clicked, this, [this, operation] {
      state_.Operator(operation);
      ShowState();
    });
  }
  QPushButton* back = AddKey(QStringLiteral("BtBack"), QStringLiteral("\u2190"), 1, 5);
  back->setAccessibleName(GetLocalizedText(21900, QStringLiteral("Backspace")));
  back->setToolTip(back->accessibleName());
  AddKey(QStringLiteral("BtUnder"), QStringLiteral("1/x"), 2, 5);
  SetCaptionColour(AddKey(QStringLiteral("BtResult"), QStringLiteral("="), 3, 5, 2), blue);

  struct Wiring {
    const char* name;
    void (TCalculatorState::*key)();
  };
  // These keys are found by object name after creation, so each name here must match an AddKey
  // name exactly.
  const Wiring wiring[] = {
      {"BtClear", &TCalculatorState::ClearEntry},
      {"BtReset", &TCalculatorState::Reset},
      {"BtMClear", &TCalculatorState::MemoryClear},
      {"BtMRestore", &TCalculatorState::MemoryRestore},
      {"BtMSave", &TCalculatorState::MemorySave},
      {"BtMAdd", &TCalculatorState::MemoryAdd},
      {"BtPlusMinus", &TCalculatorState::PlusMinus},
      {"BtDot", &TCalculatorState::Point},
      {"BtBack", &TCalculatorState::Backspace},
      {"BtUnder", &TCalculatorState::Reciprocal},
      {"BtResult", &TCalculatorState::Evaluate},
  };
  for (const Wiring& w : wiring) {
    auto* key = findChild<QPushButton*>(QString::fromLatin1(w.name));
    const auto action = w.key;
    connect(key, &QPushButton::clicked, this, [this, action] { Act(action); });
  }

  auto* ok = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok->setObjectName(QStringLiteral("BtOK"));
  // OK is the default button, while every key is created with autoDefault off, so Enter always
  // presses OK even after a key was clicked.
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormCalculator::OkClicked);
  auto* cancel = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel->setObjectName(QStringLiteral("BtCancel"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(history_);
  layout->addLayout(keys_);
  layout->addLayout(buttons);
  // The dialog takes the layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Focus goes to OK because no key can take it.
  ok->setFocus();
}

QPushButton* TFormCalculator::AddKey(const QString& name, const QString& caption, int row,
                                     int column, int rowSpan) {
  auto* key = new QPushButton(caption, this);
  key->setObjectName(name);
  key->setAccessibleName(caption);
  key->setFocusPolicy(Qt::NoFocus);
  key->setAutoDefault(false);
  key->setMinimumSize(32, 26);
  key->setSizePolicy(QSizePolicy::Preferred,
                     rowSpan > 1 ? QSizePolicy::Expanding : QSizePolicy::Preferred);
  keys_->addWidget(key, row, column, rowSpan, 1);
  return key;
}

// Calls the state's member function through the pointer, then redraws so the tape follows every
// key.
void TFormCalculator::Act(void (TCalculatorState::*key)()) {
  (state_.*key)();
  ShowState();
}

// Example: Start(12.5, '+') opens the state on 12.5, then types "+" as if pressed; a null first
// key types nothing.
void TFormCalculator::Start(double amount, QChar firstKey) {
  state_.Open(amount);
  if (!firstKey.isNull()) state_.HandleKey(firstKey);
  ShowState();
}

bool TFormCalculator::Execute(double& amount, QChar firstKey) {
  Start(amount, firstKey);
  // The amount is written only on accept, so Cancel or Escape leaves the caller's value untouched.
  if (exec() != QDialog::Accepted) return false;
  amount = state_.Result();
  return true;
}

void TFormCalculator::OkClicked() {
  // When Confirm answers false the dialog stays open and the redrawn tape shows what Confirm did.
  if (state_.Confirm()) {
    accept();
  } else {
    ShowState();
  }
}

void TFormCalculator::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace) {
    Act(&TCalculatorState::Backspace);
    return;
  }
  const QString text = event->text();
  // Keys the state refuses, and texts that are not one character long, fall through to QDialog,
  // where Escape rejects and Enter presses the default button.
  if (text.size() == 1 && state_.HandleKey(text.front())) {
    ShowState();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormCalculator::ShowState() {
  const QStringList& tape = state_.Tape();
  // The tape grows or changes at its end: keep the lines that stay.
  while (history_->count() > tape.size()) delete history_->takeItem(history_->count() - 1);
  for (int i = 0; i < tape.size(); ++i) {
    if (i < history_->count()) {
      if (history_->item(i)->text() != tape[i]) history_->item(i)->setText(tape[i]);
    } else {
      history_->addItem(tape[i]);
    }
  }
  // Scrolls so the newest line stays in view once the tape is longer than five rows.
  history_->scrollToBottom();
  memory_->setText(state_.MemoryText());
}

bool ShowCalculator(QWidget* owner, double& amount, QChar firstKey) {
  // The dialog lives on the stack and is destroyed when the call returns.
  TFormCalculator calculator(owner);
  return calculator.Execute(amount, firstKey);
}
