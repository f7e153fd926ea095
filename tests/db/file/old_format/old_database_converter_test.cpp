// Converting old block-format files into databases of the current format.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/constants/constants.h"
#include "db/entries/entries.h"
#include "db/file/old_format/old_format.h"
#include "db/file/password_record.h"
#include "tests/db/file/file_test_support.h"
#include "tests/db/file/old_format/converted_file.h"
#include "tests/db/file/old_format/old_file_writer.h"

namespace dalvo {
namespace {

using namespace testing::old_file;
using testing::ConvertedFile;
using testing::ReadConverted;

// With this fixed offset, an expected entry id is the old id plus E.
constexpr uint64_t E = 1000100;  // entry id offset of these conversions
// With this fixed offset, an expected text id is the old id plus T.
constexpr uint64_t T = 3000200;  // text id offset

// The password "pw!" as the old format stores it: each unit lowered by 3.
const std::u16string kPassword = u"pw!";
// The tests use this form to show it neither verifies nor appears in the output.
const std::u16string kStoredPassword = u"mt\x1E";

class OldDataBaseConverterTest : public ::testing::Test {
 protected:
  // Week start 6 is set here so the header test can find it in the converted file.
  OldDataBaseConverterTest() { env_.firstDayOfWeek = 6; }

  // Converts with the fixed offsets; the file read back, or status 255 when
  // the conversion failed.
  ConvertedFile Convert(const std::vector<uint8_t>& old) {
    MemoryInputStream in(old);
    // Offsets E and T make every expected id predictable, unlike WithRandomOffsets.
    TOldDataBaseConverter converter(OldIdMap(E, T));
    // A failure is reported only through the status; written_ keeps the bytes of the last
    // successful conversion.
    if (!converter.Convert(in)) return ConvertedFile{.status = kFileInvalid};
    MemoryOutputStream out;
    converter.Write(out);
    // The raw bytes are kept so that tests can search them, as the password test does.
    written_ = out.Bytes();
    return ReadConverted(written_);
  }

  FixedEnvironment env_;
  ScopedEnvironment scope_{env_};
  std::vector<uint8_t> written_;
};

// One old file with a block of every kind the conversion reads or skips.
std::vector<uint8_t> FullOldFile() {
  // A split part of group 550 with a fractional day, a tag, a description, the check box and text
  // 5.
  Transaction splitPart{.day = Floating(19000) + 0.6,
                        .source = 300,
                        .splitGroup = 550,
                        .amountOut = 30,
                        .quantity = 1,
                        .cleared = 1,
                        .category = 400,
                        .tag = 450,
                        .text1 = 1005,
                        .checkBox = 1,
                        .text5 = 1009};
  // The group's second part, reconciled as well as cleared.
  Transaction secondPart{.day = Floating(19000),
                         .source = 300,
                         .splitGroup = 550,
                         .amountOut = 20,
                         .cleared = 1,
                         .reconciled = 1};
  // A linked transaction with no source account and a second currency at rate 2.0.
  Transaction linked{.day = Floating(19010),
                     .target = 300,
                     .amountOut = 40,
                     .amountIn = 45,
                     .linked = 600,
                     .hasSecondCurrency = 1,
                     .secondCurrency = 200,
                     .secondRate = 2.0};
  // The older layout, the one that carries a family member and texts 2 to 4.
  Transaction older{.layout = Transaction::kOlder,
                    .day = Floating(18000),
                    .source = 301,
                    .splitGroup = 551,
                    .amountOut = 7,
                    .cleared = 1,
                    .familyMember = 460,
                    .text2 = 1006,
                    .text3 = 1007,
                    .text4 = 1008};
  // The plain layout in group 552. Its rate 0.5 times its amount out 10 gives a currency amount of
  // 5.
  Transaction plain{.layout = Transaction::kPlain,
                    .day = Floating(18500),
                    .source = 301,
                    .splitGroup = 552,
                    .amountOut = 10,
                    .quantity = 2,
                    .cleared = 1,
                    .reconciled = 1,
                    .tag = 450,
                    .hasSecondCurrency = 1,
                    .secondCurrency = 201,
                    .secondRate = 0.5};
  // Kind 5 with yearly month 2, every month flag set, an uncleared flag and a transaction with its
  // own day.
  Schedule yearly{.kind = 5,
                  .first = Floating(19100),
                  .last = Floating(19500),
                  .lastDayApplies = 1,
                  .uncleared = 1,
                  .interval = 15,
                  .weekdays = {1, 0, 1, 0, 0, 0, 1},
                  .parity = 2,
                  .yearlyMonth = 2,
                  .months = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  .transaction = {.day = Floating(19999),
                                  .source = 300,
                                  .splitGroup = 553,
                                  .amountOut = 12,
                                  .cleared = 1,
                                  .tag = 450,
                                  .linked = 0}};

  // Version 350. Slot 2 names text 1011, which no block holds, and currency 201 names text 1012,
  // which is also absent.
  return OldFileWriter()
      .Version(350)
      .Period(Floating(19000), Floating(19030) + 0.99)
      .FocusedAccount(300)
      .DefaultCurrency(200)
      .PasswordText(900)
      .SlotText(0, 1010)
      .SlotText(2, 1011)  // no such text block
      .WideText(1001, u"Euro")
      .NarrowText(1002, "\x80")
      .NarrowText(1003, "Caf\xE9 account")
      .WideText(1004, u"\u041A\u0440\u0443\u043F\u044B")
      .NarrowText(1005, "Lunch")
      .WideText(900, kStoredPassword)
      .NarrowText(1010, "Receipt no.")
      .Record(200, Currency{.symbolText = 1002,
                            .value = 77,
                            .nameText = 1001,
                            .symbolAfter = 1,
                            .decimals = 2,
                            .visible = 1,
                            .builtIn = 1,
                            .updateRate = 1,
                            .code = "EUR"})
      .Record(201, Currency{.nameText = 1012, .decimals = 3, .visible = 0, .code = "XYZ"})
      .Record(202, Currency{.decimals = 1, .older = true})
      .Record(210, ExRate{.first = 200, .second = 201, .rate = 1.25})
      .Record(310, AccGroup{.nameText = 1013, .commentText = 1014, .currency = 200, .icon = 7})
      .Record(300, Account{.nameText = 1003,
                           .icon = 5,
                           .currency = 201,
                           .group = 310,
                           .commentText = 1015,
                           .initialBalance = 150.5,
                           .date = Floating(15000) + 0.75,
                           .options = 1})
      .Record(301, Account{.nameText = 1016,
                           .icon = 6,
                           .currency = 200,
                           .commentText = 1017,
                           .initialBalance = -20,
                           .date = Floating(14000),
                           .options = 0,
                           .older = true})
      .Record(400, Category{.nameText = 1004, .icon = 12, .parent = 2})
      .Record(401, Category{.nameText = 1018, .icon = 3, .parent = 400, .older = true})
      .Record(450, Category{.nameText = 1019, .parent = 5})
      .Record(500, splitPart)
      .Record(501, secondPart)
      .Record(502, linked)
      .Record(503, older)
      .Record(504, plain)
      .Record(800, yearly)
      .Record(801,
              Schedule{.kind = 4, .interval = 32, .transaction = {.source = 301}, .older = true})
      .Record(600, Loan{.borrowed = 1,
                        .amount = 1000,
                        .account = 300,
                        .currency = 201,
                        .date = Floating(18000) + 0.5,
                        .repaymentDate = Floating(99),
                        .familyMember = 460,
                        .payee = 470,
                        .category = 400,
                        .nameText = 1005,
                        .commentText = 1020})
      .Record(700, Budget{.nameText = 1021,
                          .commentText = 1022,
                          .period = 0,
                          .first = Floating(19000),
                          .last = Floating(19364),
                          .amount = 500,
                          .currency = 200,
                          .spending = 0,
                          .countUncleared = 1,
                          .lastDayApplies = 1,
                          .accumulate = 1})
      .Record(701, Budget{.period = 3,
                          .first = Floating(19000),
                          .last = Floating(19100),
                          .amount = 80,
                          .currency = 201,
                          .spending = 1,
                          .countUncleared = 0,
                          .older = true})
      .Record(710, BudgetFilter{.budget = 700, .mode = 1, .kind = 3, .item = 400})
      .Record(711, BudgetFilter{.budget = 700, .mode = 0, .kind = 0, .item = 300})
      .Record(720, Event{.day = Floating(19050) + 0.3, .nameText = 1005, .completed = 1})
      // Blocks the conversion passes over.
      .Block(103, 990, std::vector<uint8_t>(16, 1))
      .Block(106, 991, std::vector<uint8_t>(8, 1))
      .Block(214, 992, std::vector<uint8_t>(136, 1))
      .Record(993, Account{.nameText = 1003}, {.state = 1})
      .Block(0, 994, std::vector<uint8_t>(64, 1))
      .Block(1, 995, std::vector<uint8_t>(16, 'z'), {.state = 1})
      .Bytes();
}

TEST_F(OldDataBaseConverterTest, HeaderValuesSlotsAndPassword) {
  ConvertedFile file = Convert(FullOldFile());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);
  EXPECT_EQ(file.version, 410u);
  const TDBHeader& h = file.header;
  // A fresh nonzero database id; the stamp starts at 0 and the creation mark at 100000.
  EXPECT_NE(h.databaseId, 0u);
  EXPECT_EQ(h.stamp, 0u);
  EXPECT_EQ(h.creationMark, 100000u);
  EXPECT_EQ(h.firstDayOfWeek, 6);
  EXPECT_EQ(h.defaultCurrencyId, 100001u);  // the built-in EUR
  // The focused old account 300 becomes the panel item.
  EXPECT_EQ(h.accountsPanelItemId, 300 + E);
  EXPECT_EQ(h.periodFirstDay, ADate(19000));
  // Only the whole day of the period's end is kept.
  EXPECT_EQ(h.periodLastDay, ADate(19030));
  EXPECT_EQ(h.passwordStamp, 0u);

