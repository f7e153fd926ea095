#include "ui/editor/suggestion_searches.h"

#include <utility>

#include "ui/editor/history_threads.h"

TSuggestionSearches::TSuggestionSearches(THistoryStore& store, TThreadNoticeReceiver* owner)
    : store_(store), owner_(owner) {}

TSuggestionSearches::~TSuggestionSearches() { StopAll(); }

void TSuggestionSearches::StopNewest() {
  if (!threads_.empty()) threads_.back()->Terminate();
}

int TSuggestionSearches::Start(const QString& text, uint64_t categoryId,
                               std::shared_ptr<const TDirectorySnapshot> directories,
                               const TSectionTexts& texts) {
  StopNewest();
  ++counter_;
  threads_.push_back(std::make_unique<TSearchHistoryThread>(owner_, store_, std::move(directories),
                                                            texts, categoryId, counter_, text));
  return counter_;
}

std::optional<TSuggestions> TSuggestionSearches::Answer(int requestNumber) {
  // Only the request started last is answered: an older search that
  // answers after it (stopped, with what it found so far) must not replace
  // its menu, even once the newest one has been freed.
  std::optional<TSuggestions> lines;
  for (auto it = threads_.begin(); it != threads_.end(); ++it) {
    if ((*it)->RequestNumber() != requestNumber) continue;
    if (requestNumber == counter_) lines = (*it)->Suggestions();
    threads_.erase(it);  // waits for the body's end, which follows its answer
    break;
  }
  return lines;
}

void TSuggestionSearches::StopAll() {
  for (auto& thread : threads_) thread->Terminate();
  threads_.clear();
}
