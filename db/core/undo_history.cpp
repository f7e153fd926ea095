// The undo history: steps by number, the newest and at most 50 below it.
#include "db/core/core_db.h"
#include "db/core/id_generator.h"

namespace dalvo {

namespace {

// Steps kept below a new step.
constexpr uint32_t kStepsBelowNewest = 50;

}  // namespace

void TCoreDB::NewUndoStep(uint32_t kind) {
  auto current = undoHistory.find(currentUndoStep);
  if (current != undoHistory.end() && current->second.IsEmpty()) {
    undoHistory.erase(current);
    --currentUndoStep;
  }
  undoHistory.erase(currentUndoStep - kStepsBelowNewest);
  // A new step ends the redo steps.
  for (uint32_t n = currentUndoStep + 1; undoHistory.erase(n) != 0; ++n) {
  }
  ++currentUndoStep;
  TUndoHistoryItem& step = undoHistory[currentUndoStep];
  step = TUndoHistoryItem{};
  step.kind = kind;
}

void TCoreDB::Undo() {
  auto step = undoHistory.find(currentUndoStep);
  if (step == undoHistory.end()) return;
  const uint32_t kind = step->second.kind;
  const bool fromOtherCopy = step->second.fromOtherCopy;
  TakeBackCurrentStep();
  AfterHistoryMove(kind, fromOtherCopy);
}

void TCoreDB::TakeBackCurrentStep() {
  auto found = undoHistory.find(currentUndoStep);
  if (found == undoHistory.end()) return;
  // The step is emptied and receives what takes this undo back, so Redo is
  // the same replay.
  TUndoHistoryItem done = std::move(found->second);
  found->second = TUndoHistoryItem{};
  found->second.kind = done.kind;
  found->second.fromOtherCopy = done.fromOtherCopy;
  // Putting back what a merge replaced keeps the stamps the copies had, and
  // removes without deletion records. Undoing this copy's own change (an
  // import of a statement file too) gives what it puts back a fresh stamp
  // above the one it displaces and leaves deletion records for what it
  // removes, so the next merging save cannot bring the undone version back
  // from the file on disk.
  const bool isImport = done.fromOtherCopy;

  // Saved versions go back newest first, so a thing changed twice in one
  // step ends at the version from before the step; then what the step
  // created goes, which also removes a thing created and changed in it.
  for (auto it = done.savedTexts.rbegin(); it != done.savedTexts.rend(); ++it) {
    TUndoHistoryItem::TUndoString& saved = *it;
    MarkText(saved.id);
    if (TPoolText* pooled = textPool.Find(saved.id)) {
      TPoolText& current = *pooled;
      uint64_t stamp = isImport ? saved.stamp : RaisedStamp(current.stamp, TimeStamp());
      CurrentStep().savedTexts.push_back({saved.id, current.stamp, std::move(current.text)});
      current = TPoolText{stamp, std::move(saved.text)};
    } else {
      uint64_t stamp = isImport ? saved.stamp : StampAboveDeletion(saved.id);
      textPool.TryEmplace(saved.id, TPoolText{stamp, std::move(saved.text)});
      CurrentStep().createdTexts.push_back(saved.id);
      if (deletedEntries.erase(saved.id) != 0) MarkDeletion(saved.id);
    }
  }

  for (auto it = done.savedEntries.rbegin(); it != done.savedEntries.rend(); ++it) {
    TEntryPtr& saved = *it;
    uint8_t tableIndex = saved->GetTableIndex();
    TEntryTable* table = TableAt(tableIndex);
    if (!table) {
      CurrentStep().savedEntries.push_back(std::move(saved));
      continue;
    }
    uint64_t id = saved->header.id;
    auto stored = table->find(id);
    if (stored != table->end()) {
      if (!isImport) saved->header.stamp = RaisedStamp(stored->second->header.stamp, TimeStamp());
      Unindexed(*stored->second);
      Indexed(*saved);
      CurrentStep().savedEntries.push_back(std::move(stored->second));
      stored->second = std::move(saved);
    } else {
      if (!isImport) saved->header.stamp = StampAboveDeletion(id);
      Indexed(*saved);
      table->emplace(id, std::move(saved));
      CurrentStep().addedEntries.push_back({tableIndex, id});
      if (deletedEntries.erase(id) != 0) MarkDeletion(id);
    }
  }
  undoingImport_ = isImport;
  for (const TUndoHistoryItem::TAddedEntry& added : done.addedEntries) {
    DeleteEntry(added.tableIndex, added.id, !isImport);
  }
  for (uint64_t textId : done.createdTexts) ReleaseText(textId, !isImport);
  undoingImport_ = false;
  --currentUndoStep;
}

void TCoreDB::Redo() {
  if (undoHistory.count(currentUndoStep + 1) == 0) return;
  ++currentUndoStep;
  const uint32_t kind = undoHistory[currentUndoStep].kind;
  const bool fromOtherCopy = undoHistory[currentUndoStep].fromOtherCopy;
  TakeBackCurrentStep();
  ++currentUndoStep;
  AfterHistoryMove(kind, fromOtherCopy);
}

void TCoreDB::DiscardUndoStep() {
  if (undoHistory.erase(currentUndoStep) != 0) --currentUndoStep;
}

uint32_t TCoreDB::CanUndo() {
  for (;;) {
    auto step = undoHistory.find(currentUndoStep);
    if (step == undoHistory.end()) return kUndoNone;
    if (!step->second.IsEmpty()) return step->second.kind;
    undoHistory.erase(step);
    --currentUndoStep;
  }
}

uint32_t TCoreDB::CanRedo() const {
  auto step = undoHistory.find(currentUndoStep + 1);
  return step == undoHistory.end() ? kUndoNone : step->second.kind;
}

}  // namespace dalvo