  // The password is kept as a hash record only.
  const std::u16string stored = h.PasswordText();
  EXPECT_TRUE(IsPasswordRecord(stored));
  EXPECT_TRUE(VerifyPassword(stored, kPassword));
  EXPECT_FALSE(VerifyPassword(stored, kStoredPassword));
  // The old password text 900 is not carried into the pool.
  EXPECT_EQ(file.Text(900 + T), u"");
  // Neither the password nor its stored form appears anywhere in the written bytes as UTF-16.
  EXPECT_FALSE(testing::Contains(written_, testing::Utf16Bytes(kPassword)));
  EXPECT_FALSE(testing::Contains(written_, testing::Utf16Bytes(kStoredPassword)));

  EXPECT_EQ(file.slots[0].textId, 1010 + T);
  EXPECT_EQ(file.slots[1].textId, 0u);
  // Slot 2 keeps its shifted id though no block holds text 1011; unset slots stay 0.
  EXPECT_EQ(file.slots[2].textId, 1011 + T);
  EXPECT_EQ(file.slots[3].textId, 0u);
  EXPECT_EQ(file.slots[4].textId, 0u);
}

TEST_F(OldDataBaseConverterTest, TextsOfBothEncodingsBecomeTextRecords) {
  ConvertedFile file = Convert(FullOldFile());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);
  EXPECT_TRUE(file.report.Complete());
  EXPECT_EQ(file.Text(1001 + T), u"Euro");
  // The narrow byte 0x80 reads as the euro sign under the fixed environment's code page.
  EXPECT_EQ(file.Text(1002 + T), u"\u20AC");
  EXPECT_EQ(file.Text(1003 + T), u"Caf\u00E9 account");
  EXPECT_EQ(file.Text(1004 + T), u"\u041A\u0440\u0443\u043F\u044B");
  EXPECT_EQ(file.Text(1010 + T), u"Receipt no.");
  EXPECT_EQ(file.Text(995 + T), u"");  // a free block
  // The pool holds exactly the texts of the blocks in use, the password's
  // excepted, each under its shifted id with stamp 0.
  EXPECT_EQ(file.db->TextPool().Size(), 6u);
  for (const auto& [id, text] : file.db->TextPool()) EXPECT_EQ(text.stamp, 0u) << id;
}

