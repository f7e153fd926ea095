// Writes the seed corpora of the fuzz targets into a folder (normally
// tests/fuzz/corpus), one subfolder per target:
//   make_fuzz_corpus <folder>
// Database seeds come from a small database holding an entry of every class,
// written by the engine itself and rewritten into the older format versions;
// old block-format seeds from the tests' own old file writer; the text seeds
// are written out as they stand. The clock and the random numbers are fixed,
// so the same engine writes the same seeds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "db/core/file_header.h"
#include "db/file/file.h"
#include "tests/db/file/old_format/old_file_writer.h"

namespace {

using namespace dalvo;
using Bytes = std::vector<uint8_t>;

// The folder every seed goes under. It is set once from the command line in main, before any call
// to Put, and each Put appends a target subfolder and a file name to it.
std::filesystem::path gRoot;

// Creates gRoot/target on demand and truncates any existing file, so running the generator again
// replaces seeds rather than appending to them.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::filesystem::path folder = gRoot / target;
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Copies the string's chars byte for byte, so an embedded NUL survives as long as the std::string
// holds it. The amount seeds rely on this through std::string("\x00", 1).
void Put(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

// Writes each UTF-16 code unit as two bytes in the chosen order, with no byte order mark; callers
// prepend one with Concat. Example: u'A' (0x0041) gives 41 00 little-endian and 00 41 big-endian.
// A surrogate pair passes as two separate units.
Bytes Utf16(const std::u16string& text, bool bigEndian) {
  Bytes bytes;
  for (char16_t unit : text) {
    const auto low = static_cast<uint8_t>(unit & 0xFF), high = static_cast<uint8_t>(unit >> 8);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
  }
  return bytes;
}

// Takes a by value, so a braced list such as {0xFF, 0xFE} can bind to it and b is appended after
// it.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// --- A small database of every entry class ---

class CorpusDataBase : public TDataBase {
 public:
  // Hands the base class's dbHeader and textSlots to Fill, which sets header fields and text slots
  // directly instead of going through entries.
  TDBHeader& Header() { return dbHeader; }
  TTextSlots& Slots() { return textSlots; }
};

// Gives ownership of the entry to the database under a fresh id from TCoreDB::NewId. Callers keep
// the returned value and use it as the link in later entries' id fields.
template <class T>
uint64_t Add(CorpusDataBase& db, std::unique_ptr<T> entry) {
  return db.AddEntry(std::move(entry), TCoreDB::NewId());
}

// Every directory item is a TCategory; only parentId tells the trees apart. Here it is the root of
// expenses, payees, family members, projects or tags.
uint64_t AddItem(CorpusDataBase& db, const std::u16string& name, uint64_t parentId) {
  auto item = std::make_unique<TCategory>();
  item->name = name;
  item->parentId = parentId;
  return Add(db, std::move(item));
}

// Links entries only through ids returned by earlier adds, so every reference field in the stream
// points at an entry in the same stream.
void Fill(CorpusDataBase& db) {
  // The additions and the deletion below are grouped in one undo step, which is discarded once
  // they are all done.
  db.NewUndoStep(kUndoAdd);
  auto euro = std::make_unique<TCurrency>();
  euro->SetCode(u"EUR");
  euro->symbol = u"\u20AC";
  euro->name = u"Euro";
  euro->symbolAfterAmount = 1;
  const uint64_t euroId = Add(db, std::move(euro));
  auto franc = std::make_unique<TCurrency>();
  franc->SetCode(u"CHF");
  franc->symbol = u"Fr.";
  franc->name = u"Swiss franc";
  const uint64_t francId = Add(db, std::move(franc));
  auto rate = std::make_unique<TExRate>();
  rate->firstCurrencyId = euroId;
  rate->secondCurrencyId = francId;
  rate->rate = 0.97;
  rate->day = ADate(19600);
  Add(db, std::move(rate));

  auto group = std::make_unique<TAccGroup>();
  group->name = u"Bank";
  group->currencyId = euroId;
  const uint64_t groupId = Add(db, std::move(group));
  auto account = std::make_unique<TAccount>();
  account->name = u"Checking";
  account->comment = u"Main account";
  account->currencyId = euroId;
  account->groupId = groupId;
  account->initialBalance = 1250.75;
  const uint64_t accountId = Add(db, std::move(account));
  auto savings = std::make_unique<TAccount>();
  savings->name = u"Savings";
  savings->currencyId = francId;
  const uint64_t savingsId = Add(db, std::move(savings));

  // One item under each root, so the transaction below can fill its category, payee, family
  // member, project and tag fields from separate trees.
  const uint64_t food = AddItem(db, u"Food", TCategory::kRootExpense);
  const uint64_t payee = AddItem(db, u"Grocer", TCategory::kRootPayees);
  const uint64_t member = AddItem(db, u"Anna", TCategory::kRootFamilyMembers);
  const uint64_t project = AddItem(db, u"Holiday", TCategory::kRootProjects);
  const uint64_t tag = AddItem(db, u"urgent", TCategory::kRootTags);

  auto transaction = std::make_unique<TTransaction>();
  transaction->sourceAccountId = accountId;
  transaction->amountPaid = 42.5;
  transaction->date = ADate(19670);
  transaction->description = u"Weekly shopping";
  transaction->categoryId = food;
  transaction->payeeId = payee;
  transaction->familyMemberId = member;
  transaction->projectId = project;
  transaction->tagIds = {tag};
  Add(db, std::move(transaction));
  // Has a target account and different amounts on each side (100 paid, 97 received), so the seeds
  // also hold a reconciled transfer across the euro and franc accounts.
  auto transfer = std::make_unique<TTransaction>();
  transfer->sourceAccountId = accountId;
  transfer->targetAccountId = savingsId;
  transfer->amountPaid = 100;
  transfer->amountReceived = 97;
  transfer->date = ADate(19671);
  transfer->status = kStatusReconciled;
  Add(db, std::move(transfer));

  auto split = std::make_unique<TSplit>();
  split->accountId = accountId;
  split->date = ADate(19672);
  split->description = u"Split purchase";
  const uint64_t splitId = Add(db, std::move(split));
  // The two parts point at the split through parentId and carry 10 and 20 as amounts.
  for (double amount : {10.0, 20.0}) {
    auto part = std::make_unique<TTransaction>();
    part->sourceAccountId = accountId;
    part->parentId = splitId;
    part->amountPaid = amount;
    part->date = ADate(19672);
    Add(db, std::move(part));
  }

  auto scheduled = std::make_unique<TScheduledTransaction>();
  scheduled->sourceAccountId = accountId;
  scheduled->amountPaid = 800;
  scheduled->description = u"Rent";
  scheduled->rule.kind = TScheduleRule::kMonthly;
  scheduled->rule.interval = 1;
  scheduled->rule.firstDay = ADate(19600);
  Add(db, std::move(scheduled));

  auto event = std::make_unique<TEvent>();
  event->description = u"Call the bank";
  event->day = ADate(19680);
  event->priority = TEvent::kHigh;
  event->tagIds = {tag};
  Add(db, std::move(event));
  // Unlike the open-ended monthly rule above, this weekly rule sets hasEnd and a lastDay, so both
  // kinds of rule reach the seeds.
  auto scheduledEvent = std::make_unique<TScheduledEvent>();
  scheduledEvent->description = u"Pay the rent";
  scheduledEvent->rule.kind = TScheduleRule::kWeekly;
  scheduledEvent->rule.firstDay = ADate(19650);
  scheduledEvent->rule.hasEnd = 1;
  scheduledEvent->rule.lastDay = ADate(19800);
  Add(db, std::move(scheduledEvent));

  auto budget = std::make_unique<TBudget>();
  budget->name = u"Groceries";
  budget->amount = 300;
  budget->currencyId = euroId;
  budget->interval = kIntervalMonth;
  budget->categoryId = food;
  TBudgetFilter filter;
  filter.itemId = accountId;
  filter.kind = TBudgetFilter::kAccount;
  budget->filters.push_back(filter);
  Add(db, std::move(budget));

  auto loan = std::make_unique<TLoan>();
  loan->name = u"Car loan";
  loan->accountId = accountId;
  loan->currencyId = euroId;
  loan->amount = 5000;
  loan->repaymentAmount = 5400;
  loan->interestRate = 4.5;
  loan->date = ADate(19500);
  loan->repaymentDate = ADate(20000);
  Add(db, std::move(loan));

  auto user = std::make_unique<TUser>();
  user->name = u"Ben";
  user->comment = u"Second user";
  user->defaultCurrencyId = francId;
  const uint64_t userId = Add(db, std::move(user));
  auto order = std::make_unique<TSortOrder>();
  order->userId = userId;
  order->itemId = accountId;
  order->position = 2;
  order->expanded = 1;
  Add(db, std::move(order));

  // A deleted directory item leaves deletion records of the entry and its text.
  const uint64_t gone = AddItem(db, u"Old payee", TCategory::kRootPayees);
  db.DeleteEntry(kTableGeneral, gone, true);

  // The header fields are set after the undo step is closed. Fixed values take the place of
  // whatever the header held.
  db.DiscardUndoStep();
  TDBHeader& header = db.Header();
  header.databaseId = 1700000000123;
  header.stamp = 1700000000000;
  header.defaultCurrencyId = euroId;
  header.accountsPanelItemId = accountId;
  header.firstDayOfWeek = 0;
  header.periodFirstDay = ADate(19662);
  header.periodLastDay = ADate(19691);
  // Only slots 0 and 4 receive a stored text and a stamp, so the seeds hold both filled and
  // untouched slots.
  db.Slots()[0] = {db.StoreText(0, u"Receipt number"), 1700000000000};
  db.Slots()[4] = {db.StoreText(0, u"the usual hint"), 1700000000000};
}

// Records of the older versions of every class that has them, made from the
// current record of an entry of the class cut or padded to the older size.
Bytes OlderVersionRecords(const CorpusDataBase& db) {
  MemoryOutputStream out;
  std::vector<uint32_t> done;
  // The done list keeps one sample entry per type code, namely the first one met across all
  // tables.
  for (uint8_t table = 0; table < kTableCount; ++table) {
    for (const auto& [id, entry] : db.EntryTable(table)) {
      const uint32_t typeCode = entry->header.typeCode;
      if (std::find(done.begin(), done.end(), typeCode) != done.end()) continue;
      done.push_back(typeCode);
      MemoryOutputStream current;
      entry->WriteRecord(current);
      // Only versions below the entry's current version are tried.
      for (uint32_t version = 0; version < entry->header.version; ++version) {
        // Reading a clone from 1024 zero bytes as the older version shows how many bytes that
        // version consumes, through in.GetPosition(). Versions the clone refuses to read are
        // skipped, and the entry itself is never read into.
        const Bytes probe(1024, 0);
        MemoryInputStream in(probe);
        if (!entry->Clone()->ReadRecord(in, version)) continue;
        Bytes body = current.Bytes();
        // Cuts the current body to that length, or pads it with zeros when the older version reads
        // more.
        body.resize(in.GetPosition());
        THeader header = entry->header;
        // Each older record gets its own id. For example, versions 0, 1 and 2 of entry 50 become
        // 51, 52 and 53.
        header.id = entry->header.id + 1 + version;
        header.version = version;
        // recordSize must equal the cut body, or a reader would step to the wrong place for the
        // next header.
        header.recordSize = static_cast<uint32_t>(body.size());
        uint8_t encoded[THeader::kSize];
        header.Encode(encoded);
        out.Write(encoded, THeader::kSize);
        out.Write(body.data(), static_cast<uint32_t>(body.size()));
      }
    }
  }
  return out.Bytes();
}

// A file of a format version: the header area, then the record stream,
// compressed from version 430. Slot stamps exist from version 440 only.
Bytes FileOfVersion(const CorpusDataBase& db, uint32_t version, const Bytes& records) {
  MemoryOutputStream out;
  db.WriteFileHeader(out);
  Bytes area = out.Bytes();
  // The area is whatever WriteFileHeader wrote, cut or padded to kDataOffset, so the record stream
  // or compressed body starts exactly at the data offset.
  area.resize(kDataOffset);
  // Bytes 4 to 7 take the requested version, replacing the one WriteFileHeader wrote.
  EncodeU32(area.data() + 4, version);
  if (version < kFirstStampedSlotsVersion) {
    // For unstamped versions, everything from kTextSlotsOffset to the data offset is cleared. Then
    // each slot is written as a bare 8-byte text id, so slot 4 lands at kTextSlotsOffset + 32.
    std::fill(area.begin() + kTextSlotsOffset, area.end(), 0);
    for (int i = 0; i < kTextSlotCount; ++i) {
      EncodeU64(area.data() + kTextSlotsOffset + 8 * i, db.TextSlots()[i].textId);
    }
  }
  if (version < kFirstCompressedVersion) return Concat(area, records);
  MemoryOutputStream body;
  CompressBody(records, body);
  return Concat(area, body.Bytes());
}

// The uncompressed record stream. Both the db_records seeds and the file seeds are built from it.
Bytes RecordsOf(const CorpusDataBase& db) {
  MemoryOutputStream out;
  db.WriteRecords(out);
  return out.Bytes();
}

// --- Old block-format files ---

using namespace dalvo::testing::old_file;

// Record ids link the entries: currency 1, category 11 under 10, account 20 in currency 1, filter
// 31 on budget 30 and category 10, and a payment from account 20. Fields ending in Text name text
// ids from 80 upward, defined by the NarrowText and WideText calls below. older selects version
// 300 and the older layouts; otherwise version 399 and the current ones.
OldFileWriter OldFileOfEveryType(bool older) {
  OldFileWriter file;
  file.Version(older ? 300 : 399).Period(Floating(19600), Floating(19630)).DefaultCurrency(1);
  file.FocusedAccount(20).SlotText(0, 90).SlotText(2, 91);
  file.Record(1, Currency{.symbolText = 80, .nameText = 81, .code = "EUR", .older = older});
  file.Record(2, Currency{.symbolText = 82, .builtIn = 1, .code = "USD", .older = older});
  file.Record(3, ExRate{.first = 1, .second = 2, .rate = 1.08});
  file.Record(10, Category{.nameText = 83, .icon = 4, .older = older});
  file.Record(11, Category{.nameText = 84, .parent = 10, .older = older});
  file.Record(20, Account{.nameText = 85,
                          .currency = 1,
                          .commentText = 86,
                          .initialBalance = 150.25,
                          .date = Floating(19000),
                          .older = older});
  file.Record(30, Budget{.nameText = 87,
                         .period = 2,
                         .first = Floating(19600),
                         .last = Floating(19700),
                         .amount = 400,
                         .currency = 1,
                         .older = older});
  file.Record(31, BudgetFilter{.budget = 30, .mode = 1, .kind = 1, .item = 10});
  Transaction payment{.day = Floating(19610),
                      .source = 20,
                      .amountOut = 12.5,
                      .cleared = 1,
                      .category = 10,
                      .text1 = 88};
  payment.layout = older ? Transaction::kOlder : Transaction::kCurrent;
  file.Record(40, payment);
  // The schedule embeds the same payment, with every weekday and month flag set to 1.
  Schedule schedule{.kind = 4, .first = Floating(19600), .interval = 15, .transaction = payment};
  schedule.weekdays.fill(1);
  schedule.months.fill(1);
  schedule.older = older;
  file.Record(50, schedule);
  file.NarrowText(80, "\x80").NarrowText(81, "Euro").NarrowText(83, "Food");
  file.WideText(84, u"Caf\u00E9").WideText(85, u"Checking").NarrowText(88, "Lunch");
  file.WideText(90, u"Receipt").NarrowText(91, "Ref");
  // Only the newer file gets an account group, a loan, an event and a transaction in the plain
  // layout, together with text 89, which all of them use.
  if (!older) {
    file.Record(21, AccGroup{.nameText = 89, .currency = 1});
    file.Record(60, Loan{.borrowed = 1,
                         .amount = 900,
                         .account = 20,
                         .currency = 1,
                         .date = Floating(19500),
                         .hasRepaymentDate = 1,
                         .repaymentDate = Floating(19900),
                         .nameText = 89});
    file.Record(70, Event{.day = Floating(19620), .nameText = 89, .completed = 1});
    Transaction plain = payment;
    plain.layout = Transaction::kPlain;
    file.Record(41, plain);
    file.NarrowText(89, "Misc");
  }
  return file;
}

void WriteOldFormatSeeds() {
  Put("old_format", "every-type-v399.ovd", OldFileOfEveryType(false).Bytes());
  Put("old_format", "older-layouts-v300.ovd", OldFileOfEveryType(true).Bytes());
  OldFileWriter password;
  // The password is text 5, given as wide text; text 6 is never referenced.
  password.Version(350).PasswordText(5).WideText(5, u"\u0060\u0061\u0062").NarrowText(6, "x");
  Put("old_format", "password.ovd", password.Bytes());
  OldFileWriter blocks;
  blocks.Version(380).FirstBlockAt(600);
  // The blocks vary their first two arguments, content size and options (a size field of 0, a
  // state of 1), and include an all-zero block and a UTF-16 block.
  blocks.Block(2, 7, Bytes(64, 'a'), {.sizeField = 0});
  blocks.Block(115, 8, Bytes(64, 1), {.state = 1});
  blocks.Block(0, 0, Bytes(16, 0));
  blocks.Block(9, 9, Utf16(u"wide", false));
  blocks.Block(200, 10, Bytes(8, 3));
  Put("old_format", "size-classes-and-free-blocks.ovd", blocks.Bytes());
  // The same every-type file as the first seed, truncated by Cut at 900 bytes.
  Put("old_format", "cut-in-a-block.ovd", Cut(OldFileOfEveryType(false).Bytes(), 900));
}

// --- Text seeds ---

void WriteLanguageSeeds() {
  // Covers a comment line, quoted values with doubled quotes, a blank line, tabs and spaces around
  // id and value, an empty value, and id 2 given twice.
  const std::string lines =
      "; Orvella language file\r\n1=File\r\n2 = \"Open\"\r\n3=\"Save as \"\"x\"\"\"\r\n"
      "\r\n   4\t=  Close  \r\n5=\r\n2=Open again\r\n";
  Put("language_file", "utf8-bom.txt", "\xEF\xBB\xBF" + lines);
  Put("language_file", "utf8.txt", "10=Caf\xC3\xA9\n11=\xE2\x82\xAC rate\n12=\xF0\x9F\x98\x80\n");
  const std::u16string wide = u"; comment\r\n1=Datei\r\n2=\u00D6ffnen\r\n3=\"Speichern\"\r\n";
  // FF FE followed by little-endian units, and FE FF followed by big-endian units at the next
  // line, so each byte order comes with its matching mark.
  Put("language_file", "utf16le-bom.txt", Concat({0xFF, 0xFE}, Utf16(wide, false)));
  Put("language_file", "utf16be-bom.txt", Concat({0xFE, 0xFF}, Utf16(wide, true)));
  Put("language_file", "windows-1252.txt", "20=\x80 \x93quoted\x94 caf\xE9\r\n21=\x9F\r\n");
  // Lines end with a lone CR. The ids range from 2147483647, the largest 32-bit signed value, to
  // one past that range, and also include none, control characters, a non-ASCII digit and zero.
  Put("language_file", "odd-ids.txt",
      "2147483647=last\r99999999999=too large\r=no id\r\x01 7 = controls\x02\r"
      "\xD9\xA3=arabic digit\r0=zero\r");
}

void WriteIniSeeds() {
  // Later seeds repeat sections with other case and spacing, and add padded keys, quoted and empty
  // values, an unclosed section and a key with no name.
  Put("ini_file", "sections.ini",
      "[Main]\nKey=old value\nLanguage=English\n\n[Other]\nName=value\n");
  Put("ini_file", "quoted.ini",
      "; settings\n[main]\n  KEY  =  \" padded \"  \n[ Other ]\nname = "
      "\"\"\n[Other]\nName=second\n");
  Put("ini_file", "crlf-and-junk.ini",
      "junk line\r\n[Other\r\nName=a=b\r\n]\r\n[Main]Key=x\r\n=no key\r\n[Main]\r\nKey=again\r\n");
  const std::u16string wide = u"[Other]\r\nName=\u00FCber\r\n[Main]\r\nKey=\u20AC\r\n";
  Put("ini_file", "utf16le-bom.ini", Concat({0xFF, 0xFE}, Utf16(wide, false)));
  Put("ini_file", "utf8-bom.ini", "\xEF\xBB\xBF[Main]\nKey=caf\xC3\xA9\n");
  // A first line of three tab-separated fields is a further write.
  Put("ini_file", "write-fields.ini", "Other\tPath\t \"D:\\x\" \n[Other]\nName=v\nPath=old\n");
}

void WriteAmountSeeds() {
  // The first byte picks the separator pair in amount_text.cpp, index modulo 8. For example, 0x02
  // gives a comma decimal with space grouping, matching "-12 345,5", and 0x07 gives the clashing
  // pair. Each literal is split after its hex escape because "\x011" would read as one escape. The
  // NUL-led seeds need std::string("\x00", 1), since a plain literal would end at the NUL.
  const std::pair<const char*, std::string> amounts[] = {
      {"grouped-point.txt", std::string("\x00", 1) + "1,234.56"},
      {"grouped-comma.txt",
       "\x01"
       "1.234,56"},
      {"blank-groups.txt",
       "\x02"
       "-12 345,5"},
      {"apostrophe.txt",
       "\x03"
       "1'000.25"},
      {"nbsp.txt",
       "\x04"
       "1\xC2\xA0"
       "234,5"},
      {"no-grouping.txt",
       "\x05"
       "0.5e3"},
      {"currency-sign.txt", std::string("\x00", 1) + "$12"},
      {"huge.txt", std::string("\x00", 1) + "1e309"},
      {"tiny.txt",
       "\x06"
       "1e-400"},
      {"clash.txt",
       "\x07"
       "1.2.3"},
      {"empty.txt", std::string("\x00", 1)},
  };
  for (const auto& [name, text] : amounts) Put("amount_text", name, text);
}

void WriteDateSeeds() {
  // A format line, a line break, then the text. The last seed has no line break, so the date
  // fuzzer reads it in the settings' short date format.
  const std::pair<const char*, const char*> dates[] = {
      {"day-month-year.txt", "dd/MM/yyyy\n14/11/2023"},
      {"two-digit-year-time.txt", "MM/dd/yy\n11/14/23 10:30 PM"},
      {"iso-with-time.txt", "yyyy-MM-dd\n2023-11-14 22:13:20.500"},
      {"month-name.txt", "dd-MMM-yyyy\n14-Nov-2023"},
      {"long-names.txt", "dd-MMM-yyyy\nTuesday, November 14, 2023"},
      {"invalid-day.txt", "d.M.yyyy\n31.2.2023"},
      {"no-year.txt", "dd/MM\n14/11"},
      {"date-number.txt", "dd-MMM-yyyy\n45244.5"},
      {"quoted-format.txt", "'day' d 'of' MMMM yyyy\n5 3 2024"},
      {"settings-format.txt", "14/11/2023"},
  };
  for (const auto& [name, text] : dates) Put("date_text", name, std::string(text));
}

}  // namespace

// Exactly one argument, the output folder, is accepted; anything else prints the usage and returns
// 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_corpus <folder>\n");
    return 2;
  }
  gRoot = argv[1];

  // The fixed environment is installed before the database exists and stays in force for all of
  // main.
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  CorpusDataBase db;
  Fill(db);
  const Bytes records = RecordsOf(db);
  const Bytes older = Concat(records, OlderVersionRecords(db));
  Put("db_records", "every-class.bin", records);
  Put("db_records", "older-record-versions.bin", OlderVersionRecords(db));

  const Bytes current = FileOfVersion(db, kFileFormatVersion, records);
  Put("db_open", "v440.ovd", current);
  // The current-version file with its last 40 bytes removed.
  Put("db_open", "v440-cut-short.ovd", Cut(current, current.size() - 40));
  Put("db_open", "v435.ovd", FileOfVersion(db, 435, records));
  Put("db_open", "v425-older-records.ovd", FileOfVersion(db, 425, older));
  Put("db_open", "v410-older-records.ovd", FileOfVersion(db, 410, older));
  // A current-version header area with an empty record stream.
  Put("db_open", "v440-no-records.ovd", FileOfVersion(db, kFileFormatVersion, {}));
  // The old block-format file also goes into the db_open set, which exercises its in-place
  // conversion.
  Put("db_open", "old-block-v399.ovd", OldFileOfEveryType(false).Bytes());

  WriteOldFormatSeeds();
  WriteLanguageSeeds();
  WriteIniSeeds();
  WriteAmountSeeds();
  WriteDateSeeds();
  return 0;
}
