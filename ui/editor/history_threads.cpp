/*
 * Runs one history load and each description search on its own std::jthread, with the shared
 * THistoryStore between them. A load builds history and template lists from its snapshot, checks
 * for a stop request between steps, and hands the result to the store under its generation; it
 * posts kHistoryLoaded only when the store accepts it. A search blocks in the store until lists
 * are loaded or it is stopped, searches them together with its directory snapshot, and then posts
 * kSuggestionsReady carrying its request number. Both destructors request a stop and then join, so
 * the references and pointers the body uses stay valid until it ends.
 */
#include "ui/editor/history_threads.h"

#include <utility>

#include "db/model/history_builder.h"

THistoryLoadThread::THistoryLoadThread(TThreadNoticeReceiver* owner, THistoryStore& store,
                                       uint64_t generation,
                                       std::unique_ptr<THistorySnapshot> snapshot)
    : owner_(owner),
      store_(store),
      generation_(generation),
      snapshot_(std::move(snapshot)),
      thread_([this](std::stop_token stop) { Execute(std::move(stop)); }) {}

THistoryLoadThread::~THistoryLoadThread() {
  // The stop request comes before the join so that the body's stopped() checks end it early
  // instead of letting a whole load run first.
  thread_.request_stop();
  Wait();
}

void THistoryLoadThread::Wait() {
  // Wait and the destructor may both reach this, so the joinable check makes a second call do
  // nothing.
  if (thread_.joinable()) thread_.join();
}

void THistoryLoadThread::Execute(std::stop_token stop) {
  // Nothing leaves the body: a load that fails publishes nothing, and the
  // searches keep waiting until a later load or their owner stops them.
  try {
    // A load without a snapshot ends at once and posts nothing.
    if (!snapshot_) return;
    auto stopped = [&stop] { return stop.stop_requested(); };
    const TSnapshotHistoryLookup lookup(*snapshot_, stopped);
    const dalvo::TTransactionHistoryBuilder builder(lookup, dalvo::THistoryRequest{});
    dalvo::TTransactionHistoryList history;
    dalvo::TTransactionHistoryList templates;
    // The transactions are moved out of the snapshot, while the schedules are only read; the
    // snapshot is released once both lists are built.
    builder.BuildHistory(std::move(snapshot_->transactions), history);
    if (stopped()) return;
    builder.BuildTemplates(snapshot_->schedules, templates);
    snapshot_.reset();
    if (stopped()) return;
    std::shared_ptr<const THistoryLists> lists = THistoryLists::From(history, templates, stopped);
    if (!lists || stopped()) return;
    // A publish the store refuses is not announced, so the owner hears of each accepted generation
    // only.
    if (store_.Publish(generation_, std::move(lists)))
      PostFromThread(owner_, EditorNotices::kHistoryLoaded);
  } catch (...) {
  }
}

TSearchHistoryThread::TSearchHistoryThread(TThreadNoticeReceiver* owner, THistoryStore& store,
                                           std::shared_ptr<const TDirectorySnapshot> directories,
                                           TSectionTexts texts, uint64_t categoryId,
                                           int requestNumber, const QString& typed)
    : owner_(owner),
      store_(store),
      directories_(std::move(directories)),
      texts_(std::move(texts)),
      categoryId_(categoryId),
      requestNumber_(requestNumber),
      searchText_(HistoryKey(typed)),
      thread_([this](std::stop_token stop) { Execute(std::move(stop)); }) {}

TSearchHistoryThread::~TSearchHistoryThread() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

const TSuggestions& TSearchHistoryThread::Suggestions() {
  // Joining first guarantees the body no longer writes suggestions_ while the caller reads it.
  if (thread_.joinable()) thread_.join();
  return suggestions_;
}

void TSearchHistoryThread::Execute(std::stop_token stop) {
  try {
    // Starting empty means any failure before the search finishes leaves an empty answer, or a
    // partial one.
    suggestions_.clear();
    std::shared_ptr<const THistoryLists> lists = store_.WaitLoaded(stop);
    // When the store returns no lists, or no directory snapshot was given, the answer stays empty
    // but is still posted.
    if (lists && directories_) {
      suggestions_ = SearchHistory(*lists, *directories_, texts_, searchText_, categoryId_,
                                   [&stop] { return stop.stop_requested(); });
    }
  } catch (...) {
    // What was found before the failure is the answer.
  }
  // The answer is posted whatever happened, as the last step.
  try {
    // The request number travels in lParam, which the owner uses to match this answer to its
    // search.
    PostFromThread(owner_, EditorNotices::kSuggestionsReady, 0, requestNumber_);
  } catch (...) {
  }
}
