#pragma once

#include <QChar>
#include <QDialog>

#include "ui/common/calculator_state.h"

class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;

// The calculator dialog: a pocket calculator with a paper tape over
// TCalculatorState. Keys typed anywhere in the dialog work as its buttons;
// Enter presses OK, which first shows the result of a pending operation and
// closes at the second press. The memory outlives the dialog.
//
// Amount fields open it through ShowCalculator: from the button at their
// right with first key 0, or when the user types "*", "+", "/", "=" (or "-"
// with the caret past the start) with that key, which the field swallows;
// on true they write the amount back formatted.
class TFormCalculator : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCalculator(QWidget* owner);

  // Fills the dialog with the amount and types the first key (a null
  // character for none), without running it.
  void Start(double amount, QChar firstKey);
  // Start, then runs the dialog modally; on OK the amount becomes the
  // result and the answer is true. Cancel and Escape leave it unchanged.
  bool Execute(double& amount, QChar firstKey);

  // The result the dialog hands back (the pending operation applied).
  double Result() { return state_.Result(); }
  const TCalculatorState& State() const { return state_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* AddKey(const QString& name, const QString& caption, int row, int column,
                      int rowSpan = 1);
  void Act(void (TCalculatorState::*key)());
  void OkClicked();
  void ShowState();

  TCalculatorState state_;
  QGridLayout* keys_;
  QListWidget* history_;
  QLabel* memory_;
};

// Opens the calculator for an amount; true with the result in the amount on
// OK, false with it unchanged otherwise.
bool ShowCalculator(QWidget* owner, double& amount, QChar firstKey = QChar());
