#pragma once

#include <QString>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

#include "ui/editor/history_lists.h"
#include "ui/editor/history_search.h"
#include "ui/editor/thread_notice.h"

class TSearchHistoryThread;

// The description searches of one editor. Each change of the description
// starts one, after asking the newest to stop (it still answers); every
// search answers once, by a kSuggestionsReady notice to the owner, and only
// the answer of the newest search counts. Deleting this object stops every
// search and waits for it, so no answer outlives its owner.
class TSuggestionSearches {
 public:
  TSuggestionSearches(THistoryStore& store, TThreadNoticeReceiver* owner);
  ~TSuggestionSearches();
  TSuggestionSearches(const TSuggestionSearches&) = delete;
  TSuggestionSearches& operator=(const TSuggestionSearches&) = delete;

  // Asks the newest search to stop.
  void StopNewest();
  // Starts a search for a text with the category of the description mode;
  // its request number (one above the last).
  int Start(const QString& text, uint64_t categoryId,
            std::shared_ptr<const TDirectorySnapshot> directories, const TSectionTexts& texts);
  // The answer of a request: its lines when it is the newest search's, none
  // otherwise. The answering search is freed either way; an answer of a
  // search that is not listed is ignored.
  std::optional<TSuggestions> Answer(int requestNumber);
  // Stops every search and waits for it.
  void StopAll();

  size_t Count() const { return threads_.size(); }
  int LastRequest() const { return counter_; }

 private:
  THistoryStore& store_;
  TThreadNoticeReceiver* owner_;
  std::list<std::unique_ptr<TSearchHistoryThread>> threads_;  // oldest first
  int counter_ = 0;
};
