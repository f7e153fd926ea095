/*
 * Runs one conversion. Convert checks the file kind and reads the fixed header values. It then
 * walks the block chain twice: first for built-in currencies, which go into ids_ so that later
 * currency references can be mapped, then for every text and record block, which go into db_.
 * Last, it sets the header block and the text slots. The password text is kept apart in a local
 * string, turned into a password record, and wiped on every path.
 */
#include "db/file/old_format/old_database_converter.h"

#include <algorithm>
#include <array>
#include <bit>

#include "db/core/core_db.h"
#include "db/core/file_header.h"
#include "db/entries/environment.h"
#include "db/file/old_format/legacy_text.h"
#include "db/file/old_format/old_block_chain.h"
#include "db/file/old_format/old_block_layout.h"
#include "db/file/old_format/old_record_converter.h"
#include "db/file/password_record.h"

namespace dalvo {

using namespace old_format;

namespace {

// Carried in the header block of converted databases, never interpreted.
constexpr uint32_t kConvertedCreationMark = 100000;
// Upper end of the clamp on the first day of the week; days run from 0 to 6.
constexpr int kLastWeekday = 6;

bool IsNarrowText(uint8_t typeCode) {
  return typeCode >= kFirstSizeClass && typeCode <= kLastSizeClass;
}

bool IsWideText(uint8_t typeCode) {
  return typeCode >= kFirstWideText && typeCode <= kLastWideText;
}

// The old format stored each password unit lowered by the text's length.
std::u16string UnshiftPassword(const std::u16string& stored) {
  // Every unit is shifted by the full stored length, even past the capacity cut: stored units 0x5E
  // 0x5F 0x60 (length 3) give 0x61 0x62 0x63.
  const size_t length = stored.size();
  const size_t kept = std::min<size_t>(length, TDBHeader::kPasswordCapacity);
  std::u16string password(kept, u'\0');
  for (size_t i = 0; i < kept; ++i) {
    password[i] = static_cast<char16_t>((stored[i] + length) & 0xFFFF);
  }
  return password;
}

// The characters are overwritten before clear, which keeps the buffer, so the text does not linger
// in it.
void Wipe(std::u16string& text) {
  std::fill(text.begin(), text.end(), u'\0');
  text.clear();
}

}  // namespace

TOldDataBaseConverter::TOldDataBaseConverter() : ids_(OldIdMap::WithRandomOffsets()) {}

TOldDataBaseConverter::TOldDataBaseConverter(OldIdMap ids) : ids_(std::move(ids)) {}

bool TOldDataBaseConverter::Convert(IInputStream& in) {
  TDBHeader unused;
  uint32_t version = 0;
  // Only the file kind is used here; the header and version that are read are discarded.
  if (ReadHeaderArea(in, unused, version) != kFileOldBlockFormat) return false;
  TOldFileValues values;
  if (!ReadFileValues(in, values)) return false;
  // This pass must finish before ConvertBlocks, because records map their currency references
  // through the map it fills.
  if (!FindBuiltInCurrencies(in, values.firstBlock)) return false;
  std::u16string password;
  // The && skips the header values when the chain is damaged; the password is wiped either way.
  bool converted = ConvertBlocks(in, values.firstBlock, values.passwordText, password) &&
                   SetHeaderValues(values, password);
  Wipe(password);
  return converted;
}

bool TOldDataBaseConverter::ReadFileValues(IInputStream& in, TOldFileValues& values) {
  std::array<uint8_t, kHeaderValuesEnd> area{};
  in.SetPosition(0);
  // A file shorter than its header values cannot be converted.
  if (in.Read(area.data(), kHeaderValuesEnd) != kHeaderValuesEnd) return false;
  values.firstBlock = DecodeU32(area.data() + kFirstBlockOffsetAt);
  // The period days are stored as raw 64-bit doubles.
  values.periodFirstDay = std::bit_cast<double>(DecodeU64(area.data() + kPeriodFirstDayAt));
  values.periodLastDay = std::bit_cast<double>(DecodeU64(area.data() + kPeriodLastDayAt));
  values.focusedAccount = DecodeU32(area.data() + kFocusedAccountAt);
  values.defaultCurrency = DecodeU32(area.data() + kDefaultCurrencyAt);
  values.passwordText = DecodeU32(area.data() + kPasswordTextAt);
  for (int slot = 0; slot < kOldSlotCount; ++slot) {
    values.slotTexts[slot] = DecodeU32(area.data() + kSlotTextsAt + 4 * slot);
  }
  // Blocks lie below the header values only in a damaged file.
  return values.firstBlock >= kHeaderValuesEnd;
}

bool TOldDataBaseConverter::FindBuiltInCurrencies(IInputStream& in, uint64_t firstBlock) {
  TOldBlockChain chain(in, firstBlock);
  TOldBlock block;
  while (chain.Next(block)) {
    if (block.IsVoid() || block.typeCode != kOldCurrency) continue;
    // A currency block shorter than 20 bytes is read on into the bytes that follow it.
    ids_.AddBuiltInCurrency(block.oldId, chain.ReadRecord(block, OldRecordSize(kOldCurrency)));
  }
  return !chain.Damaged();
}

bool TOldDataBaseConverter::ConvertBlocks(IInputStream& in, uint64_t firstBlock,
                                          uint32_t passwordText, std::u16string& password) {
  TOldRecordConverter records(ids_, db_);
  TOldBlockChain chain(in, firstBlock);
  TOldBlock block;
  while (chain.Next(block)) {
    if (block.IsVoid()) continue;
    if (IsNarrowText(block.typeCode) || IsWideText(block.typeCode)) {
      std::vector<uint8_t> data = chain.ReadData(block);
      std::u16string text =
          IsNarrowText(block.typeCode) ? ReadNarrowTextBlock(data) : ReadWideTextBlock(data);
      // A passwordText of 0 means there is no password, so a text block with id 0 is never taken
      // for one. A later block with the same id replaces the earlier text and wipes it.
      if (passwordText != 0 && block.oldId == passwordText) {
        Wipe(password);
        password = std::move(text);
      } else {
        // PutText drops id 0 and repeated ids, keeping the first text.
        db_.PutText(ids_.ShiftOldId(block.oldId), std::move(text));
      }
      continue;
    }
    const uint32_t recordSize = OldRecordSize(block.typeCode);
    if (recordSize == 0) continue;  // a block type the conversion does not take
    records.Convert(block.typeCode, block.oldId, chain.ReadRecord(block, recordSize));
  }
  return !chain.Damaged();
}

bool TOldDataBaseConverter::SetHeaderValues(const TOldFileValues& values,
                                            const std::u16string& storedPassword) {
  TDBHeader header;
  header.databaseId = TCoreDB::NewId();
  header.stamp = 0;
  header.creationMark = kConvertedCreationMark;
  // The clamp keeps an out-of-range environment value within 0 to 6.
  header.firstDayOfWeek = static_cast<uint8_t>(std::clamp(Env().FirstDayOfWeek(), 0, kLastWeekday));
  // Only the default currency goes through the currency map; the focused account is an ordinary
  // entry id.
  header.defaultCurrencyId = ids_.MapOldId(values.defaultCurrency, true);
  header.accountsPanelItemId = ids_.MapOldId(values.focusedAccount, false);
  header.periodFirstDay = ADate(values.periodFirstDay);
  header.periodLastDay = ADate(values.periodLastDay);
  header.passwordLength = 0;
  header.password.fill(u'\0');
  header.passwordStamp = 0;
  if (!storedPassword.empty()) {
    std::u16string password = UnshiftPassword(storedPassword);
    std::u16string record = MakePasswordRecord(password);
    Wipe(password);
    // Never keep a password in the clear, nor drop it: no record, no file.
    if (record.empty() || record.size() > TDBHeader::kPasswordCapacity) return false;
    std::copy(record.begin(), record.end(), header.password.begin());
    header.passwordLength = static_cast<uint8_t>(record.size());
  }
  db_.SetHeaderBlock(header);
  // Old slots 0 to 3 keep their order; slot 4 is set to 0 below.
  for (int slot = 0; slot < kOldSlotCount; ++slot) {
    db_.SetSlotTextId(slot, ids_.ShiftOldId(values.slotTexts[slot]));
  }
  db_.SetSlotTextId(kOldSlotCount, 0);  // the old format had no password hint
  return true;
}

bool ConvertOldDataBase(IInputStream& in, IOutputStream& out) {
  TOldDataBaseConverter converter;
  // Write runs only after a successful Convert, so out is left untouched on failure.
  if (!converter.Convert(in)) return false;
  converter.Write(out);
  return true;
}

}  // namespace dalvo
