#pragma once

#include <QString>
#include <QStringView>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

#include "db/model/transaction_history.h"

// The auto-fill history that the description searches walk: earlier
// descriptions of transactions and of scheduled transactions (templates),
// in the history's order, each with the key the searches compare.
struct THistoryRecord {
  uint64_t entryId = 0;
  uint64_t categoryId = 0;
  int32_t icon = 0;
  QString description;  // as stored
  QString key;          // upper-cased, then trimmed of characters up to 32
};

// One finished load: never changed once built, shared by every search that
// reads it, freed with the last of them.
struct THistoryLists {
  std::vector<THistoryRecord> transactions;
  std::vector<THistoryRecord> templates;
  // Positions in transactions ordered by category, then by description
  // (trimmed, in the collation's order), then by position: the descriptions
  // used with a category, read without a sort at every search.
  std::vector<uint32_t> byCategory;

  // The lists of a load; null when stopped() answered true on the way.
  static std::shared_ptr<const THistoryLists> From(const dalvo::TTransactionHistoryList& history,
                                                   const dalvo::TTransactionHistoryList& templates,
                                                   const std::function<bool()>& stopped = {});
};

// The search key of a description: upper-cased, then every character with
// a code of 32 or less removed at both ends.
QString HistoryKey(const QString& text);
// A text without the characters of code 32 or less at both ends.
QString TrimControls(const QString& text);
QStringView TrimmedControls(QStringView text);

// The process-wide history: the lists of the last finished load and whether
// they are current. Every opening of an editor begins a load (which makes
// the lists unavailable until it publishes); searches wait for a load to
// publish. A load that a newer one overtook publishes nothing, so an older
// result never replaces a newer one. The lists are exchanged whole under a
// lock: a search keeps the lists it started with even while a load
// publishes new ones.
class THistoryStore {
 public:
  // The store of the process.
  static THistoryStore& Instance();

  // A new load begins: its generation; the lists wait for it.
  uint64_t BeginLoad();
  // The load of that generation finished; false, with nothing changed, when
  // a newer load began meanwhile.
  bool Publish(uint64_t generation, std::shared_ptr<const THistoryLists> lists);
  // The lists when loaded, else null.
  std::shared_ptr<const THistoryLists> Loaded() const;
  // Waits until a load has published or a stop is requested; the lists, or
  // null when stopped first.
  std::shared_ptr<const THistoryLists> WaitLoaded(std::stop_token stop) const;
  uint64_t Generation() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable_any published_;
  uint64_t generation_ = 0;
  bool loaded_ = false;
  std::shared_ptr<const THistoryLists> lists_;
};
