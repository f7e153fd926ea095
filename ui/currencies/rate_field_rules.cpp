/*
 * Reads typed rates and formats shown ones for the exchange-rate field, picks the keys that open
 * the calculator, and tracks the dialog's own undo step. TOwnUndoStep keeps the number Opened
 * recorded; NeedsNewStep compares it with the database's current step.
 */
#include "ui/currencies/rate_field_rules.h"

#include <cmath>

#include "db/core/core_db.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"

namespace RateField {

std::optional<double> TypedRate(const QString& text, const Settings::TFormatSettings& settings) {
  const double value = ParseAmount(text, -1, settings);
  // The negated test also refuses NaN, which compares false; "0" and "-3" both give none.
  if (!std::isfinite(value) || !(value > 0.0)) return std::nullopt;
  return value;
}

std::optional<double> TypedRate(const QString& text) {
  return TypedRate(text, GetSettings().FormatSettings);
}

QString RateText(double rate) {
  return GetSettings().FormatFloat(rate, Settings::ffGeneral, 10, 10);
}

bool OpensCalculator(QChar key, int caretOrSelectionStart) {
  switch (key.unicode()) {
    case u'*':
    case u'+':
    case u'/':
    case u'=':
      return true;
    case u'-':
      // A minus at position 0 stays typed as a sign; at caret 3 it opens the calculator.
      return caretOrSelectionStart > 0;
    default:
      return false;
  }
}

}  // namespace RateField

bool TOwnUndoStep::NeedsNewStep(const dalvo::TCoreDB& db) const {
  // With no recorded step, or with the database moved on to another, a new step is needed.
  if (!number_ || db.CurrentUndoStep() != *number_) return true;
  const dalvo::TUndoHistoryItem* step = db.FindUndoStep(*number_);
  // A matching number still needs an existing step of edit kind.
  return step == nullptr || step->kind != dalvo::kUndoEdit;
}

void TOwnUndoStep::Opened(const dalvo::TCoreDB& db) { number_ = db.CurrentUndoStep(); }
