/*
 * Builds test files in the old block format, byte by byte, so that tests can open files this
 * program no longer writes. Each record struct keeps its fields as plain values and turns them
 * into a fixed-size image through `ByteImage` at set offsets. An `older` flag or a `Layout` picks
 * the type code and the size. `OldFileWriter` gathers the database-wide header values and a run of
 * 12-byte block headers, each followed by its data. It joins them only in `Bytes()`, so the
 * setters and block calls may come in any order, but the blocks keep the order in which they were
 * added.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/record_bytes.h"

// Builds database files of the old block format from a description: the
// database-wide values of the file header, then blocks of any type, state and
// size field. Records are described field by field in the old layouts.
namespace dalvo::testing::old_file {

// A day number as the old files' floating date (days since 1899-12-30).
inline double Floating(int32_t dayNumber) { return dayNumber + 25569.0; }

struct Category {  // types 102 (older) and 112
  uint32_t nameText = 0, icon = 0, parent = 0;
  bool older = false;
  // The older layout takes 16 bytes and the current one 20. Both share the three ids at offsets 0,
  // 4 and 8, so only the size tells them apart.
  uint8_t Type() const { return older ? 102 : 112; }
  std::vector<uint8_t> Bytes() const {
    return ByteImage(older ? 16 : 20).U32(0, nameText).U32(4, icon).U32(8, parent).Bytes();
  }
};

struct ExRate {  // type 104
  uint32_t first = 0, second = 0;
  double rate = 0;
  uint8_t Type() const { return 104; }
  std::vector<uint8_t> Bytes() const {
    return ByteImage(16).U32(0, first).U32(4, second).F64(8, rate).Bytes();
  }
};

struct Currency {  // types 105 (older) and 110
  uint32_t symbolText = 0, value = 0, nameText = 0;
  uint8_t symbolAfter = 0;
  uint8_t decimals = 2;  // type 110; in type 105: non-zero means no decimals
  uint8_t visible = 1, builtIn = 0, updateRate = 0;
  std::string code{};
  bool older = false;
  uint8_t Type() const { return older ? 105 : 110; }
  std::vector<uint8_t> Bytes() const {
    // The older image ends at byte 13, after `decimals`. The current one also carries the flags at
    // 14 to 16 and the code at 17 to 19.
    ByteImage image(older ? 16 : 20);
    image.U32(0, symbolText).U32(4, value).U32(8, nameText).U8(12, symbolAfter).U8(13, decimals);
    if (!older) {
      image.U8(14, visible).U8(15, builtIn).U8(16, updateRate);
      // At most three characters of `code` are written. A longer code is cut short, and a shorter
      // one leaves the rest of bytes 17 to 19 as the image made them.
      for (size_t i = 0; i < code.size() && i < 3; ++i) {
        image.U8(17 + i, static_cast<uint8_t>(code[i]));
      }
    }
    return image.Bytes();
  }
};

struct Account {  // types 107 (older) and 115
  uint32_t nameText = 0, icon = 0, currency = 0, group = 0, commentText = 0;
  double initialBalance = 0, date = 0;
  uint8_t options = 1;
  bool older = false;
  uint8_t Type() const { return older ? 107 : 115; }
  std::vector<uint8_t> Bytes() const {
    // In the older 80-byte layout, `group` has no place and is not written. The comment moves to
    // 16, the balance to 48, the date to 64 and the options to 73.
    if (older) {
      return ByteImage(80)
          .U32(0, nameText)
          .U32(4, icon)
          .U32(8, currency)
          .U32(16, commentText)
          .F64(48, initialBalance)
          .F64(64, date)
          .U8(73, options)
          .Bytes();
    }
    return ByteImage(64)
        .U32(0, nameText)
        .U32(4, icon)
        .U32(8, currency)
        .U32(12, group)
        .U32(20, commentText)
        .F64(40, initialBalance)
        .F64(48, date)
        .U8(56, options)
        .Bytes();
  }
};

struct AccGroup {  // type 116
  uint32_t nameText = 0, commentText = 0, currency = 0, icon = 0;
  uint8_t Type() const { return 116; }
  std::vector<uint8_t> Bytes() const {
    // Offset 0 is left as the image made it, and the four ids start at 4.
    return ByteImage(48)
        .U32(4, nameText)
        .U32(8, commentText)
        .U32(12, currency)
        .U32(16, icon)
        .Bytes();
  }
};

struct Budget {  // types 108 (older) and 113
  uint32_t nameText = 0, commentText = 0, period = 0;
  double first = 0, last = 0, amount = 0;
  uint32_t currency = 0;
  uint8_t spending = 1, countUncleared = 0, lastDayApplies = 0, accumulate = 0;
  bool older = false;
  uint8_t Type() const { return older ? 108 : 113; }
  std::vector<uint8_t> Bytes() const {
    ByteImage image(older ? 48 : 56);
    image.U32(0, nameText).U32(4, commentText).U32(8, period).F64(16, first).F64(24, last);
    image.F64(32, amount).U32(40, currency).U8(44, spending).U8(45, countUncleared);
    // The older 48-byte layout stops after `countUncleared` at byte 45. The last-day and
    // accumulate flags exist only in the current 56-byte one.
    if (!older) image.U8(46, lastDayApplies).U8(47, accumulate);
    return image.Bytes();
  }
};

struct BudgetFilter {  // type 109
  uint32_t budget = 0;
  uint8_t mode = 0;
  int8_t kind = 0;
  uint32_t item = 0;
  uint8_t Type() const { return 109; }
  std::vector<uint8_t> Bytes() const {
    return ByteImage(12)
        .U32(0, budget)
        .U8(4, mode)
        .U8(5, static_cast<uint8_t>(kind))
        .U32(8, item)
        .Bytes();
  }
};

struct Loan {  // type 111
  uint8_t borrowed = 0;
  double amount = 0;
  uint32_t account = 0, currency = 0;
  double date = 0;
  uint8_t hasRepaymentDate = 0;
  double repaymentDate = 0;
  uint32_t familyMember = 0, payee = 0, category = 0, nameText = 0, commentText = 0;
  uint8_t Type() const { return 111; }
  std::vector<uint8_t> Bytes() const {
    return ByteImage(80)
        .U8(1, borrowed)
        .F64(8, amount)
        .U32(16, account)
        .U32(20, currency)
        .F64(24, date)
        .U8(32, hasRepaymentDate)
        .F64(40, repaymentDate)
        .U32(48, familyMember)
        .U32(52, payee)
        .U32(56, category)
        .U32(60, nameText)
        .U32(64, commentText)
        .Bytes();
  }
};

struct Event {  // type 114
  double day = 0;
  uint32_t nameText = 0, commentText = 0;
  uint8_t completed = 0;
  uint8_t Type() const { return 114; }
  std::vector<uint8_t> Bytes() const {
    return ByteImage(32)
        .F64(0, day)
        .U32(12, nameText)
        .U32(16, commentText)
        .U8(20, completed)
        .Bytes();
  }
};

// Types 212 (88 bytes), 215 and 217 (136 bytes).
struct Transaction {
  // The enumerator values are the block type codes themselves, so `Type()` can return `layout` as
  // it stands.
  enum Layout : uint8_t { kOlder = 212, kCurrent = 215, kPlain = 217 };
  Layout layout = kCurrent;
  double day = 0;
  uint32_t source = 0, target = 0, splitGroup = 0;
  double amountOut = 0, amountIn = 0, quantity = 0;
  uint8_t cleared = 0, reconciled = 0;
  uint32_t familyMember = 0, category = 0, tag = 0;
  uint32_t text1 = 0, text2 = 0, text3 = 0, text4 = 0;
  uint8_t checkBox = 0;
  uint32_t linked = 0;
  uint8_t hasSecondCurrency = 0;
  uint32_t secondCurrency = 0;
  double secondRate = 0;
  uint32_t text5 = 0;

  uint8_t Type() const { return layout; }
  // The 88-byte layout is exactly what `Put` writes up to the early return. The 136-byte layouts
  // add the linked id, the second currency and `text5` at 132.
  uint32_t Size() const { return layout == kOlder ? 88 : 136; }
  // The record written at `base` of a larger image.
  void Put(ByteImage& image, size_t base) const {
    // Offsets are relative to `base`, so `Schedule` can put the same record after its own part.
    // Bytes 49, 72 to 75 and 85 to 87 are skipped and left as the image made them.
    image.F64(base + 0, day).U32(base + 8, source).U32(base + 12, target);
    image.U32(base + 16, splitGroup).F64(base + 24, amountOut).F64(base + 32, amountIn);
    image.F64(base + 40, quantity).U8(base + 48, cleared).U8(base + 50, reconciled);
    image.U32(base + 52, familyMember).U32(base + 56, category).U32(base + 60, tag);
    image.U32(base + 64, text1).U32(base + 68, text2).U32(base + 76, text3);
    image.U32(base + 80, text4).U8(base + 84, checkBox);
    if (layout == kOlder) return;
    image.U32(base + 88, linked).U8(base + 92, hasSecondCurrency);
    image.U32(base + 96, secondCurrency).F64(base + 104, secondRate).U32(base + 132, text5);
  }
  std::vector<uint8_t> Bytes() const {
    ByteImage image(Size());
    Put(image, 0);
    return image.Bytes();
  }
};

// Types 213 (older: 64-byte schedule part, 88-byte transaction) and 216
// (72-byte schedule part, 136-byte transaction).
struct Schedule {
  uint8_t kind = 1;  // 1 none, 2 every N days, 3 weekly, 4 monthly, 5 yearly
  double first = 0, last = 0;
  uint8_t lastDayApplies = 0, uncleared = 0;
  uint16_t interval = 0;
  std::array<uint8_t, 7> weekdays{};
  uint8_t parity = 0;
  int8_t yearlyMonth = 0;
  std::array<uint8_t, 12> months{};  // type 216 only
  Transaction transaction{};
  bool older = false;

  uint8_t Type() const { return older ? 213 : 216; }
  std::vector<uint8_t> Bytes() const {
    const size_t part = older ? 64 : 72;
    // The copy's layout is forced to match the schedule version, so the layout set on
    // `transaction` is ignored. An older schedule is 64 + 88 = 152 bytes, and a current one is 72
    // + 136 = 208.
    Transaction body = transaction;
    body.layout = older ? Transaction::kOlder : Transaction::kCurrent;
    ByteImage image(part + body.Size());
    image.U8(0, kind).F64(8, first).F64(16, last).U8(32, lastDayApplies).U8(33, uncleared);
    image.U16(48, interval);
    for (size_t i = 0; i < 7; ++i) image.U8(50 + i, weekdays[i]);
    image.U8(57, parity).U8(58, static_cast<uint8_t>(yearlyMonth));
    if (!older) {
      // Months take bytes 59 to 70, which fits only inside the 72-byte part of type 216.
      for (size_t i = 0; i < 12; ++i) image.U8(59 + i, months[i]);
    }
    body.Put(image, part);
    return image.Bytes();
  }
};

// How a block is written: its state byte and, when given, its size field
// (otherwise the size of its data).
struct BlockOptions {
  uint8_t state = 0;
  // When set, this value is written in place of the data's length, so a block can claim a size
  // that its data does not have.
  std::optional<uint32_t> sizeField{};
};

class OldFileWriter {
 public:
  OldFileWriter& Version(uint32_t version) { return version_ = version, *this; }
  OldFileWriter& FirstBlockAt(uint32_t offset) { return firstBlock_ = offset, *this; }
  OldFileWriter& Period(double first, double last) {
    periodFirst_ = first;
    periodLast_ = last;
    return *this;
  }
  OldFileWriter& FocusedAccount(uint32_t id) { return focusedAccount_ = id, *this; }
  OldFileWriter& DefaultCurrency(uint32_t id) { return defaultCurrency_ = id, *this; }
  OldFileWriter& PasswordText(uint32_t textId) { return passwordText_ = textId, *this; }
  // `at` throws std::out_of_range for a slot of 4 or more, since there are four slots.
  OldFileWriter& SlotText(size_t slot, uint32_t textId) { return slots_.at(slot) = textId, *this; }

  // A block holding data as it stands.
  OldFileWriter& Block(uint8_t type, uint32_t oldId, const std::vector<uint8_t>& data,
                       BlockOptions options = {}) {
    // Block header: state at byte 0, type at 1, the old id at 4 and the size at 8. Bytes 2 and 3
    // are not set.
    ByteImage header(12);
    header.U8(0, options.state).U8(1, type).U32(4, oldId);
    // Worked example: NarrowText(5, "ab") makes 3 data bytes, so the size field is 3 and the whole
    // block takes 15 bytes.
    header.U32(8, options.sizeField.value_or(static_cast<uint32_t>(data.size())));
    std::vector<uint8_t> bytes = header.Bytes();
    blocks_.insert(blocks_.end(), bytes.begin(), bytes.end());
    blocks_.insert(blocks_.end(), data.begin(), data.end());
    return *this;
  }
  template <class R>
  OldFileWriter& Record(uint32_t oldId, const R& record, BlockOptions options = {}) {
    return Block(record.Type(), oldId, record.Bytes(), options);
  }
  // An 8-bit text with a closing zero, in a block of type 1 sized to it.
  OldFileWriter& NarrowText(uint32_t oldId, const std::string& bytes) {
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    data.push_back(0);
    return Block(1, oldId, data);
  }
  // A UTF-16 text with a closing zero unit, in a block of type 8 sized to it.
  OldFileWriter& WideText(uint32_t oldId, const std::u16string& text) {
    std::vector<uint8_t> data;
    // Each unit goes low byte first. For u"A", the loop writes 41 00 and then 00 00 for the
    // closing zero, which gives a size field of 4.
    for (char16_t unit : text + u'\0') {
      data.push_back(static_cast<uint8_t>(unit & 0xFF));
      data.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return Block(8, oldId, data);
  }
  // Bytes appended after the blocks as they stand.
  OldFileWriter& Raw(const std::vector<uint8_t>& bytes) {
    // The bytes get no block header, so they can stand for trailing or malformed data.
    blocks_.insert(blocks_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  // The header area up to the first block (at least the 532 bytes of the
  // database-wide values), then the blocks.
  std::vector<uint8_t> Bytes() const {
    // The area is never shorter than 532 bytes, because the four slots end at 516 + 4 × 4 = 532.
    // The offset stored at byte 0 stays as set. With FirstBlockAt(100), that field reads 100 while
    // the blocks still begin at 532. With 2048, the blocks begin at 2048.
    ByteImage header(firstBlock_ > 532 ? firstBlock_ : 532);
    header.U32(0, firstBlock_).U32(4, version_);
    const std::string signature = "Dalvo DBE";
    for (size_t i = 0; i < signature.size(); ++i) {
      header.U8(8 + i, static_cast<uint8_t>(signature[i]));
    }
    header.F64(264, periodFirst_).F64(272, periodLast_);
    // The period takes bytes 264 to 279, followed by the focused account at 280, the default
    // currency at 292 and the password text id at 512.
    header.U32(280, focusedAccount_).U32(292, defaultCurrency_).U32(512, passwordText_);
    for (size_t i = 0; i < slots_.size(); ++i) header.U32(516 + 4 * i, slots_[i]);
    std::vector<uint8_t> bytes = header.Bytes();
    bytes.insert(bytes.end(), blocks_.begin(), blocks_.end());
    return bytes;
  }

 private:
  uint32_t version_ = 300;
  // With these defaults, a file with no setters called stores version 300 and has its blocks start
  // at byte 1024.
  uint32_t firstBlock_ = 1024;
  double periodFirst_ = 0, periodLast_ = 0;
  uint32_t focusedAccount_ = 0, defaultCurrency_ = 0, passwordText_ = 0;
  std::array<uint32_t, 4> slots_{};
  std::vector<uint8_t> blocks_;
};

// The first length bytes of a file.
inline std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t length) {
  // A length beyond the size pads with zero bytes, because `resize` value-initialises the new
  // elements.
  bytes.resize(length);
  return bytes;
}

}  // namespace dalvo::testing::old_file
