// The text pool: texts by id with their own change stamps.
#include "db/core/text_pool.h"

#include <algorithm>

#include "db/core/core_db.h"
#include "db/core/id_generator.h"

namespace dalvo {

std::vector<const TTextPool::TSlot*> InIdOrder(const TTextPool& pool) {
  // Sorted by ids held beside the pointers: a comparison that followed the
  // pointers would miss the cache on nearly every step.
  std::vector<std::pair<uint64_t, const TTextPool::TSlot*>> keyed;
  keyed.reserve(pool.Size());
  for (const TTextPool::TSlot& slot : pool) keyed.emplace_back(slot.id, &slot);
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const TTextPool::TSlot*> texts;
  texts.reserve(keyed.size());
  for (const auto& [id, slot] : keyed) texts.push_back(slot);
  return texts;
}

// An empty text releases the stored one and returns 0. An unchanged text keeps its id and stamp
// and leaves no undo record. An id absent from the pool, 0 included, yields a fresh id, which the
// caller must keep.
uint64_t TCoreDB::StoreText(uint64_t textId, const std::u16string& text) {
  if (text.empty()) {
    ReleaseText(textId, true);
    return 0;
  }
  if (TPoolText* stored = textPool.Find(textId)) {
    if (std::u16string_view(stored->text) == text) return textId;
    // The old version is copied into the undo step before being overwritten, so Undo can put it
    // back.
    CurrentStep().savedTexts.push_back({textId, stored->stamp, stored->text});
    stored->stamp = RaisedStamp(stored->stamp, TimeStamp());
    stored->text = text;
    MarkText(textId);
    return textId;
  }
  uint64_t freshId = NewId();
  textPool.TryEmplace(freshId, TPoolText{TimeStamp(), TPooledString(text)});
  CurrentStep().createdTexts.push_back(freshId);
  MarkText(freshId);
  return freshId;
}

// A missing id clears text and returns false.
bool TCoreDB::GetText(uint64_t textId, std::u16string& text) const {
  const TPoolText* pooled = textPool.Find(textId);
  if (!pooled) {
    text.clear();
    return false;
  }
  text = pooled->text;
  return true;
}

bool TCoreDB::ReleaseText(uint64_t textId, bool recordDeletion) {
  TPoolText* pooled = textPool.Find(textId);
  if (!pooled) return false;
  // The characters move into the undo step before the slot is erased.
  CurrentStep().savedTexts.push_back({textId, pooled->stamp, std::move(pooled->text)});
  textPool.Erase(textId);
  MarkText(textId);
  // While a merge step is taken back, no deletion record is left.
  if (recordDeletion && !undoingImport_) {
    THeader released;
    released.id = textId;
    released.typeCode = kTypeText;
    RecordDeletion(released);
  }
  return true;
}

}  // namespace dalvo
