#pragma once

#include <cstdint>

#include "ui/common/posted_notice.h"

// The notices inside the transaction editor: its frames report to the
// dialog, the history threads to the frame that started them. Both
// parameters are 0 unless said otherwise.
namespace EditorNotices {
// The basic frame's amount (or tax) changed.
constexpr uint32_t kAmountChanged = kWmUser + 1;
// The currency frame recomputed the amount in the account's currency.
constexpr uint32_t kCurrencyAmountChanged = kWmUser + 2;
// An account (or the kind) changed in the basic frame; a loan was shown.
constexpr uint32_t kAccountChanged = kWmUser + 3;
// A frame's content or needed size changed: lay the dialog out again.
constexpr uint32_t kLayout = Notices::kRebuild;
// A transaction or template suggestion was chosen: fill the dialog from it.
constexpr uint32_t kFillFromSuggestion = kWmUser + 19;
// A directory suggestion was chosen: put it into the classification.
constexpr uint32_t kDirectorySuggestion = kWmUser + 20;
// The history lists are ready (nothing to do: searches wait for them).
constexpr uint32_t kHistoryLoaded = kWmUser + 21;
// A search answered; lParam is its request number.
constexpr uint32_t kSuggestionsReady = kWmUser + 22;
}  // namespace EditorNotices
