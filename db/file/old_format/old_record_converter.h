#pragma once

#include <cstdint>
#include <set>

#include "db/entries/record_image.h"
#include "db/file/old_format/converted_database.h"
#include "db/file/old_format/old_id_map.h"

namespace dalvo {

class TTransaction;

// Turns the record of one old record block into the entries of the current
// format and files them in the converted database: one entry per record,
// plus the tag link an old transaction or schedule implies and the split
// head of each old split group (made after the group's first part).
class TOldRecordConverter {
 public:
  TOldRecordConverter(const OldIdMap& ids, TConvertedDataBase& db);

  // Converts a record of an old block type (see OldRecordSize); false for a
  // type that is not converted. The record holds as many bytes as its type's
  // record, read on past a shorter block.
  bool Convert(uint8_t typeCode, uint32_t oldId, const RecordImage& record);

 private:
  // Which old transaction layout a record (or a schedule's transaction part)
  // has, and what it carries.
  enum class TTransactionLayout { kOlder, kCurrent, kPlain };

  void ConvertCategory(uint32_t oldId, const RecordImage& old);
  void ConvertExRate(uint32_t oldId, const RecordImage& old);
  void ConvertCurrency(uint32_t oldId, const RecordImage& old, bool olderLayout);
  void ConvertAccount(uint32_t oldId, const RecordImage& old, bool olderLayout);
  void ConvertAccGroup(uint32_t oldId, const RecordImage& old);
  void ConvertBudget(uint32_t oldId, const RecordImage& old, bool olderLayout);
  void ConvertBudgetFilter(uint32_t oldId, const RecordImage& old);
  void ConvertLoan(uint32_t oldId, const RecordImage& old);
  void ConvertEvent(uint32_t oldId, const RecordImage& old);
  void ConvertTransaction(uint32_t oldId, const RecordImage& old, TTransactionLayout layout);
  void ConvertSchedule(uint32_t oldId, const RecordImage& old, bool olderLayout);

  // Fills the stored fields of a transaction from an old transaction record
  // that starts at `base` in old.
  void FillTransaction(TTransaction& target, const RecordImage& old, size_t base,
                       TTransactionLayout layout) const;
  // The tag link of an old transaction whose tag id (at `at`) is set.
  void AddTagLink(uint64_t ownerId, const RecordImage& old, size_t at);

  const OldIdMap& ids_;
  TConvertedDataBase& db_;
  uint64_t nextLinkId_;
  std::set<uint32_t> splitGroupsDone_;
};

}  // namespace dalvo
