#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/core/core_db.h"
#include "db/model/history_builder.h"

namespace dalvo {
class TDalvoDB;
}

// What the history loader reads instead of the database: copies taken in
// the user-interface thread, never changed afterwards, so the loader's
// thread can read them while the database changes (an edit, an autosave's
// merge, an undo).

// A directory item as the snapshot keeps it.
struct TSnapshotCategory {
  uint64_t parentId = 0;
  uint32_t icon = 0;
  uint32_t position = 0;  // the logged-in user's tree position
  std::u16string name;
};

struct THistorySnapshot {
  // Transactions and scheduled transactions with a description, ascending
  // id. A candidate's descriptionTextId is the number of its text in the
  // snapshot (1 for the first), not the database's text id.
  std::vector<dalvo::THistoryCandidate> transactions;
  std::vector<dalvo::THistoryCandidate> schedules;
  // The directory items the logged-in user sees, by id.
  std::unordered_map<uint64_t, TSnapshotCategory> categories;

  // The descriptions, one after another in blocks that never move once
  // made: one buffer that doubled would copy every text within one slice of
  // the load, many slices' time on a large file. Text n lies at
  // textPlaces[n - 1].
  struct TTextPlace {
    uint32_t block;
    uint32_t begin;
    uint32_t length;
  };
  std::vector<std::u16string> textBlocks;
  std::vector<TTextPlace> textPlaces;

  // Appends a text; its number.
  uint64_t AddText(std::u16string_view text);
  std::u16string Text(uint64_t number) const;
};

// Answers the history builder's lookups from a snapshot. Once stopped (the
// loader was cancelled) it answers as if every text were empty, so the
// builder passes over what remains at once.
class TSnapshotHistoryLookup : public dalvo::IHistoryLookup {
 public:
  TSnapshotHistoryLookup(const THistorySnapshot& snapshot, std::function<bool()> stopped)
      : snapshot_(snapshot), stopped_(std::move(stopped)) {}

  std::u16string TextOf(uint64_t textId) const override;
  bool IsCategoryWithin(uint64_t ancestorId, uint64_t categoryId) const override;
  bool DescribeCategory(uint64_t categoryId, dalvo::TransactionHistory& record) const override;

 private:
  const THistorySnapshot& snapshot_;
  std::function<bool()> stopped_;
};

// Takes a history snapshot in slices, so that a database of a million
// transactions never holds the user-interface thread for long. Each Step
// copies as many transactions as its time allows; a change of the
// transaction table or of the logged-in user between two steps starts the
// copy again, so the snapshot always stands for one state of the table.
// The small rest (schedules, directory items) is copied in the last step.
class THistorySnapshotter {
 public:
  explicit THistorySnapshotter(dalvo::TDalvoDB& db);

  // True once the snapshot is complete.
  bool Step(std::chrono::steady_clock::duration budget);
  bool Done() const { return done_; }
  // The complete snapshot (null before); the snapshotter lets go of it.
  std::unique_ptr<THistorySnapshot> Take();
  // How often the copy started again.
  int Restarts() const { return restarts_; }

 private:
  void Restart();
  void Finish();

  dalvo::TDalvoDB& db_;
  uint64_t version_ = 0;
  uint64_t user_ = 0;
  dalvo::TEntryTable::const_iterator next_;
  std::unique_ptr<THistorySnapshot> snapshot_;
  bool done_ = false;
  int restarts_ = -1;
};
