// Writing the record stream: entries, texts, deletion records.
#include <algorithm>
#include <vector>

#include "db/core/core_db.h"
#include "db/entries/prefetch.h"
#include "db/entries/record_image.h"

namespace dalvo {

namespace {

// The longest text a record can carry: its byte count must fit the 32-bit
// size field.
constexpr size_t kMaxTextUnits = 0x7FFFFFFF;

bool Writable(const TPoolText& pooled) {
  return !pooled.text.empty() && pooled.text.size() <= kMaxTextUnits;
}

void WriteHeaderOf(IOutputStream& out, const THeader& header) {
  uint8_t bytes[THeader::kSize];
  header.Encode(bytes);
  out.Write(bytes, THeader::kSize);
}

// body is scratch space reused from text to text.
void WriteText(IOutputStream& out, uint64_t id, const TPoolText& pooled,
               std::vector<uint8_t>& body) {
  const TPooledString& text = pooled.text;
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

// Writes texts[first, last) in order; in id order the texts lie all over the
// pool, so each is asked for a few texts ahead, its characters once its slot
// is at hand. sink, when given, is told where each record begins.
void WriteTexts(IOutputStream& out, IRecordSink* sink,
                const std::vector<const TTextPool::TSlot*>& texts, size_t first, size_t last) {
  std::vector<uint8_t> body;
  constexpr size_t kAhead = 8;
  for (size_t i = first; i < last; ++i) {
    if (i + 2 * kAhead < last) dalvo::Prefetch(texts[i + 2 * kAhead]);
    if (i + kAhead < last) dalvo::Prefetch(texts[i + kAhead]->value.text.data());
    if (!Writable(texts[i]->value)) continue;
    if (sink) sink->BeginRecord({kSectionTexts, texts[i]->id});
    WriteText(out, texts[i]->id, texts[i]->value, body);
  }
}

// The ids of one section that a key range [from, to) takes in: from its
// lowest to its highest (inclusive), or none.
bool SectionSpan(uint8_t section, TRecordKey from, TRecordKey to, uint64_t& low, uint64_t& high) {
  if (section < from.section || section > to.section) return false;
  if (section == to.section && to.id == 0) return false;
  low = section == from.section ? from.id : 0;
  high = section == to.section ? to.id - 1 : UINT64_MAX;
  return low <= high;
}

}  // namespace

void TCoreDB::WriteRecords(IOutputStream& out) const {
  for (const TEntryTable& table : entryTables) {
    for (const auto& [id, entry] : table) {
      entry->WriteHeader(out);
      entry->WriteRecord(out);
    }
  }
  const std::vector<const TTextPool::TSlot*> texts = InIdOrder(textPool);
  WriteTexts(out, nullptr, texts, 0, texts.size());
  for (const auto& [id, deletion] : deletedEntries) WriteHeaderOf(out, deletion);
}

void TCoreDB::WriteRecordRange(IRecordSink& out, TRecordKey from, TRecordKey to,
                               const std::vector<const TTextPool::TSlot*>& texts) const {
  uint64_t low = 0, high = 0;
  for (uint8_t section = 0; section < kTableCount; ++section) {
    if (!SectionSpan(section, from, to, low, high)) continue;
    const TEntryTable& table = entryTables[section];
    for (auto it = table.lower_bound(low); it != table.end() && it->first <= high; ++it) {
      out.BeginRecord({section, it->first});
      it->second->WriteHeader(out);
      it->second->WriteRecord(out);
    }
  }
  if (SectionSpan(kSectionTexts, from, to, low, high)) {
    auto byId = [](const TTextPool::TSlot* slot, uint64_t id) { return slot->id < id; };
    const auto first = std::lower_bound(texts.begin(), texts.end(), low, byId);
    auto last = first;
    while (last != texts.end() && (*last)->id <= high) ++last;
    WriteTexts(out, &out, texts, static_cast<size_t>(first - texts.begin()),
               static_cast<size_t>(last - texts.begin()));
  }
  if (SectionSpan(kSectionDeletions, from, to, low, high)) {
    for (auto it = deletedEntries.lower_bound(low); it != deletedEntries.end() && it->first <= high;
         ++it) {
      out.BeginRecord({kSectionDeletions, it->first});
      WriteHeaderOf(out, it->second);
    }
  }
}

std::vector<const TTextPool::TSlot*> TCoreDB::TextsOfRanges(
    const std::vector<std::pair<TRecordKey, TRecordKey>>& ranges) const {
  // The id spans the ranges take of the texts, ascending and apart.
  std::vector<std::pair<uint64_t, uint64_t>> spans;
  for (const auto& [from, to] : ranges) {
    uint64_t low = 0, high = 0;
    if (SectionSpan(kSectionTexts, from, to, low, high)) spans.emplace_back(low, high);
  }
  std::vector<std::pair<uint64_t, const TTextPool::TSlot*>> keyed;
  if (!spans.empty()) {
    for (const TTextPool::TSlot& slot : textPool) {
      auto span = std::upper_bound(
          spans.begin(), spans.end(), slot.id,
          [](uint64_t id, const std::pair<uint64_t, uint64_t>& s) { return id < s.first; });
      if (span != spans.begin() && slot.id <= std::prev(span)->second) {
        keyed.emplace_back(slot.id, &slot);
      }
    }
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const TTextPool::TSlot*> texts;
  texts.reserve(keyed.size());
  for (const auto& [id, slot] : keyed) texts.push_back(slot);
  return texts;
}

}  // namespace dalvo