TEST_F(OldDataBaseConverterTest, CurrenciesRatesAccountsGroupsAndCategories) {
  ConvertedFile file = Convert(FullOldFile());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);

  const TCurrency* eur = file.Entry<TCurrency>(100001);
  ASSERT_TRUE(eur);
  // The built-in EUR is stored at its standard id 100001 with stamp 0.
  EXPECT_EQ(eur->header.stamp, 0u);
  EXPECT_EQ(eur->symbolTextId, 1002 + T);
  EXPECT_EQ(eur->nameTextId, 1001 + T);
  EXPECT_EQ(eur->reservedValue, 77u);
  EXPECT_EQ(eur->symbolAfterAmount, 1);
  EXPECT_EQ(eur->decimalPlaces, 2);
  EXPECT_EQ(eur->enabled, 1);
  // visible becomes enabled and the built-in flag becomes codeLocked.
  EXPECT_EQ(eur->codeLocked, 1);
  EXPECT_EQ(eur->updateRate, 1);
  EXPECT_EQ(eur->GetCode(), u"EUR");
  // Nothing is stored under the computed id of old currency 200.
  EXPECT_FALSE(file.HasId(200 + E));

  const TCurrency* custom = file.Entry<TCurrency>(201 + E);
  ASSERT_TRUE(custom);
  // Not built in, so 201 keeps its computed id and its code stays unlocked.
  EXPECT_EQ(custom->decimalPlaces, 3);
  EXPECT_EQ(custom->enabled, 0);
  EXPECT_EQ(custom->codeLocked, 0);
  EXPECT_EQ(custom->GetCode(), u"XYZ");
  const TCurrency* older = file.Entry<TCurrency>(202 + E);
  ASSERT_TRUE(older);
  EXPECT_EQ(older->decimalPlaces, 0);  // the older layout's "no decimals" flag
  EXPECT_EQ(older->enabled, 1);
  EXPECT_EQ(older->updateRate, 0);
  EXPECT_EQ(older->GetCode(), u"");

  const TExRate* rate = file.Entry<TExRate>(210 + E);
  ASSERT_TRUE(rate);
  // Both ends map like any reference: the built-in old currency becomes 100001 and the other keeps
  // its computed id. No day is set.
  EXPECT_EQ(rate->firstCurrencyId, 100001u);
  EXPECT_EQ(rate->secondCurrencyId, 201 + E);
  EXPECT_EQ(rate->rate, 1.25);
  EXPECT_EQ(rate->day, ADate(0));

  const TAccGroup* group = file.Entry<TAccGroup>(310 + E);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->nameTextId, 1013 + T);
  EXPECT_EQ(group->commentTextId, 1014 + T);
  // A group's currency maps the same way.
  EXPECT_EQ(group->currencyId, 100001u);
  EXPECT_EQ(group->iconIndex, 7u);

  const TAccount* account = file.Entry<TAccount>(300 + E);
  ASSERT_TRUE(account);
  // Converted accounts carry header version 1.
  EXPECT_EQ(account->header.version, 1u);
  EXPECT_EQ(account->nameTextId, 1003 + T);
  EXPECT_EQ(account->commentTextId, 1015 + T);
  EXPECT_EQ(account->currencyId, 201 + E);
  EXPECT_EQ(account->groupId, 310 + E);
  EXPECT_EQ(account->iconIndex, 5u);
  EXPECT_EQ(account->initialBalance, 150.5);
  // The .75 fraction of the date is dropped.
  EXPECT_EQ(account->legacyDate, ADate(15000));
  // Options 1 gives visible 1, and the older account with options 0 is hidden.
  EXPECT_EQ(account->visible, 1);
  const TAccount* olderAccount = file.Entry<TAccount>(301 + E);
  ASSERT_TRUE(olderAccount);
  EXPECT_EQ(olderAccount->commentTextId, 1017 + T);
  EXPECT_EQ(olderAccount->currencyId, 100001u);
  // An old group of 0 stays 0 and gets no offset.
  EXPECT_EQ(olderAccount->groupId, 0u);
  EXPECT_EQ(olderAccount->initialBalance, -20);
  EXPECT_EQ(olderAccount->legacyDate, ADate(14000));
  EXPECT_EQ(olderAccount->visible, 0);

  const TCategory* category = file.Entry<TCategory>(400 + E);
  ASSERT_TRUE(category);
  EXPECT_EQ(category->parentId, 3u);  // old root 2 becomes 3
  EXPECT_EQ(category->nameTextId, 1004 + T);
  EXPECT_EQ(category->commentTextId, 0u);
  EXPECT_EQ(category->iconIndex, 12u);
  const TCategory* child = file.Entry<TCategory>(401 + E);
  ASSERT_TRUE(child);
  // A parent of 100 or more gets the entry offset like any entry id.
  EXPECT_EQ(child->parentId, 400 + E);
  ASSERT_TRUE(file.Entry<TCategory>(450 + E));
  // Old root 5 is not among 1 to 3, so it stays 5.
  EXPECT_EQ(file.Entry<TCategory>(450 + E)->parentId, 5u);
}

