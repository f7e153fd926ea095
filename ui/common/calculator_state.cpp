/*
 * Runs a pocket calculator as a machine with three states: operator chosen, typing and result
 * shown. Keys change the typed text, the entry parsed from it, the accumulator and the pending
 * operation, and they append or replace tape lines. Evaluate folds the pending operation into the
 * accumulator and is called from Operator, Confirm and Result, so a chain works left to right. The
 * memory is one file-level value shared by every instance.
 */
#include "ui/common/calculator_state.h"

#include <cmath>

#include "services/float_text.h"
#include "services/number_text.h"

namespace {

// Shared by all calculators and kept between dialogs; Open only reads it into the label.
double processMemory = 0;

constexpr int kSignificantDigits = 10;

// The digits that count toward the precision: those after leading zeros.
int SignificantDigits(const QString& text) {
  // Signs and separators are skipped, and zeros count once a nonzero digit has passed: "-0,0120"
  // gives 3.
  int count = 0;
  bool leading = true;
  for (QChar c : text) {
    if (!c.isDigit()) continue;
    if (leading && c == u'0') continue;
    leading = false;
    ++count;
  }
  return count;
}

}  // namespace

TCalculatorState::TCalculatorState(const Settings::TFormatSettings& formats)
    : formats_(formats), separator_(formats.DecimalSeparator) {
  // Without grouping, the displayed text can be typed back, because SetTyped swaps only the
  // decimal separator before parsing.
  formats_.ThousandSeparator = QChar();
  tape_ << QStringLiteral("0");
}

double TCalculatorState::Memory() { return processMemory; }

void TCalculatorState::SetMemory(double value) { processMemory = Finite(value); }

double TCalculatorState::Finite(double value) { return std::isfinite(value) ? value : 0; }

QString TCalculatorState::DisplayText(double value) const {
  if (!std::isfinite(value)) return QStringLiteral("0");
  return Settings::FloatToText(value, Settings::ffGeneral, kSignificantDigits, 0, formats_);
}

void TCalculatorState::Open(double amount) {
  accumulator_ = Finite(amount);
  entry_ = 0;
  typed_.clear();
  operation_ = kNone;
  state_ = kResultShown;
  tape_ = QStringList{DisplayText(accumulator_)};
  memoryText_ = processMemory == 0 ? QString() : DisplayText(processMemory);
}

void TCalculatorState::ReplaceLastLine(const QString& text) {
  if (!tape_.isEmpty()) tape_.last() = text;
}

void TCalculatorState::SetTyped(const QString& text) {
  typed_ = text;
  QString plain = text;
  // "12," becomes "12". An empty text or a lone minus reads as 0, as does any text that
  // ReadNumberText rejects.
  plain.replace(separator_, u'.');
  if (plain.endsWith(u'.')) plain.chop(1);
  entry_ = plain.isEmpty() || plain == u'-' ? 0 : ReadNumberText(plain).value_or(0);
  ReplaceLastLine(text.isEmpty() ? QStringLiteral("0") : text);
}

void TCalculatorState::StartNumber() {
  if (state_ == kTyping) return;
  // After a result, a new number starts a fresh tape; after an operator, the tape keeps its
  // earlier lines.
  if (state_ == kResultShown) tape_.clear();
  entry_ = 0;
  typed_.clear();
  tape_ << QStringLiteral("0");
  state_ = kTyping;
}

void TCalculatorState::ToResultShown() { state_ = kResultShown; }

void TCalculatorState::Digit(int digit) {
  if (digit < 0 || digit > 9) return;
  StartNumber();
  // A number shown in scientific notation (a recalled memory, a reciprocal)
  // takes no more digits; neither does one with all its digits.
  if (typed_.contains(u'E') || SignificantDigits(typed_) >= kSignificantDigits) return;
  QString text = typed_;
  // Leading zeros of the whole part are not kept.
  if (text == u'0' || text == QStringLiteral("-0")) text.chop(1);
  text += QChar(u'0' + digit);
  SetTyped(text);
}

void TCalculatorState::Point() {
  StartNumber();
  if (typed_.contains(separator_) || typed_.contains(u'E')) return;
  QString text = typed_;
  // A lone minus becomes "-0" followed by the separator.
  if (text.isEmpty() || text == u'-') text += u'0';
  SetTyped(text + separator_);
}

void TCalculatorState::Operator(TOperation operation) {
  static const QString kTexts[] = {QString(), QStringLiteral("/"), QStringLiteral("*"),
                                   QStringLiteral("-"), QStringLiteral("+")};
  // kNone and out-of-range values are ignored, since kTexts is indexed by the enum value.
  if (operation < kDivide || operation > kAdd) return;
  // A second operator in a row only replaces the last tape line. Otherwise the pending operation
  // is evaluated first, so 2 + 3 * puts 5 in the accumulator before the "*" line.
  if (state_ != kOperatorChosen) {
    Evaluate();
    state_ = kOperatorChosen;
    tape_ << kTexts[operation];
  } else {
    ReplaceLastLine(kTexts[operation]);
  }
  operation_ = operation;
}

