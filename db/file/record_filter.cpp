/*
 * Strips user entries and their texts from a record stream before it is merged. WholeRecords walks
 * it header by header. WithoutUserRecords then makes two passes over that list. The first adds the
 * text ids of every user record it can read to the caller's set. The second copies each record
 * that is not a user, not a user deletion and not one of those texts.
 */
#include "db/file/record_filter.h"

#include <set>

#include "db/entries/header.h"
#include "db/entries/streams.h"
#include "db/entries/user.h"

namespace dalvo {

namespace {

struct TRecordSpan {
  uint64_t start = 0;
  uint64_t size = 0;
  THeader header;
};

// The whole records of the stream, in order; *end is where they stop.
std::vector<TRecordSpan> WholeRecords(const uint8_t* records, uint64_t size, uint64_t* end) {
  std::vector<TRecordSpan> spans;
  uint64_t at = 0;
  // at never exceeds size, so the subtraction cannot wrap; fewer bytes than a header end the walk.
  while (size - at >= THeader::kSize) {
    THeader header = THeader::Decode(records + at);
    // A deletion record has no body, whatever its recordSize says.
    uint64_t body = header.typeCode == kTypeDeletion ? 0 : header.recordSize;
    if (body > size - at - THeader::kSize) break;
    spans.push_back({at, THeader::kSize + body, header});
    at += THeader::kSize + body;
  }
  *end = at;
  return spans;
}

}  // namespace

std::vector<uint8_t> WithoutUserRecords(const uint8_t* records, uint64_t size,
                                        const std::set<uint64_t>& localUserTexts) {
  if (size == 0) return {};
  uint64_t end = 0;
  std::vector<TRecordSpan> spans = WholeRecords(records, size, &end);

  std::set<uint64_t> userTexts = localUserTexts;
  for (const TRecordSpan& span : spans) {
    if (span.header.typeCode != kTypeUser) continue;
    TUser user;
    MemoryInputStream body(records + span.start + THeader::kSize, span.size - THeader::kSize);
    if (!user.ReadRecord(body, span.header.version)) continue;
    for (uint64_t id :
         {user.nameTextId, user.commentTextId, user.passwordTextId, user.hintTextId}) {
      if (id != 0) userTexts.insert(id);
    }
  }

  std::vector<uint8_t> kept;
  kept.reserve(size);
  for (const TRecordSpan& span : spans) {
    const THeader& h = span.header;
    bool isUser = h.typeCode == kTypeUser;
    bool isDeletion = h.typeCode == kTypeDeletion;
    // A deletion record carries the type it deletes in its version field.
    bool isUserDeletion = isDeletion && h.version == kTypeUser;
    bool isText = h.typeCode == kTypeText || (isDeletion && h.version == kTypeText);
    bool isUserText = isText && userTexts.count(h.id) != 0;
    if (isUser || isUserDeletion || isUserText) continue;
    kept.insert(kept.end(), records + span.start, records + span.start + span.size);
  }
  kept.insert(kept.end(), records + end, records + size);
  return kept;
}

}  // namespace dalvo
