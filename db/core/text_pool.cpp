// The text pool: texts by id with their own change stamps.
#include "db/core/text_pool.h"

#include "db/core/core_db.h"
#include "db/core/id_generator.h"

namespace dalvo {

uint64_t TCoreDB::StoreText(uint64_t textId, const std::u16string& text) {
  if (text.empty()) {
    ReleaseText(textId, true);
    return 0;
  }
  auto it = textPool.find(textId);
  if (it != textPool.end()) {
    TPoolText& stored = it->second;
    if (stored.text == text) return textId;
    CurrentStep().savedTexts.push_back({textId, stored.stamp, stored.text});
    stored.stamp = RaisedStamp(stored.stamp, TimeStamp());
    stored.text = text;
    return textId;
  }
  uint64_t freshId = NewId();
  textPool.emplace(freshId, TPoolText{TimeStamp(), text});
  CurrentStep().createdTexts.push_back(freshId);
  return freshId;
}

bool TCoreDB::GetText(uint64_t textId, std::u16string& text) const {
  text.clear();
  auto it = textPool.find(textId);
  if (textId == 0 || it == textPool.end()) return false;
  text = it->second.text;
  return true;
}

bool TCoreDB::ReleaseText(uint64_t textId, bool recordDeletion) {
  auto it = textPool.find(textId);
  if (textId == 0 || it == textPool.end()) return false;
  CurrentStep().savedTexts.push_back({textId, it->second.stamp, std::move(it->second.text)});
  textPool.erase(it);
  if (recordDeletion && !undoingImport_) {
    THeader released;
    released.id = textId;
    released.typeCode = kTypeText;
    RecordDeletion(released);
  }
  return true;
}

}  // namespace dalvo