void TCalculatorState::Evaluate() {
  // Operator also reaches here from the result state, and this return leaves the accumulator as
  // the left operand.
  if (state_ == kResultShown) return;
  if (state_ == kOperatorChosen) {
    // An operator without a second operand takes the result again: 5 + = 10.
    entry_ = accumulator_;
    typed_.clear();
    tape_ << DisplayText(entry_);
    state_ = kTyping;
  }
  switch (operation_) {
    case kNone:
      // With nothing pending, the typed number becomes the accumulator and no "=" line is added.
      accumulator_ = entry_;
      return;
    case kDivide:
      // Division by zero gives 0 rather than an infinity.
      accumulator_ = std::fabs(entry_) > 0 ? accumulator_ / entry_ : 0;
      break;
    case kMultiply:
      accumulator_ = entry_ * accumulator_;
      break;
    case kSubtract:
      accumulator_ = accumulator_ - entry_;
      break;
    case kAdd:
      accumulator_ = entry_ + accumulator_;
      break;
  }
  accumulator_ = Finite(accumulator_);
  entry_ = 0;
  typed_.clear();
  tape_ << QStringLiteral("=") << DisplayText(accumulator_);
  ToResultShown();
  operation_ = kNone;
}

void TCalculatorState::PlusMinus() {
  if (state_ == kTyping) {
    if (typed_.isEmpty()) return;
    SetTyped(typed_.startsWith(u'-') ? typed_.mid(1) : u'-' + typed_);
  } else if (state_ == kResultShown) {
    accumulator_ = -accumulator_;
    ReplaceLastLine(DisplayText(accumulator_));
  }
}

void TCalculatorState::Reciprocal() {
  // Zero is skipped so that no infinity arises. entry_ is set after SetTyped so it keeps the
  // unrounded value, not the ten-digit text.
  if (state_ == kTyping && entry_ != 0) {
    const double value = Finite(1 / entry_);
    SetTyped(DisplayText(value));
    entry_ = value;
  } else if (state_ == kResultShown && accumulator_ != 0) {
    accumulator_ = Finite(1 / accumulator_);
    ReplaceLastLine(DisplayText(accumulator_));
  }
}

void TCalculatorState::Reset() {
  entry_ = 0;
  accumulator_ = 0;
  typed_.clear();
  state_ = kResultShown;
  operation_ = kNone;
  tape_ = QStringList{QStringLiteral("0")};
}

void TCalculatorState::ClearEntry() {
  if (state_ != kTyping) return;
  SetTyped(QString());
}

void TCalculatorState::Backspace() {
  if (state_ != kTyping) return;
  QString text = typed_;
  if (text.contains(u'E')) {
    text.clear();
  } else if (!text.isEmpty()) {
    text.chop(1);
  }
  if (text == u'-') text.clear();
  SetTyped(text);
}

void TCalculatorState::MemoryClear() {
  processMemory = 0;
  memoryText_.clear();
}

void TCalculatorState::MemoryRestore() {
  StartNumber();
  const double value = processMemory;
  // A zero memory shows as an empty typed number, displayed as "0". entry_ again keeps the full
  // value.
  SetTyped(value == 0 ? QString() : DisplayText(value));
  entry_ = value;
}

void TCalculatorState::MemorySave() {
  // In the operator state neither condition holds, so only the label is refreshed.
  if (state_ == kTyping) processMemory = entry_;
  if (state_ == kResultShown) processMemory = accumulator_;
  memoryText_ = DisplayText(processMemory);
}

void TCalculatorState::MemoryAdd() {
  if (state_ == kTyping) processMemory = Finite(processMemory + entry_);
  if (state_ == kResultShown) processMemory = Finite(processMemory + accumulator_);
  memoryText_ = DisplayText(processMemory);
}

bool TCalculatorState::HandleKey(QChar key) {
  const char16_t c = key.unicode();
  if (c >= u'0' && c <= u'9') {
    Digit(c - u'0');
  } else if (c == 8) {
    Backspace();
  } else if (c == u',' || c == u'.') {
    Point();
  } else if (c == u'*') {
    Operator(kMultiply);
  } else if (c == u'+') {
    Operator(kAdd);
  } else if (c == u'-') {
    Operator(kSubtract);
  } else if (c == u'/') {
    Operator(kDivide);
  } else if (c == u'=') {
    Evaluate();
  } else {
    return false;
  }
  return true;
}

bool TCalculatorState::Confirm() {
  // Closes at once when nothing is pending. Otherwise it evaluates and returns false, so the
  // result is seen before a second OK.
  if (state_ == kResultShown || (state_ == kTyping && operation_ == kNone)) return true;
  Evaluate();
  return false;
}

double TCalculatorState::Result() {
  // Applies any pending operation before reading the accumulator.
  Evaluate();
  return accumulator_;
}