TEST_F(OldDataBaseConverterTest, TransactionsSplitHeadsAndTagLinks) {
  ConvertedFile file = Convert(FullOldFile());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);

  const TTransaction* part = file.Entry<TTransaction>(500 + E);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->categoryId, 400 + E);
  EXPECT_EQ(part->sourceAccountId, 300 + E);
  EXPECT_EQ(part->targetAccountId, 0u);
  // The split group becomes the parent id.
  EXPECT_EQ(part->parentId, 550 + E);
  EXPECT_EQ(part->loanId, 0u);
  EXPECT_EQ(part->descriptionId, 1005 + T);
  // text5 becomes the attached files text.
  EXPECT_EQ(part->attachedFilesId, 1009 + T);
  // The 0.6 fraction of the day is dropped.
  EXPECT_EQ(part->date, ADate(19000));
  EXPECT_EQ(part->amountPaid, 30);
  EXPECT_EQ(part->quantity, 1);
  EXPECT_EQ(part->status, kStatusCleared);
  // The check box becomes customField2.
  EXPECT_EQ(part->customField2, 1);
  // Without a second currency there is no transaction currency.
  EXPECT_EQ(part->currencyId, 0u);
  const TTransaction* secondPart = file.Entry<TTransaction>(501 + E);
  ASSERT_TRUE(secondPart);
  EXPECT_EQ(secondPart->parentId, 550 + E);
  EXPECT_EQ(secondPart->status, kStatusReconciled);  // reconciled wins over cleared

  // A linked transaction without a source account keeps its amount out as
  // its amount in the transaction currency.
  const TTransaction* linked = file.Entry<TTransaction>(502 + E);
  ASSERT_TRUE(linked);
  // The link becomes the loan id, 600 + E.
  EXPECT_EQ(linked->loanId, 600 + E);
  EXPECT_EQ(linked->currencyId, 100001u);
  EXPECT_EQ(linked->amountPaid, 0);
  EXPECT_EQ(linked->amountReceived, 45);
  EXPECT_EQ(linked->currencyAmount, 40);
  // The linked transaction was not cleared, so it is uncleared.
  EXPECT_EQ(linked->status, kStatusUncleared);

  const TTransaction* older = file.Entry<TTransaction>(503 + E);
  ASSERT_TRUE(older);
  // Only the older layout carries a family member. Its texts 2, 3 and 4 become the comment and
  // custom fields 1 and 3.
  EXPECT_EQ(older->familyMemberId, 460 + E);
  EXPECT_EQ(older->commentId, 1006 + T);
  EXPECT_EQ(older->customField1Id, 1007 + T);
  EXPECT_EQ(older->customField3Id, 1008 + T);
  EXPECT_EQ(older->parentId, 551 + E);
  // The older layout has no text 5.
  EXPECT_EQ(older->attachedFilesId, 0u);

  const TTransaction* plain = file.Entry<TTransaction>(504 + E);
  ASSERT_TRUE(plain);
  // The plain layout keeps no split group.
  EXPECT_EQ(plain->parentId, 0u);
  // In the plain layout the cleared and reconciled flags give no cleared status.
  EXPECT_EQ(plain->status, kStatusUncleared);
  EXPECT_EQ(plain->currencyId, 201 + E);
  EXPECT_EQ(plain->currencyAmount, 5);  // rate times the amount out
  EXPECT_EQ(plain->quantity, 2);

  // One split head per split group, none for the plain transaction's group.
  std::vector<const TSplit*> splits = file.All<TSplit>();
  // Groups 550 and 551 get heads; 552 belongs to the plain transaction and 553 to a schedule.
  ASSERT_EQ(splits.size(), 2u);
  const TSplit* head = file.Entry<TSplit>(550 + E);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->date, ADate(19000));
  EXPECT_EQ(head->accountId, 300 + E);
  EXPECT_EQ(head->status, kStatusCleared);  // from the group's first part
  // The part's description is not copied onto the head.
  EXPECT_EQ(head->descriptionId, 0u);
  const TSplit* olderHead = file.Entry<TSplit>(551 + E);
  ASSERT_TRUE(olderHead);
  EXPECT_EQ(olderHead->accountId, 301 + E);

  // One tag link per tagged transaction or schedule, ids from half the entry
  // offset on, in the order of the blocks.
  std::map<uint64_t, std::pair<uint64_t, uint64_t>> tags;
  // Tag links are keyed by their own id. Ids start at E / 2 = 500050 and rise by one per tagged
  // block: parts 500 and 504, then schedule 800.
  for (const TTag* tag : file.All<TTag>()) tags[tag->header.id] = {tag->taggedEntryId, tag->tagId};
  std::map<uint64_t, std::pair<uint64_t, uint64_t>> expected = {
      {E / 2, {500 + E, 450 + E}},
      {E / 2 + 1, {504 + E, 450 + E}},
      {E / 2 + 2, {800 + E, 450 + E}},
  };
  EXPECT_EQ(tags, expected);
}

