#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dalvo {

class TBaseEntry;
// The owning entry pointer: an entry handed to the store travels in one.
using TEntryPtr = std::unique_ptr<TBaseEntry>;
using TEntryList = std::vector<TBaseEntry*>;
using TOwnedEntryList = std::vector<TEntryPtr>;

// What the entries call in the database they are stored in: the text pool,
// the link entries and the per-user tree order. The core store implements it;
// entries know nothing more of the database.
class IEntryStore {
 public:
  virtual ~IEntryStore() = default;

  // Stores a text under its id (or a fresh one); returns the id to keep, 0
  // for an empty text.
  virtual uint64_t StoreText(uint64_t textId, const std::u16string& text) = 0;
  // Fills text (emptied first); false for id 0 or an id not in the pool.
  virtual bool GetText(uint64_t textId, std::u16string& text) const = 0;
  // Removes a text; false when none was stored under the id.
  virtual bool ReleaseText(uint64_t textId, bool recordDeletion) = 0;

  // Appends the stored link entries of one owner and type code, ascending id.
  virtual bool GetLinkedEntries(uint64_t ownerId, uint32_t typeCode, TEntryList& list) const = 0;
  // Makes the stored links of one owner and type code match list (emptied).
  virtual bool StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode, TOwnedEntryList& list) = 0;

  virtual bool EntryExists(uint64_t id, uint8_t tableIndex) const = 0;

  // The logged-in user's tree position and expanded flag of an item; both
  // outputs stay unchanged when the user has none.
  virtual void GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const = 0;

  // The database's first day of the week, 0 Monday to 6 Sunday.
  virtual int FirstDayOfWeek() const = 0;
};

}  // namespace dalvo
