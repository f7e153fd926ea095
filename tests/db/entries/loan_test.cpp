/*
 * Tests the loan entry, whose record is a 32-byte classification part followed by a 96-byte part
 * of its own, at version 2. The fixture fixes today, so a new loan is dated to it and its
 * repayment falls 30 days later. Reads of version 1 records, which have 120 bytes and no
 * fixed-amount flag, and of version 0 records, which have 112 bytes read in one call with the ids
 * in a different order, are upgraded and written back in the current layout. Other tests cover
 * storing texts and tags through a FakeEntryStore, and Clone carrying the values that live only in
 * memory.
 */
#include "db/entries/loan.h"

#include <gtest/gtest.h>

#include "db/entries/part_recording_streams.h"
#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::PartRecordingInputStream;
using testing::PartRecordingOutputStream;
using testing::ReadRecordFrom;
using testing::RecordBytes;
using testing::RefusesEveryShortRecord;
using testing::RefusesVersion;

// A fixed day number handed to the environment.
constexpr int32_t kToday = 19675;

class LoanTest : public ::testing::Test {
 protected:
  // Must be set before any loan is built, because the constructor reads today for both dates.
  LoanTest() { env_.today = kToday; }

  // A lent loan whose every stored field differs from its default.
  static void FillSample(TLoan& loan) {
    loan.categoryId = 1;
    loan.familyMemberId = 2;
    loan.payeeId = 3;
    loan.projectId = 4;
    loan.nameId = 0x21;
    loan.commentId = 0x22;
    loan.accountId = 0x23;
    loan.currencyId = 0x24;
    loan.transactionId = 0x25;
    loan.borrowed = 0;
    loan.amount = 1000.5;
    loan.repaymentAmount = 1100.25;
    loan.fixedAmount = 0;
    loan.interestRate = 7.5;
    // A negative month count checks that offset 112 is read and written as a signed 32-bit value.
    loan.months = -24;
    loan.interestOnce = 0;
    loan.fixedPayments = 1;
    loan.date = ADate(19000);
    loan.repaymentDate = ADate(19365);
  }
  // The sample in the current layout: classification part, then own part.
  static ByteImage SampleBytes() {
    // Bytes 0 to 31 are the classification part; the own part has the name, comment, account,
    // currency and transaction ids at 32 to 71, the borrowed flag at 72, the two amounts as
    // doubles at 80 and 88, fixedAmount at 96, the interest rate at 104, months at 112, two flags
    // at 116 and 117, and the two dates at 120 and 124.
    return ByteImage(128)
        .U64(0, 1)
        .U64(8, 2)
        .U64(16, 3)
        .U64(24, 4)
        .U64(32, 0x21)
        .U64(40, 0x22)
        .U64(48, 0x23)
        .U64(56, 0x24)
        .U64(64, 0x25)
        .U8(72, 0)
        .F64(80, 1000.5)
        .F64(88, 1100.25)
        .U8(96, 0)
        .F64(104, 7.5)
        .I32(112, -24)
        .U8(116, 0)
        .U8(117, 1)
        .I32(120, 19000)
        .I32(124, 19365);
  }

  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
};

TEST_F(LoanTest, NewLoanIsBorrowedTodayRepaidInThirtyDays) {
  TLoan loan;
  // Type code 107, version 2, record size 128.
  EXPECT_EQ(loan.header, (THeader{0, 0, 0, 107, 2, 128, 0, 0}));
  EXPECT_EQ(loan.GetTableIndex(), kTableGeneral);
  EXPECT_EQ(loan.GetLinkId(), 0u);
  // Every default shows in the record: no ids, borrowed, fixed amount, 12
  // months, interest once, no annuity, today and today + 30.
  EXPECT_EQ(RecordBytes(loan), ByteImage(128)
                                   .U8(72, 1)
                                   .U8(96, 1)
                                   .I32(112, 12)
                                   .U8(116, 1)
                                   .I32(120, kToday)
                                   .I32(124, kToday + 30)
                                   .Bytes());
  EXPECT_TRUE(loan.name.empty() && loan.comment.empty() && loan.tagIds.empty());
  // These four values and the repayment list are not part of the 128-byte record.
  EXPECT_EQ(loan.amountToRepay, 0.0);
  EXPECT_EQ(loan.amountPaid, 0.0);
  EXPECT_EQ(loan.remainder, 0.0);
  EXPECT_TRUE(loan.repayments.empty());
}