TEST_F(OldDataBaseConverterTest, SchedulesLoansBudgetsFiltersAndEvents) {
  ConvertedFile file = Convert(FullOldFile());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);

  const TScheduledTransaction* yearly = file.Entry<TScheduledTransaction>(800 + E);
  ASSERT_TRUE(yearly);
  EXPECT_EQ(yearly->rule.kind, TScheduleRule::kMonthly);
  for (int month = 0; month < 12; ++month) {
    // Old kind 5 with yearly month 2 becomes a monthly rule with only month index 2 set, though
    // the old record set every month.
    EXPECT_EQ(yearly->rule.months[month], month == 2 ? 1 : 0) << month;
  }
  EXPECT_EQ(yearly->rule.firstDay, ADate(19100));
  EXPECT_EQ(yearly->rule.lastDay, ADate(19500));
  // lastDayApplies gives hasEnd.
  EXPECT_EQ(yearly->rule.hasEnd, 1);
  EXPECT_EQ(yearly->rule.interval, 15);
  const uint8_t weekdays[7] = {1, 0, 1, 0, 0, 0, 1};
  for (int day = 0; day < 7; ++day) EXPECT_EQ(yearly->rule.weekdays[day], weekdays[day]);
  EXPECT_EQ(yearly->rule.weekParity, 2);
  EXPECT_EQ(yearly->rule.isVirtual, 0);
  // The transaction's own day 19999 is dropped, so the schedule's date is 0.
  EXPECT_EQ(yearly->date, ADate(0));
  EXPECT_EQ(yearly->parentId, 0u);
  // The schedule's uncleared flag wins over its transaction's cleared flag.
  EXPECT_EQ(yearly->status, kStatusUncleared);
  EXPECT_EQ(yearly->sourceAccountId, 300 + E);
  EXPECT_EQ(yearly->amountPaid, 12);
  EXPECT_FALSE(file.HasId(553 + E));  // schedules make no split head

  const TScheduledTransaction* monthly = file.Entry<TScheduledTransaction>(801 + E);
  ASSERT_TRUE(monthly);
  EXPECT_EQ(monthly->rule.kind, TScheduleRule::kMonthly);
  // Interval 32 in the older layout becomes kLastDayOfMonth, and every month is set.
  EXPECT_EQ(monthly->rule.interval, TScheduleRule::kLastDayOfMonth);
  for (int month = 0; month < 12; ++month) EXPECT_EQ(monthly->rule.months[month], 1) << month;
  EXPECT_EQ(monthly->status, kStatusCleared);
  EXPECT_EQ(monthly->sourceAccountId, 301 + E);

  const TLoan* loan = file.Entry<TLoan>(600 + E);
  ASSERT_TRUE(loan);
  EXPECT_EQ(loan->categoryId, 400 + E);
  EXPECT_EQ(loan->familyMemberId, 460 + E);
  EXPECT_EQ(loan->payeeId, 470 + E);
  // The old loan has no project.
  EXPECT_EQ(loan->projectId, 0u);
  EXPECT_EQ(loan->nameId, 1005 + T);
  EXPECT_EQ(loan->commentId, 1020 + T);
  EXPECT_EQ(loan->accountId, 300 + E);
  EXPECT_EQ(loan->currencyId, 201 + E);
  EXPECT_EQ(loan->borrowed, 1);
  EXPECT_EQ(loan->amount, 1000);
  // The repayment amount equals the amount.
  EXPECT_EQ(loan->repaymentAmount, 1000);
  EXPECT_EQ(loan->date, ADate(18000));
  // Without the repayment flag: 365 days after the loan's date.
  EXPECT_EQ(loan->repaymentDate, ADate(18365));
  EXPECT_EQ(loan->transactionId, 0u);
  EXPECT_EQ(loan->months, 12);

  const TBudget* once = file.Entry<TBudget>(700 + E);
  ASSERT_TRUE(once);
  EXPECT_EQ(once->nameTextId, 1021 + T);
  EXPECT_EQ(once->commentTextId, 1022 + T);
  EXPECT_EQ(once->currencyId, 100001u);
  EXPECT_EQ(once->amount, 500);
  // Period 0 becomes interval 0 with both ends set.
  EXPECT_EQ(once->interval, 0);
  EXPECT_EQ(once->hasStart, 1);
  EXPECT_EQ(once->hasEnd, 1);
  EXPECT_EQ(once->startDay, ADate(19000));
  EXPECT_EQ(once->endDay, ADate(19364));
  EXPECT_EQ(once->accumulate, 1);
  EXPECT_EQ(once->incomes, 1);  // a savings target
  EXPECT_EQ(once->expenses, 1);
  EXPECT_EQ(once->includeLoans, 1);
  EXPECT_EQ(once->includeTransfers, 0);
  // spending 0 sets both incomes and expenses, and countUncleared 1 gives excludeUncleared 0.
  // Loans are included, transfers are not, and the depth is 5.
  EXPECT_EQ(once->excludeUncleared, 0);
  EXPECT_EQ(once->depth, 5);
  const TBudget* monthlyBudget = file.Entry<TBudget>(701 + E);
  ASSERT_TRUE(monthlyBudget);
  EXPECT_EQ(monthlyBudget->interval, 3);
  // Period 3 has neither end. spending 1 turns incomes off and countUncleared 0 gives
  // excludeUncleared 1.
  EXPECT_EQ(monthlyBudget->hasStart, 0);
  EXPECT_EQ(monthlyBudget->hasEnd, 0);
  EXPECT_EQ(monthlyBudget->incomes, 0);
  EXPECT_EQ(monthlyBudget->excludeUncleared, 1);
  EXPECT_EQ(monthlyBudget->accumulate, 0);

  const TBudgetFilter* categoryFilter = file.Entry<TBudgetFilter>(710 + E);
  ASSERT_TRUE(categoryFilter);
  EXPECT_EQ(categoryFilter->budgetId, 700 + E);
  EXPECT_EQ(categoryFilter->itemId, 400 + E);
  // Mode 1 makes the filter exclude its item.
  EXPECT_EQ(categoryFilter->exclude, 1);
  EXPECT_EQ(categoryFilter->kind, 4);  // old kind 3
  const TBudgetFilter* accountFilter = file.Entry<TBudgetFilter>(711 + E);
  ASSERT_TRUE(accountFilter);
  EXPECT_EQ(accountFilter->kind, 0);
  EXPECT_EQ(accountFilter->itemId, 300 + E);

  const TEvent* event = file.Entry<TEvent>(720 + E);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->descriptionId, 1005 + T);
  EXPECT_EQ(event->day, ADate(19050));
  // A single day: both days are the event's whole day, with the .3 fraction dropped.
  EXPECT_EQ(event->secondDay, ADate(19050));
  // completed 1 gives a task with completed status; the priority is medium.
  EXPECT_EQ(event->isTask, 1);
  EXPECT_EQ(event->status, TEvent::kCompleted);
  EXPECT_EQ(event->priority, TEvent::kMedium);
}

TEST_F(OldDataBaseConverterTest, SkippedBlocksLeaveNothing) {
  ConvertedFile file = Convert(FullOldFile());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);
  // None of the passed-over blocks leaves an entry: types 103, 106 and 214, a free account, a type
  // 0 block and a free text.
  for (uint64_t oldId : {990, 991, 992, 993, 994, 995})
    EXPECT_FALSE(file.HasId(oldId + E)) << oldId;
  size_t entries = 0;
  for (uint8_t table = 0; table < kTableCount; ++table)
    entries += file.db->EntryTable(table).size();
  // 3 currencies, a rate, a group, 2 accounts, 3 categories, 5 transactions,
  // 2 split heads, 3 tag links, 2 schedules, a loan, 2 budgets, 2 filters and
  // an event.
  EXPECT_EQ(entries, 28u);
  for (uint8_t table = 0; table < kTableCount; ++table) {
    for (const auto& [id, entry] : file.db->EntryTable(table)) {
      // Every converted entry has stamp 0 and no owner.
      EXPECT_EQ(entry->header.stamp, 0u) << id;
      EXPECT_EQ(entry->header.ownerId, 0u) << id;
    }
  }
}

TEST_F(OldDataBaseConverterTest, BudgetFlagsByLayoutAndPeriod) {
  struct Case {
    bool older;
    uint32_t period;
    uint8_t lastDayApplies;
    uint8_t hasStart, hasEnd;
  } cases[] = {
      {true, 0, 0, 1, 1},  {true, 3, 1, 0, 0},  {false, 0, 0, 1, 0},
      {false, 0, 1, 1, 1}, {false, 5, 1, 0, 0},
  };
  // The cases trace one rule. Period 0 always has a start. Its end follows lastDayApplies in the
  // current layout but is always set in the older one. Any other period has neither start nor end.
  for (const Case& c : cases) {
    ConvertedFile file = Convert(OldFileWriter()
                                     .Record(700, Budget{.period = c.period,
                                                         .lastDayApplies = c.lastDayApplies,
                                                         .older = c.older})
                                     .Bytes());
    const TBudget* budget = file.Entry<TBudget>(700 + E);
    ASSERT_TRUE(budget) << c.older << c.period;
    EXPECT_EQ(budget->hasStart, c.hasStart) << c.older << c.period;
    EXPECT_EQ(budget->hasEnd, c.hasEnd) << c.older << c.period << int(c.lastDayApplies);
  }
}

