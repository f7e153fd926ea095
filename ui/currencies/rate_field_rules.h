#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

#include "services/format_settings.h"

namespace dalvo {
class TCoreDB;
}

// The rules of the rate field of the exchange-rate dialog.
namespace RateField {

// The rate a typed text stands for: a finite number above 0, read leniently
// with the user's separators; none for anything else (an empty text, a typo,
// zero, a negative number), which stores nothing.
std::optional<double> TypedRate(const QString& text, const Settings::TFormatSettings& settings);
std::optional<double> TypedRate(const QString& text);

// A rate as the field shows it: at most 10 significant digits in the user's
// number format.
QString RateText(double rate);

// Whether a key typed into the field opens the calculator (and is then
// dropped): "*", "+", "/", "=", and "-" unless the caret (or the start of the
// selection) stands at the very start, where "-" is typed as usual.
bool OpensCalculator(QChar key, int caretOrSelectionStart);

}  // namespace RateField

// Which undo step the dialog's typed rates go into. The dialog opens a step of
// its own at the first typed change, and a new one whenever the current step
// is no longer its own: after a download, a merging save, or anything else
// that opened steps meanwhile. So an Undo after typing never takes back more
// than the dialog did, nor does the dialog's typing ride on another step.
class TOwnUndoStep {
 public:
  bool NeedsNewStep(const dalvo::TCoreDB& db) const;
  // The step just opened is the dialog's own.
  void Opened(const dalvo::TCoreDB& db);
  // Something else may have opened steps: the next change opens a new one.
  void Forget() { number_.reset(); }

 private:
  std::optional<uint32_t> number_;
};