TEST_F(LoanTest, WritesClassificationThenOwnPartWithZeroPads) {
  TLoan loan;
  FillSample(loan);
  PartRecordingOutputStream out;
  // The return value is the 96 bytes of the own part, not the 128 written in total.
  EXPECT_EQ(loan.WriteRecord(out), 96u);
  EXPECT_EQ(out.writes, (std::vector<uint32_t>{32, 96}));
  EXPECT_EQ(out.Bytes(), SampleBytes().Bytes());
}

TEST_F(LoanTest, CurrentVersionReadsBackAndWritesPadsAsZero) {
  // Dirties the pad bytes at both ends of each gap: 73 to 79, 97 to 103 and 118 to 119.
  auto bytes = SampleBytes().U8(73, 0xEE).U8(79, 0xEE).U8(97, 0xEE).U8(103, 0xEE).U8(118, 0xEE);
  TLoan loan;
  ASSERT_TRUE(ReadRecordFrom(loan, bytes.U8(119, 0xEE).Bytes(), 2));
  EXPECT_EQ(RecordBytes(loan), SampleBytes().Bytes());
}

TEST_F(LoanTest, Version1GainsTheFixedAmountFlag) {
  // Version 1 has no fixedAmount byte, so the interest rate sits at 96, months at 104, the flags
  // at 108 and 109 and the dates at 112 and 116, for 32 plus 88 bytes.
  auto old = ByteImage(120)
                 .U64(0, 1)
                 .U64(8, 2)
                 .U64(16, 3)
                 .U64(24, 4)
                 .U64(32, 0x21)
                 .U64(40, 0x22)
                 .U64(48, 0x23)
                 .U64(56, 0x24)
                 .U64(64, 0x25)
                 .U8(72, 0)
                 .U8(73, 0xEE)
                 .F64(80, 1000.5)
                 .F64(88, 1100.25)
                 .F64(96, 7.5)
                 .I32(104, -24)
                 .U8(108, 0)
                 .U8(109, 1)
                 .U8(110, 0xEE)
                 .I32(112, 19000)
                 .I32(116, 19365)
                 .Bytes();
  TLoan loan;
  // fixedAmount is cleared beforehand, so ending with 1 shows that the upgrade sets the flag and
  // does not just leave it untouched.
  loan.fixedAmount = 0;
  PartRecordingInputStream in(old);
  ASSERT_TRUE(loan.ReadRecord(in, 1));
  // Two reads: the classification part, then the 88-byte own part of version 1.
  EXPECT_EQ(in.reads, (std::vector<uint32_t>{32, 88}));
  // After an upgrade the header holds the current version.
  EXPECT_EQ(loan.header.version, 2u);
  EXPECT_EQ(RecordBytes(loan), SampleBytes().U8(96, 1).Bytes());
}

TEST_F(LoanTest, Version0MovesItsThreeClassificationIdsIntoPlace) {
  // Version 0 has the name, comment, account and currency ids at 0 to 31, then the category,
  // family member and payee ids at 32 to 55 and the transaction id at 56; the reader puts each id
  // into its current field.
  auto old = ByteImage(112)
                 .U64(0, 0x21)
                 .U64(8, 0x22)
                 .U64(16, 0x23)
                 .U64(24, 0x24)
                 .U64(32, 1)
                 .U64(40, 2)
                 .U64(48, 3)
                 .U64(56, 0x25)
                 .U8(64, 0)
                 .U8(65, 0xEE)
                 .F64(72, 1000.5)
                 .F64(80, 1100.25)
                 .F64(88, 7.5)
                 .I32(96, -24)
                 .U8(100, 0)
                 .U8(101, 1)
                 .U8(102, 0xEE)
                 .I32(104, 19000)
                 .I32(108, 19365)
                 .Bytes();
  TLoan loan;
  loan.fixedAmount = 0;
  PartRecordingInputStream in(old);
  ASSERT_TRUE(loan.ReadRecord(in, 0));
  // Version 0 comes in a single read of all 112 bytes.
  EXPECT_EQ(in.reads, std::vector<uint32_t>{112});
  EXPECT_EQ(RecordBytes(loan), SampleBytes().U64(24, 0).U8(96, 1).Bytes())
      << "no project id, fixed amount";
}