TEST_F(OldDataBaseConverterTest, ScheduleKindsAndMonthFlags) {
  std::array<uint8_t, 12> someMonths = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
  std::array<uint8_t, 12> all{};
  all.fill(1);
  std::array<uint8_t, 12> december{};
  december[11] = 1;
  struct Case {
    bool older;
    uint8_t oldKind;
    int8_t yearlyMonth;
    uint8_t kind;
    std::array<uint8_t, 12> months;
  } cases[] = {
      {false, 1, 0, TScheduleRule::kNone, someMonths},
      {false, 2, 0, TScheduleRule::kEveryNDays, someMonths},
      {false, 3, 0, TScheduleRule::kWeekly, someMonths},
      {false, 4, 0, TScheduleRule::kMonthly, someMonths},
      {false, 5, 11, TScheduleRule::kMonthly, december},
      {false, 5, -1, TScheduleRule::kMonthly, {}},  // no month matches
      {true, 4, 0, TScheduleRule::kMonthly, all},
      {true, 1, 0, TScheduleRule::kNone, all},
      {true, 5, 11, TScheduleRule::kMonthly, december},
  };
  // Every case writes the same month flags. The current layout keeps them for kinds 1 to 4. For
  // kind 5 they are replaced by the single yearly month, or by none when that month is -1. The
  // older layout sets every month, except kind 5, which sets only its yearly month.
  for (const Case& c : cases) {
    ConvertedFile file = Convert(OldFileWriter()
                                     .Record(800, Schedule{.kind = c.oldKind,
                                                           .yearlyMonth = c.yearlyMonth,
                                                           .months = someMonths,
                                                           .older = c.older})
                                     .Bytes());
    const TScheduledTransaction* schedule = file.Entry<TScheduledTransaction>(800 + E);
    ASSERT_TRUE(schedule) << int(c.oldKind);
    EXPECT_EQ(schedule->rule.kind, c.kind) << c.older << int(c.oldKind);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(schedule->rule.months[i], c.months[i]) << c.older << int(c.oldKind) << " " << i;
    }
  }
}

TEST_F(OldDataBaseConverterTest, LinkedAmountMovesFromTheOpenSide) {
  struct Case {
    Transaction::Layout layout;
    uint32_t source, linked;
    double paid, received, currencyAmount;
  } cases[] = {
      {Transaction::kCurrent, 0, 600, 0, 45, 40},    // no source: the amount out moves
      {Transaction::kCurrent, 300, 600, 40, 0, 45},  // else the amount in moves
      {Transaction::kPlain, 300, 600, 40, 0, 45},
      {Transaction::kCurrent, 300, 0, 40, 45, 0},  // not linked: nothing moves
      {Transaction::kOlder, 300, 600, 40, 45, 0},  // the older layout has no link
  };
  for (const Case& c : cases) {
    // Every case writes amount out 40, amount in 45 and target 301, so currencyAmount shows which
    // amount moved.
    ConvertedFile file = Convert(OldFileWriter()
                                     .Record(500, Transaction{.layout = c.layout,
                                                              .source = c.source,
                                                              .target = 301,
                                                              .amountOut = 40,
                                                              .amountIn = 45,
                                                              .linked = c.linked})
                                     .Bytes());
    const TTransaction* t = file.Entry<TTransaction>(500 + E);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->amountPaid, c.paid) << int(c.layout) << " " << c.source << " " << c.linked;
    EXPECT_EQ(t->amountReceived, c.received) << int(c.layout) << " " << c.source;
    EXPECT_EQ(t->currencyAmount, c.currencyAmount) << int(c.layout) << " " << c.source;
  }
}

TEST_F(OldDataBaseConverterTest, PasswordLengthsAndEncodings) {
  // Stored units are the password's lowered by the length: never zero here.
  std::u16string seventy;
  std::u16string seventyPlain;
  for (int i = 0; i < 70; ++i) {
    // 'a' + i % 26 is at least 97, so minus 70 is at least 27 and never zero.
    seventy.push_back(static_cast<char16_t>(u'a' + i % 26 - 70));
    seventyPlain.push_back(static_cast<char16_t>(u'a' + i % 26));
  }
  struct Case {
    const char* what;
    OldFileWriter file;
    std::optional<std::u16string> password;
  } cases[] = {
      {"70 units keep their first 60, each raised by 70",
       OldFileWriter().PasswordText(900).WideText(900, seventy), seventyPlain.substr(0, 60)},
      {"8-bit text", OldFileWriter().PasswordText(900).NarrowText(900, "^_`"), u"abc"},
      {"a unit below the length wraps around",
       OldFileWriter().PasswordText(900).WideText(900, u"\xFFFF"), std::u16string(1, u'\0')},
      {"no password text", OldFileWriter().PasswordText(0).NarrowText(0, "abc"), std::nullopt},
      {"password text missing", OldFileWriter().PasswordText(900), std::nullopt},
      {"empty password text", OldFileWriter().PasswordText(900).WideText(900, u""), std::nullopt},
  };
  for (Case& c : cases) {
    ConvertedFile file = Convert(c.file.Bytes());
    ASSERT_EQ(file.status, kFileNeedsUpgrade) << c.what;
    // No case leaves the password text 900 in the pool.
    EXPECT_FALSE(file.HasId(900 + T)) << c.what;
    EXPECT_EQ(file.Text(900 + T), u"") << c.what;
    if (!c.password) {
      // Without a usable password text the header has no password.
      EXPECT_EQ(file.header.passwordLength, 0) << c.what;
      continue;
    }
    const std::u16string stored = file.header.PasswordText();
    EXPECT_TRUE(IsPasswordRecord(stored)) << c.what;
    // The password is found by adding the length back: '^', '_' and '`' plus 3 give "abc", and
    // 0xFFFF plus 1 wraps to 0.
    EXPECT_TRUE(VerifyPassword(stored, *c.password)) << c.what;
    // Appending one unit makes verification fail.
    EXPECT_FALSE(VerifyPassword(stored, *c.password + u"z")) << c.what;
  }
}

