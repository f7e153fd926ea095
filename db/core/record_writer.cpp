// Writing the record stream: entries, texts, deletion records.
#include <vector>

#include "db/core/core_db.h"
#include "db/entries/record_image.h"

namespace dalvo {

namespace {

// The longest text a record can carry: its byte count must fit the 32-bit
// size field.
constexpr size_t kMaxTextUnits = 0x7FFFFFFF;

void WriteHeaderOf(IOutputStream& out, const THeader& header) {
  uint8_t bytes[THeader::kSize];
  header.Encode(bytes);
  out.Write(bytes, THeader::kSize);
}

// body is scratch space reused from text to text.
void WriteText(IOutputStream& out, uint64_t id, const TPoolText& pooled,
               std::vector<uint8_t>& body) {
  const std::u16string& text = pooled.text;
  if (text.empty() || text.size() > kMaxTextUnits) return;
  THeader header;
  header.id = id;
  header.stamp = pooled.stamp;
  header.typeCode = kTypeText;
  header.version = static_cast<uint32_t>(text.size());
  header.recordSize = header.version * 2;
  WriteHeaderOf(out, header);
  body.resize(header.recordSize);
  for (size_t i = 0; i < text.size(); ++i) EncodeU16(&body[2 * i], text[i]);
  out.Write(body.data(), header.recordSize);
}

}  // namespace

void TCoreDB::WriteRecords(IOutputStream& out) const {
  for (const TEntryTable& table : entryTables) {
    for (const auto& [id, entry] : table) {
      entry->WriteHeader(out);
      entry->WriteRecord(out);
    }
  }
  std::vector<uint8_t> body;
  // In id order the texts lie all over the pool: each is asked for a few
  // texts ahead, its characters once its slot is at hand.
  const std::vector<const TTextPool::TSlot*> texts = InIdOrder(textPool);
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i + 2 * kAhead < texts.size()) __builtin_prefetch(texts[i + 2 * kAhead]);
    if (i + kAhead < texts.size()) __builtin_prefetch(texts[i + kAhead]->value.text.data());
    WriteText(out, texts[i]->id, texts[i]->value, body);
  }
  for (const auto& [id, deletion] : deletedEntries) WriteHeaderOf(out, deletion);
}

}  // namespace dalvo
