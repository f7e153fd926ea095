#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <thread>

#include "ui/editor/editor_notices.h"
#include "ui/editor/history_lists.h"
#include "ui/editor/history_search.h"
#include "ui/editor/history_snapshot.h"
#include "ui/editor/thread_notice.h"

// Builds the process-wide history lists from a snapshot on a thread of its
// own and publishes them in the store under its generation, unless a newer
// load began meanwhile; then posts kHistoryLoaded to its owner. It reads
// nothing but its snapshot. Deleting it asks it to stop and waits for it; a
// stopped load publishes nothing.
class THistoryLoadThread {
 public:
  THistoryLoadThread(TThreadNoticeReceiver* owner, THistoryStore& store, uint64_t generation,
                     std::unique_ptr<THistorySnapshot> snapshot);
  ~THistoryLoadThread();
  THistoryLoadThread(const THistoryLoadThread&) = delete;
  THistoryLoadThread& operator=(const THistoryLoadThread&) = delete;

  void Terminate() { thread_.request_stop(); }
  // Waits for the body to end.
  void Wait();
  uint64_t Generation() const { return generation_; }

 private:
  void Execute(std::stop_token stop);

  TThreadNoticeReceiver* owner_;
  THistoryStore& store_;
  uint64_t generation_;
  std::unique_ptr<THistorySnapshot> snapshot_;
  std::jthread thread_;  // last: starts once everything above is set
};

// One description search (see SearchHistory) on a thread of its own. It
// waits until the store holds loaded lists or it is asked to stop, searches
// the lists it found and the directory snapshot it was given, and always
// ends by posting kSuggestionsReady with its request number to its owner.
// The owner reads Suggestions() only after that notice; it waits for the
// body's end (which follows the posting at once) before it hands them out.
class TSearchHistoryThread {
 public:
  TSearchHistoryThread(TThreadNoticeReceiver* owner, THistoryStore& store,
                       std::shared_ptr<const TDirectorySnapshot> directories, TSectionTexts texts,
                       uint64_t categoryId, int requestNumber, const QString& typed);
  ~TSearchHistoryThread();
  TSearchHistoryThread(const TSearchHistoryThread&) = delete;
  TSearchHistoryThread& operator=(const TSearchHistoryThread&) = delete;

  void Terminate() { thread_.request_stop(); }
  int RequestNumber() const { return requestNumber_; }
  const QString& SearchText() const { return searchText_; }
  // The answer; waits for the body's end first.
  const TSuggestions& Suggestions();

 private:
  void Execute(std::stop_token stop);

  TThreadNoticeReceiver* owner_;
  THistoryStore& store_;
  std::shared_ptr<const TDirectorySnapshot> directories_;
  TSectionTexts texts_;
  uint64_t categoryId_;
  int requestNumber_;
  QString searchText_;
  TSuggestions suggestions_;
  std::jthread thread_;  // last: starts once everything above is set
};
