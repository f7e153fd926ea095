// Storing copies of new transactions, events and their scheduled forms.
#include <memory>
#include <string>

#include "db/model/dalvo_db.h"

namespace dalvo {

namespace {

// Makes a text the entry's own: a text named by id but not carried (a copy
// taken without its texts) is copied from the pool, and the id is dropped so
// that storing files the text under a new id. Two entries never share a text
// id, so deleting one cannot take the other's texts with it.
void OwnText(const IEntryStore& db, uint64_t& textId, std::u16string& text) {
  if (text.empty() && textId != 0) db.GetText(textId, text);
  textId = 0;
}

void OwnText(const IEntryStore& db, uint64_t& textId, TEntryText& text) {
  if (text.empty() && textId != 0) db.GetText(textId, text.Mutable());
  textId = 0;
}

void OwnTexts(const IEntryStore& db, TTransaction& t) {
  OwnText(db, t.descriptionId, t.description);
  OwnText(db, t.commentId, t.comment);
  OwnText(db, t.customField1Id, t.customField1);
  OwnText(db, t.customField3Id, t.customField3);
  OwnText(db, t.attachedFilesId, t.attachedFiles);
}

void OwnTexts(const IEntryStore& db, TEvent& e) {
  OwnText(db, e.descriptionId, e.description);
  OwnText(db, e.commentId, e.comment);
  OwnText(db, e.attachedFilesId, e.attachedFiles);
}

template <class T>
uint64_t AddCopy(TCoreDB& db, const T& entry) {
  auto copy = std::make_unique<T>(entry);
  // A scheduled entry handed over as its base class is stored as that class:
  // the header must name the class the record is written as.
  copy->header.typeCode = T::kTypeCode;
  copy->header.version = T::kVersion;
  copy->header.recordSize = T::kRecordSize;
  OwnTexts(db, *copy);
  return db.AddEntry(std::move(copy), TCoreDB::NewId());
}

}  // namespace

uint64_t TDalvoDB::AddTransactionCopy(const TTransaction& transaction) {
  return AddCopy(*this, transaction);
}

uint64_t TDalvoDB::AddScheduledTransactionCopy(const TScheduledTransaction& schedule) {
  return AddCopy(*this, schedule);
}

uint64_t TDalvoDB::AddEventCopy(const TEvent& event) { return AddCopy(*this, event); }

uint64_t TDalvoDB::AddScheduledEventCopy(const TScheduledEvent& schedule) {
  return AddCopy(*this, schedule);
}

}  // namespace dalvo