TEST_F(OldDataBaseConverterTest, TheFirstPassKeepsToTheChain) {
  // A built-in currency in a block larger than its record, then one in a
  // block with size field 0 (no data: no code, so not built in).
  Currency usd{.builtIn = 1, .code = "USD"};
  std::vector<uint8_t> big = usd.Bytes();
  // Padding to 100 bytes of 0xAB: the chain steps by the block's size, so the padding is never
  // read as a next block.
  big.resize(100, 0xAB);
  ConvertedFile file = Convert(OldFileWriter()
                                   .Block(110, 200, big)
                                   .Record(201, Currency{.builtIn = 1, .code = "GBP"})
                                   .Block(110, 202, {}, {.sizeField = 0})
                                   .Record(300, Account{.currency = 201})
                                   .Bytes());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);
  // USD in the oversized block and GBP both reach their standard ids, 100000 and 100002.
  EXPECT_TRUE(file.Entry<TCurrency>(100000));
  EXPECT_TRUE(file.Entry<TCurrency>(100002));
  // The empty type 110 block becomes a currency with no code under its computed id.
  const TCurrency* empty = file.Entry<TCurrency>(202 + E);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetCode(), u"");
  ASSERT_TRUE(file.Entry<TAccount>(300 + E));
  // The account's old currency 201 resolves to GBP's standard id.
  EXPECT_EQ(file.Entry<TAccount>(300 + E)->currencyId, 100002u);
}

TEST_F(OldDataBaseConverterTest, FilesWithoutBlocksConvertToAnEmptyDatabase) {
  // 532 is the first offset past the header values: offset 12 and a 531-byte file are refused
  // below. Each offset here gives a file with no blocks.
  for (uint32_t firstBlock : {532u, 1024u, 4096u}) {
    ConvertedFile file = Convert(OldFileWriter().FirstBlockAt(firstBlock).Bytes());
    ASSERT_EQ(file.status, kFileNeedsUpgrade) << firstBlock;
    EXPECT_EQ(written_.size(), 1024u);  // the whole header area, for any reader
    EXPECT_TRUE(file.report.Complete());
    EXPECT_TRUE(file.db->TextPool().Empty());
    for (uint8_t table = 0; table < kTableCount; ++table) {
      EXPECT_TRUE(file.db->EntryTable(table).empty());
    }
  }
}

TEST_F(OldDataBaseConverterTest, DamagedFilesAreRefused) {
  std::vector<uint8_t> good = OldFileWriter().Record(300, Account{}).Bytes();
  std::vector<uint8_t> cutHeader = good;
  // Six bytes are fewer than a 12-byte block header.
  cutHeader.insert(cutHeader.end(), {0, 115, 0, 0, 1, 0});
  std::vector<uint8_t> cutData = good;
  cutData.pop_back();
  std::vector<uint8_t> shortHeaderValues = Cut(OldFileWriter().FirstBlockAt(600).Bytes(), 531);
  std::vector<uint8_t> wrongSignature = good;
  // Byte 8 lies in the signature.
  wrongSignature[8] = 'X';
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"block header cut by the end", cutHeader},
      {"block data cut by the end", cutData},
      {"size past the end", OldFileWriter().Block(115, 300, {1}, {.sizeField = 64}).Bytes()},
      {"size class past the end",
       OldFileWriter().Block(2, 300, std::vector<uint8_t>(63), {.sizeField = 0}).Bytes()},
      {"size looping back", OldFileWriter().Block(1, 300, {}, {.sizeField = 0xFFFFFFF4u}).Bytes()},
      {"first block past the end", Cut(OldFileWriter().FirstBlockAt(5000).Bytes(), 4999)},
      {"first block inside the header values", OldFileWriter().FirstBlockAt(12).Bytes()},
      {"file shorter than the header values", shortHeaderValues},
      {"wrong signature", wrongSignature},
      {"current version", OldFileWriter().Version(400).Bytes()},
      {"too old", OldFileWriter().Version(279).Bytes()},
  };
  // Every case fails Convert, which the helper reports as kFileInvalid. Version 400 is refused as
  // current and 279 as too old.
  for (const Case& c : cases) {
    ConvertedFile file = Convert(c.file);
    EXPECT_EQ(file.status, kFileInvalid) << c.what;
  }
  // The first-block offset past the end is refused, but not one at the end.
  std::vector<uint8_t> atEnd = OldFileWriter().FirstBlockAt(5000).Bytes();
  EXPECT_EQ(Convert(atEnd).status, kFileNeedsUpgrade);
}

