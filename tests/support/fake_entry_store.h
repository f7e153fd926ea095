/*
 * Keeps an entry store's texts, link entries, existence flags and sort orders in plain maps, so
 * entry records can be exercised without the core database. Tests preload the public maps and read
 * them back after calls. StoreText and StoreLinkedEntries share nextId, so text and link ids come
 * from one counter.
 */
#pragma once

#include <map>
#include <string>

#include "db/entries/entries.h"

namespace dalvo::testing {

// A minimal in-memory stand-in for the database the entries store their texts
// and links in, so entry records are tested without the core store.
class FakeEntryStore : public IEntryStore {
 public:
  // Ids are pre-incremented, so the first id handed out is 1001.
  uint64_t nextId = 1000;
  std::map<uint64_t, std::u16string> texts;
  std::map<uint64_t, TEntryPtr> links;  // every stored link entry, by id
  std::map<uint64_t, bool> generalIds;  // ids EntryExists reports in table 0
  std::map<uint64_t, std::pair<int32_t, uint8_t>> sortOrders;
  int releasedTexts = 0;
  int firstDayOfWeek = 0;

  // An empty text releases the slot and returns 0. An unknown id, including 0, gets a fresh id
  // rather than being stored under that id.
  uint64_t StoreText(uint64_t id, const std::u16string& text) override {
    if (text.empty()) {
      ReleaseText(id, true);
      return 0;
    }
    auto it = texts.find(id);
    if (it != texts.end()) {
      it->second = text;
      return id;
    }
    texts[++nextId] = text;
    return nextId;
  }
  bool GetText(uint64_t id, std::u16string& text) const override {
    text.clear();
    auto it = texts.find(id);
    // Id 0 never counts as stored, even if a test put a text under it.
    if (id == 0 || it == texts.end()) return false;
    text = it->second;
    return true;
  }
  bool ReleaseText(uint64_t id, bool) override {
    // Only removals that found a text are counted in releasedTexts.
    if (texts.erase(id) == 0) return false;
    ++releasedTexts;
    return true;
  }
  bool GetLinkedEntries(uint64_t ownerId, uint32_t typeCode, TEntryList& list) const override {
    if (ownerId == 0) return false;
    for (const auto& [id, link] : links) {
      if (link->GetLinkId() == ownerId && link->header.typeCode == typeCode)
        list.push_back(link.get());
    }
    return true;
  }
  // Replaces all links of this owner and type code: the old ones are dropped, each new one gets a
  // fresh id, and list is left empty because its entries were moved out.
  bool StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode, TOwnedEntryList& list) override {
    for (auto it = links.begin(); it != links.end();) {
      if (it->second->GetLinkId() == ownerId && it->second->header.typeCode == typeCode) {
        it = links.erase(it);
      } else {
        ++it;
      }
    }
    for (TEntryPtr& link : list) {
      link->header.id = ++nextId;
      links[nextId] = std::move(link);
    }
    list.clear();
    return true;
  }
  bool EntryExists(uint64_t id, uint8_t tableIndex) const override {
    return tableIndex == kTableGeneral && generalIds.count(id) != 0;
  }
  void GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const override {
    auto it = sortOrders.find(itemId);
    // An unknown item leaves position and expanded as the caller set them.
    if (it == sortOrders.end()) return;
    position = it->second.first;
    expanded = it->second.second;
  }

  int FirstDayOfWeek() const override { return firstDayOfWeek; }

  // Links of one owner and type code.
  size_t CountLinks(uint64_t ownerId, uint32_t typeCode) const {
    TEntryList list;
    GetLinkedEntries(ownerId, typeCode, list);
    return list.size();
  }
};

}  // namespace dalvo::testing
