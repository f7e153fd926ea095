#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "services/format_settings.h"

// The pocket calculator behind the calculator dialog: the number being
// typed, the running result, the pending operation and the paper tape of
// lines whose last line is the number at hand. The memory value belongs to
// the process and outlives every calculator.
//
// What the tape shows is what the calculator returns: a result that is not a
// finite number becomes 0 at once, and a typed number takes no digit beyond
// its tenth significant one.
class TCalculatorState {
 public:
  // Pending operations.
  enum TOperation { kNone = 0, kDivide = 1, kMultiply = 2, kSubtract = 3, kAdd = 4 };
  // 0 an operator was chosen, 1 a number is being typed, 2 a result is shown.
  enum TState { kOperatorChosen = 0, kTyping = 1, kResultShown = 2 };

  // Numbers are shown and typed with the settings' decimal separator.
  explicit TCalculatorState(const Settings::TFormatSettings& formats);

  // Starts on an amount: the tape holds its one line and it is the running
  // result. An amount that is not finite counts as 0.
  void Open(double amount);

  // Keys. Operators and "=" act on the tape as a pocket calculator does; the
  // edits of the typed number (point, backspace, "CE") act while typing only.
  void Digit(int digit);
  void Point();
  void Operator(TOperation operation);
  void Evaluate();  // "="
  void PlusMinus();
  void Reciprocal();
  void Reset();       // "C"
  void ClearEntry();  // "CE"
  void Backspace();
  void MemoryClear();
  void MemoryRestore();
  void MemorySave();
  void MemoryAdd();

  // A typed character: the digits, "," and "." (the point), "+", "-", "*",
  // "/", "=" and backspace (8). False, with nothing done, for any other.
  bool HandleKey(QChar key);

  // The OK button: true when the dialog may close with the result; otherwise
  // it evaluates the pending operation so that the result shows first.
  bool Confirm();
  // What the dialog hands back on OK: the pending operation applied.
  double Result();

  const QStringList& Tape() const { return tape_; }
  // The memory as the memory label shows it: empty at opening and after
  // "MC" while the memory is 0.
  const QString& MemoryText() const { return memoryText_; }
  TState State() const { return state_; }
  TOperation PendingOperation() const { return operation_; }
  double Entry() const { return entry_; }
  double Accumulator() const { return accumulator_; }

  // The number as the tape shows it: at most ten significant digits, the
  // decimal separator of the settings, scientific notation for very large
  // and very small numbers, "0" for what is not a finite number.
  QString DisplayText(double value) const;

  // The process-wide memory, 0 when the program starts.
  static double Memory();
  static void SetMemory(double value);

 private:
  void StartNumber();  // to the typing state, with a fresh "0" line
  void ToResultShown();
  void ReplaceLastLine(const QString& text);
  void SetTyped(const QString& text);
  static double Finite(double value);

  Settings::TFormatSettings formats_;
  QChar separator_;
  QStringList tape_;
  QString memoryText_;
  // The number being typed as the user typed it (empty: nothing yet, shown
  // as "0"); the entry is its value.
  QString typed_;
  double entry_ = 0;
  double accumulator_ = 0;
  TOperation operation_ = kNone;
  TState state_ = kResultShown;
};