// A record block shorter than its type's record is read on into the bytes
// that follow it, as files written by the old program expect; bytes beyond
// the end of the file read as 0.
TEST_F(OldDataBaseConverterTest, ShortRecordBlocksReadOnIntoTheBytesThatFollow) {
  // Truncates a record's bytes to make a block shorter than its type's record.
  auto cut = [](std::vector<uint8_t> record, size_t size) {
    record.resize(size);
    return record;
  };
  // The floating date of day 19000 is the double 0x40E5C32000000000: its
  // high half is read from the old id of the block after the event's.
  const uint32_t day19000High = 0x40E5C320;
  const std::vector<uint8_t> file =
      OldFileWriter()
          .DefaultCurrency(200)
          // The update flag and the code are the next block's first bytes:
          // its state 0 and the letters of a type 85 block, which is skipped.
          .Block(110, 200, cut(Currency{.builtIn = 1}.Bytes(), 16))
          .Raw({0, 'U', 'S', 'D', 0, 0, 0, 0, 0, 0, 0, 0})
          .Record(210, ExRate{.first = 200, .second = 201, .rate = 1.5})
          // The filtered item is the next block's state, type and two bytes.
          .Block(109, 710, cut(BudgetFilter{.budget = 700, .mode = 1, .item = 300}.Bytes(), 8))
          // An event without data: its record is the next block, an empty
          // one whose old id and data hold the day, the name and the flag.
          .Block(114, 720, {})
          .Block(0, day19000High, testing::ByteImage(20).U32(0, 1005).U8(8, 1).Bytes())
          // The last block ends inside its record's parent id.
          .Block(112, 400, cut(Category{.nameText = 1003, .icon = 12, .parent = 2}.Bytes(), 10))
          .Bytes();
  ConvertedFile converted = Convert(file);
  ASSERT_EQ(converted.status, kFileNeedsUpgrade);

  // The code comes from the raw block that follows the currency, so the currency is the built-in
  // USD at StandardCurrencyId(0).
  const TCurrency* usd = converted.Entry<TCurrency>(StandardCurrencyId(0));
  ASSERT_TRUE(usd) << "the built-in USD";
  EXPECT_EQ(std::string(usd->code.begin(), usd->code.end()), "USD");
  EXPECT_FALSE(converted.HasId(200 + E));
  EXPECT_EQ(converted.header.defaultCurrencyId, StandardCurrencyId(0));
  const TExRate* rate = converted.Entry<TExRate>(210 + E);
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->firstCurrencyId, StandardCurrencyId(0));

  const TBudgetFilter* filter = converted.Entry<TBudgetFilter>(710 + E);
  ASSERT_TRUE(filter);
  // The item is the next block's first four bytes: state 0, type 114 and two zero bytes read
  // little-endian as 114 << 8 = 29184, and E is then added.
  EXPECT_EQ(filter->itemId, (uint64_t{114} << 8) + E);

  const TEvent* event = converted.Entry<TEvent>(720 + E);
  ASSERT_TRUE(event);
  // The day's low half is the next block's state, type and two zero bytes, and its high half is
  // that block's old id.
  EXPECT_EQ(event->day, ADate(19000));
  EXPECT_EQ(event->descriptionId, 1005 + T);
  EXPECT_EQ(event->status, TEvent::kCompleted);

  const TCategory* category = converted.Entry<TCategory>(400 + E);
  ASSERT_TRUE(category);
  EXPECT_EQ(category->iconIndex, 12u);
  // The parent field keeps enough bytes of old root 2 to stay 2 once zeros past the end are added,
  // and it maps to 3.
  EXPECT_EQ(category->parentId, 3u);
  EXPECT_TRUE(converted.report.Complete());
}

TEST_F(OldDataBaseConverterTest, AnEmptyTextBlockGivesAnEmptyTextUnderItsId) {
  ConvertedFile file = Convert(OldFileWriter()
                                   .NarrowText(1003, "")
                                   .WideText(1004, u"")
                                   .Block(1, 1005, std::vector<uint8_t>(16, 0))
                                   .NarrowText(1003, "later")  // the first text of an id stays
                                   .NarrowText(1006, "Wallet")
                                   .Bytes());
  ASSERT_EQ(file.status, kFileNeedsUpgrade);
  EXPECT_TRUE(file.report.Complete());
  // Empty narrow and wide texts and a block of zeros each store an empty text. The later 1003 does
  // not replace the first.
  for (uint64_t id : {1003, 1004, 1005}) {
    const TPoolText* text = file.db->TextPool().Find(id + T);
    ASSERT_TRUE(text) << id;
    EXPECT_EQ(text->text, u"") << id;
  }
  EXPECT_EQ(file.Text(1006 + T), u"Wallet");
  // Four texts: 1003, 1004, 1005 and 1006.
  EXPECT_EQ(file.db->TextPool().Size(), 4u);
}

TEST_F(OldDataBaseConverterTest, RepeatedOldIdsKeepTheFirstEntry) {
  ConvertedFile file = Convert(OldFileWriter()
                                   .Record(300, Account{.icon = 1})
                                   .Record(300, Account{.icon = 2})
                                   .NarrowText(1003, "first")
                                   .NarrowText(1003, "second")
                                   .Bytes());
  ASSERT_TRUE(file.Entry<TAccount>(300 + E));
  // The second account under old id 300 is dropped, and so is the second text 1003.
  EXPECT_EQ(file.Entry<TAccount>(300 + E)->iconIndex, 1u);
  EXPECT_EQ(file.Text(1003 + T), u"first");
  EXPECT_TRUE(file.report.Complete());
}

TEST_F(OldDataBaseConverterTest, EachConversionStartsWithAnEmptyCurrencyMap) {
  // The first file maps its old currency 200 to the built-in EUR; the second
  // has no built-in currency under that old id, so its account keeps the
  // computed id.
  std::vector<uint8_t> first = OldFileWriter()
                                   .Record(200, Currency{.builtIn = 1, .code = "EUR"})
                                   .Record(300, Account{.currency = 200})
                                   .Bytes();
  std::vector<uint8_t> second = OldFileWriter()
                                    .Record(200, Currency{.builtIn = 0, .code = "EUR"})
                                    .Record(300, Account{.currency = 200})
                                    .DefaultCurrency(200)
                                    .Bytes();
  MemoryInputStream firstIn(first);
  MemoryOutputStream firstOut;
  // The free function converts with a converter of its own; the second converter below must not
  // see its currency map.
  ASSERT_TRUE(ConvertOldDataBase(firstIn, firstOut));
  MemoryInputStream secondIn(second);
  // A default-constructed converter; its entry offset is read back through Ids to build the
  // expected ids.
  TOldDataBaseConverter converter;
  EXPECT_TRUE(converter.Ids().Currencies().empty());
  ASSERT_TRUE(converter.Convert(secondIn));
  // A currency with built-in flag 0 adds nothing to the map, even after Convert.
  EXPECT_TRUE(converter.Ids().Currencies().empty());
  MemoryOutputStream secondOut;
  converter.Write(secondOut);

  ConvertedFile one = ReadConverted(firstOut.Bytes());
  ConvertedFile two = ReadConverted(secondOut.Bytes());
  ASSERT_EQ(one.All<TAccount>().size(), 1u);
  EXPECT_EQ(one.All<TAccount>()[0]->currencyId, 100001u);
  const uint64_t offset = converter.Ids().EntryIdOffset();
  ASSERT_TRUE(two.Entry<TAccount>(300 + offset));
  EXPECT_EQ(two.Entry<TAccount>(300 + offset)->currencyId, 200 + offset);
  // The default currency follows the same computed id.
  EXPECT_EQ(two.header.defaultCurrencyId, 200 + offset);
  // Nothing is stored under EUR's standard id in the second file.
  EXPECT_FALSE(two.Entry<TCurrency>(100001));
  // Two conversions, two identities.
  EXPECT_NE(one.header.databaseId, two.header.databaseId);
}

}  // namespace
}  // namespace dalvo
