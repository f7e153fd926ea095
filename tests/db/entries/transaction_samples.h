#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "db/entries/transaction.h"
#include "support/record_bytes.h"

namespace dalvo::testing {

// One transaction with a distinct value in every stored field, and where
// those values sit in the current and in the oldest record form.
inline void FillSampleTransaction(TTransaction& t) {
  t.categoryId = 1;
  t.familyMemberId = 2;
  t.payeeId = 3;
  t.projectId = 4;
  t.sourceAccountId = 11;
  t.targetAccountId = 12;
  t.parentId = 13;
  t.loanId = 14;
  t.descriptionId = 21;
  t.commentId = 22;
  t.customField1Id = 23;
  t.customField3Id = 24;
  t.currencyId = 31;
  t.attachedFilesId = 25;
  t.date = ADate(19000);
  t.amountPaid = 12.5;
  t.amountReceived = -7.25;
  t.quantity = 3.0;
  t.status = kStatusReconciled;
  t.customField2 = 1;
  t.currencyAmount = 99.5;
  t.taxOrDiscount = 0.75;
}

// The sample's classification part and own part, starting at offset at.
inline ByteImage& PutSampleRecord(ByteImage& image, size_t at) {
  return image.U64(at + 0, 1)
      .U64(at + 8, 2)
      .U64(at + 16, 3)
      .U64(at + 24, 4)
      .U64(at + 32, 11)
      .U64(at + 40, 12)
      .U64(at + 48, 13)
      .U64(at + 56, 14)
      .U64(at + 64, 21)
      .U64(at + 72, 22)
      .U64(at + 80, 23)
      .U64(at + 88, 24)
      .U64(at + 96, 31)
      .U64(at + 104, 25)
      .I32(at + 112, 19000)
      .F64(at + 120, 12.5)
      .F64(at + 128, -7.25)
      .F64(at + 136, 3.0)
      .U8(at + 144, 2)
      .U8(at + 145, 1)
      .F64(at + 152, 99.5)
      .F64(at + 160, 0.75);
}

// The sample in the oldest 160-byte form (no project id), starting at offset
// at, with junk in its ignored bytes.
inline ByteImage& PutSampleVersion0Record(ByteImage& image, size_t at) {
  return image.U64(at + 0, 11)
      .U64(at + 8, 12)
      .U64(at + 16, 13)
      .U64(at + 24, 14)
      .U64(at + 32, 2)  // family member before category
      .U64(at + 40, 1)
      .U64(at + 48, 3)
      .U64(at + 56, 21)
      .U64(at + 64, 22)
      .U64(at + 72, 23)
      .U64(at + 80, 24)
      .U64(at + 88, 31)
      .U64(at + 96, 25)
      .I32(at + 104, 19000)
      .U32(at + 108, 0xDEADBEEF)
      .F64(at + 112, 12.5)
      .F64(at + 120, -7.25)
      .F64(at + 128, 3.0)
      .U8(at + 136, 2)
      .U8(at + 137, 1)
      .U32(at + 138, 0xDEADBEEF)
      .U16(at + 142, 0xBEEF)
      .F64(at + 144, 99.5)
      .F64(at + 152, 0.75);
}

// Every stored field equals the sample's; the project id is checked apart
// because the oldest form has none.
inline void ExpectSampleFields(const TTransaction& t, uint64_t projectId = 4) {
  EXPECT_EQ(t.categoryId, 1u);
  EXPECT_EQ(t.familyMemberId, 2u);
  EXPECT_EQ(t.payeeId, 3u);
  EXPECT_EQ(t.projectId, projectId);
  EXPECT_EQ(t.sourceAccountId, 11u);
  EXPECT_EQ(t.targetAccountId, 12u);
  EXPECT_EQ(t.parentId, 13u);
  EXPECT_EQ(t.loanId, 14u);
  EXPECT_EQ(t.descriptionId, 21u);
  EXPECT_EQ(t.commentId, 22u);
  EXPECT_EQ(t.customField1Id, 23u);
  EXPECT_EQ(t.customField3Id, 24u);
  EXPECT_EQ(t.currencyId, 31u);
  EXPECT_EQ(t.attachedFilesId, 25u);
  EXPECT_EQ(t.date, ADate(19000));
  EXPECT_EQ(t.amountPaid, 12.5);
  EXPECT_EQ(t.amountReceived, -7.25);
  EXPECT_EQ(t.quantity, 3.0);
  EXPECT_EQ(t.status, kStatusReconciled);
  EXPECT_EQ(t.customField2, 1);
  EXPECT_EQ(t.currencyAmount, 99.5);
  EXPECT_EQ(t.taxOrDiscount, 0.75);
}

}  // namespace dalvo::testing
