#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "ui/editor/history_search.h"

// The items of the suggestion menu under the description field, built from
// a search's answer: one item per line, headers and separators disabled,
// and, unless all are asked for, no more than 16 selectable items followed
// by a "..." item that asks for all of them.
struct TSuggestionMenuLine {
  enum TAction { kNone, kFill, kDirectory, kDescription, kShowAll };

  QString objectName;  // "QExpence_<n>", "QExpence_More"
  QString caption;
  int tag = -1;  // the item number; -1 for "..."
  int32_t image = 0;
  bool enabled = true;
  bool separator = false;
  TAction action = kNone;
};

struct TSuggestionMenu {
  std::vector<TSuggestionMenuLine> lines;
  // Item number to the id of its suggestion.
  std::map<int, uint64_t> ids;

  static constexpr int kShownWithoutAll = 16;

  static TSuggestionMenu Build(const TSuggestions& suggestions, bool showAll);
};