TEST_F(LoanTest, UnknownVersionsAndShortRecordsFail) {
  auto bytes = SampleBytes().Bytes();
  TLoan loan;
  EXPECT_TRUE(RefusesVersion(loan, bytes, 3));
  EXPECT_TRUE(RefusesEveryShortRecord(loan, bytes, 2));
  // The all-zero 120 and 112 byte records check the short cases for versions 1 and 0; only their
  // length matters.
  EXPECT_TRUE(RefusesEveryShortRecord(loan, std::vector<uint8_t>(120, 0), 1));
  EXPECT_TRUE(RefusesEveryShortRecord(loan, std::vector<uint8_t>(112, 0), 0));

  // 20 bytes does not cover the 32-byte classification part.
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 20);
  PartRecordingInputStream in(cut);
  EXPECT_FALSE(loan.ReadRecord(in, 2));
  EXPECT_EQ(in.reads, std::vector<uint32_t>{32}) << "the own part waits for the first";
}

TEST_F(LoanTest, TextsAndTagsStoreLoadAndRelease) {
  FakeEntryStore db;
  db.generalIds = {{7, true}};
  TLoan loan;
  loan.header.id = 300;
  loan.name = u"Car";
  loan.comment = u"from Anna";
  // The repeated tag is stored as a single link.
  loan.tagIds = {7, 7};
  loan.StoreTexts(db);
  EXPECT_NE(loan.nameId, 0u);
  EXPECT_NE(loan.commentId, 0u);
  EXPECT_EQ(db.CountLinks(300, kTypeTag), 1u);

  loan.ClearTexts();
  EXPECT_TRUE(loan.name.empty() && loan.comment.empty() && loan.tagIds.empty());
  loan.LoadTexts(db);
  EXPECT_EQ(loan.name, u"Car");
  EXPECT_EQ(loan.comment, u"from Anna");
  EXPECT_EQ(loan.tagIds, std::vector<uint64_t>{7});

  uint64_t nameId = loan.nameId;
  loan.ReleaseTexts(db);
  EXPECT_TRUE(db.texts.empty());
  // One release for each of the two stored texts.
  EXPECT_EQ(db.releasedTexts, 2);
  EXPECT_EQ(db.CountLinks(300, kTypeTag), 0u);
  EXPECT_TRUE(loan.name.empty() && loan.tagIds.empty());
  EXPECT_EQ(loan.nameId, nameId) << "record ids stay";
}

TEST_F(LoanTest, CloneKeepsRecordTextsAndQueryValues) {
  TLoan loan;
  FillSample(loan);
  loan.header.id = 300;
  loan.name = u"Car";
  loan.tagIds = {7};
  // The values that live only in memory are also copied by Clone, as the checks below show.
  loan.amountToRepay = 1100.25;
  loan.amountPaid = 100.0;
  loan.remainder = 1000.25;
  TEntryPtr copy = loan.Clone();
  auto* clone = dynamic_cast<TLoan*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->header, loan.header);
  EXPECT_EQ(RecordBytes(*clone), SampleBytes().Bytes());
  EXPECT_EQ(clone->name, u"Car");
  EXPECT_EQ(clone->tagIds, std::vector<uint64_t>{7});
  EXPECT_EQ(clone->amountPaid, 100.0);
  EXPECT_EQ(clone->remainder, 1000.25);
}

}  // namespace
}  // namespace dalvo
