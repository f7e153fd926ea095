// ovdtool: drives the database engine from the command line, for tests that
// need several processes working on one database file.
//
//   ovdtool dump FILE                 header fields, entries, texts, deletions
//   ovdtool open FILE [PASSWORD]      open status, damage, password check
//   ovdtool resave IN OUT             open IN, save it as OUT
//   ovdtool churn FILE TAG COUNT      add, change and delete payees, saving
//                                     after each step
//   ovdtool hang-save FILE            add a payee and save, stopping for good
//                                     just before the file is replaced
//   ovdtool import qif|ofx|csv FILE DB [ACCOUNT] [OPTIONS]
//                                     read FILE, import it into DB with the
//                                     dialogs' defaults (duplicates left out),
//                                     save DB, print the counts and warnings
//   ovdtool export qif|csv DB FILE [OPTIONS]
//                                     write the transactions of DB to FILE
//
// Import options: --date-format F, --decimal C, --encoding 0-4,
// --delimiter C|TAB, --first-row N, --types T,T,... (CSV column types; by
// default the first row's captions name them, as the CSV export writes
// them), --keep-duplicates. ACCOUNT is the chosen or default account's name;
// the first account when left out.
// Export options: --account NAME (QIF: the exported account, default the
// first; CSV: default all), --from YYYY-MM-DD, --to YYYY-MM-DD (default the
// days of the first and the last transaction), --date-format F,
// --decimal C, --delimiter C|TAB, --encoding 0-3 (ANSI, UTF-16 LE, UTF-16
// BE, UTF-8; default UTF-8), --check-number 0-2, --no-categories,
// --no-transactions. A CSV file has all columns.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/file/file.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_guess.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange/export_queries.h"
#include "exchange/import_preview.h"
#include "exchange/import_run.h"
#include "exchange/import_text.h"
#include "exchange/ofx_import.h"
#include "exchange/ofx_reader.h"
#include "exchange/qif_import.h"
#include "exchange/qif_reader.h"
#include "exchange/qif_writer.h"

namespace {

using dalvo::TDataBase;

int Usage() {
  std::cerr << "usage: ovdtool dump FILE | open FILE [PASSWORD] | resave IN OUT |"
               " churn FILE TAG COUNT | hang-save FILE |"
               " import qif|ofx|csv FILE DB [ACCOUNT] [OPTIONS] |"
               " export qif|csv DB FILE [OPTIONS]\n";
  return 2;
}

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra > 0) cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra && i + k < text.size(); ++k) {
      cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-8 with backslash, line feed and carriage return escaped; a lone
// surrogate becomes U+FFFD.
std::string EscapedUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit == u'\\') {
      out += "\\\\";
    } else if (unit == u'\n') {
      out += "\\n";
    } else if (unit == u'\r') {
      out += "\\r";
    } else if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
               text[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

// A database whose save can be made to stop for good just before the
// temporary file replaces the database file.
class ToolDataBase : public TDataBase {
 public:
  bool hangBeforeReplace = false;

 protected:
  void BeforeReplace(const std::filesystem::path&) override {
    if (!hangBeforeReplace) return;
    std::cout << "replacing" << std::endl;
    for (;;) pause();
  }
};

int Dump(const std::string& file) {
  ToolDataBase db;
  int status = db.Open(file);
  std::cout << "open " << status << "\n";
  if (!db.IsOpen()) return 1;
  const dalvo::TDBHeader& h = db.DbHeader();
  std::cout << "header id=" << h.databaseId << " stamp=" << h.stamp << " mark=" << h.creationMark
            << " weekstart=" << int(h.firstDayOfWeek) << " currency=" << h.defaultCurrencyId
            << " account=" << h.accountsPanelItemId << " period=" << h.periodFirstDay.DayNumber()
            << ".." << h.periodLastDay.DayNumber() << " passwordlength=" << int(h.passwordLength)
            << " passwordstamp=" << h.passwordStamp << "\n";
  for (int i = 0; i < dalvo::kTextSlotCount; ++i) {
    std::cout << "slot " << i << " id=" << db.TextSlots()[i].textId
              << " stamp=" << db.TextSlots()[i].stamp << "\n";
  }
  std::map<uint64_t, const dalvo::TBaseEntry*> entries;
  for (uint8_t table = 0; table < dalvo::kTableCount; ++table) {
    for (const auto& [id, entry] : db.EntryTable(table)) entries[id] = entry.get();
  }
  for (const auto& [id, entry] : entries) {
    const dalvo::THeader& e = entry->header;
    std::cout << e.typeCode << " " << e.id << " " << e.stamp << " " << e.ownerId << " "
              << int(e.hidden) << " " << int(e.readOnly) << "\n";
  }
  for (const auto* pooled : dalvo::InIdOrder(db.TextPool())) {
    const dalvo::TPoolText& text = pooled->value;
    std::cout << "text " << pooled->id << " " << text.stamp << " "
              << EscapedUtf8(std::u16string(text.text)) << "\n";
  }
  for (const auto& [id, deletion] : db.DeletedEntries()) {
    std::cout << "deleted " << id << " " << deletion.stamp << " " << deletion.version << "\n";
  }
  return 0;
}

int OpenCheck(const std::string& file, const char* password) {
  ToolDataBase db;
  int status = db.Open(file);
  std::cout << "open " << status << "\n";
  std::cout << "stopped-early " << (db.OpenReport().StoppedEarly() ? 1 : 0) << "\n";
  std::cout << "damaged " << (db.OpenedDamaged() ? 1 : 0) << "\n";
  if (password) {
    std::cout << "password " << (db.VerifyPassword(FromUtf8(password)) ? 1 : 0) << "\n";
  }
  return 0;
}

int Resave(const std::string& in, const std::string& out) {
  ToolDataBase db;
  int opened = db.Open(in);
  std::cout << "open " << opened << "\n";
  std::cout << "save " << int(db.SaveAs(out)) << "\n";
  return 0;
}

uint64_t AddPayee(TDataBase& db, const std::u16string& name) {
  db.NewUndoStep(dalvo::kUndoAdd);
  auto payee = std::make_unique<dalvo::TCategory>();
  payee->name = name;
  payee->parentId = dalvo::TCategory::kRootPayees;
  return db.AddEntry(std::move(payee), TDataBase::NewId());
}

// The stored payee under the id, or null.
const dalvo::TCategory* PayeeIn(const TDataBase& db, uint64_t id) {
  return dynamic_cast<const dalvo::TCategory*>(db.GetEntry(id, dalvo::kTableGeneral));
}

bool RenamePayee(TDataBase& db, uint64_t id, const std::u16string& name) {
  const dalvo::TCategory* stored = PayeeIn(db, id);
  if (!stored) return false;
  db.NewUndoStep(dalvo::kUndoEdit);
  auto copy = std::make_unique<dalvo::TCategory>(*stored);
  copy->LoadTexts(db);
  copy->name = name;
  return db.UpdateEntry(std::move(copy));
}

uint64_t NameTextIdIn(const TDataBase& db, uint64_t id) {
  const dalvo::TCategory* stored = PayeeIn(db, id);
  return stored ? stored->nameTextId : 0;
}

std::u16string NameIn(const TDataBase& db, uint64_t id) {
  const dalvo::TCategory* stored = PayeeIn(db, id);
  return stored ? db.TextOf(stored->nameTextId) : std::u16string();
}

// Each step adds a payee; every third renames the payee of the step before
// and every fourth deletes the one of two steps before; then it saves. An
// added or renamed payee is printed with the id of its name's text, since
// texts draw their ids from the same generator as entries.
// Before each save the file on disk is read on its own: every payee of this
// process that an earlier successful save wrote must still be there under
// its name, or another process dropped it ("lost"). The body is written in
// small segments and every save is checked against a full rewrite (and a
// merge in parts against a merge of the whole file): a save that fails its
// check reports a status that is not 0.
int Churn(const std::string& file, const std::string& tag, int count) {
  constexpr uint32_t kSegmentSize = 512;
  TDataBase::SetSaveChecksByDefault(true);
  ToolDataBase db;
  db.SetBodySegmentSize(kSegmentSize);
  int opened = db.Open(file);
  std::cout << "open " << opened << std::endl;
  if (opened != 0) return 1;
  std::map<uint64_t, std::u16string> live;   // this process's payees and names
  std::map<uint64_t, std::u16string> saved;  // as the last successful save wrote them
  std::vector<uint64_t> added;
  for (int i = 0; i < count; ++i) {
    if (!saved.empty()) {
      ToolDataBase disk;
      disk.Open(file);
      for (const auto& [id, name] : saved) {
        if (NameIn(disk, id) != name) std::cout << "lost " << id << std::endl;
      }
    }
    std::u16string name = FromUtf8(tag + "-" + std::to_string(i));
    uint64_t id = AddPayee(db, name);
    added.push_back(id);
    live[id] = name;
    std::cout << "added " << id << " " << NameTextIdIn(db, id) << std::endl;
    if (i % 3 == 2 && live.count(added[i - 1]) != 0) {
      std::u16string renamed = live[added[i - 1]] + u" renamed";
      if (RenamePayee(db, added[i - 1], renamed)) {
        live[added[i - 1]] = renamed;
        std::cout << "renamed " << added[i - 1] << " " << NameTextIdIn(db, added[i - 1])
                  << std::endl;
      }
    }
    if (i % 4 == 3 && live.count(added[i - 2]) != 0) {
      db.NewUndoStep(dalvo::kUndoDelete);
      if (db.DeleteEntry(dalvo::kTableGeneral, added[i - 2], true)) {
        live.erase(added[i - 2]);
        std::cout << "deleted " << added[i - 2] << std::endl;
      }
    }
    int status = db.Save(false);
    std::cout << "save " << status << std::endl;
    if (status == 0) saved = live;
  }
  return 0;
}

int HangSave(const std::string& file) {
  ToolDataBase db;
  int opened = db.Open(file);
  std::cout << "open " << opened << std::endl;
  if (opened != 0) return 1;
  AddPayee(db, u"never saved");
  db.hangBeforeReplace = true;
  std::cout << "save " << int(db.Save(false)) << std::endl;
  return 0;
}

// --- Import and export ---

// Options after the positional arguments: "--name value" pairs and switches.
struct ToolOptions {
  std::map<std::string, std::string> values;
  std::set<std::string> switches;
  std::string Value(const std::string& name, const std::string& fallback) const {
    auto found = values.find(name);
    return found != values.end() ? found->second : fallback;
  }
  QChar Char(const std::string& name, QChar fallback) const {
    const std::string value = Value(name, "");
    if (value == "TAB") return u'\t';
    return value.empty() ? fallback : QString::fromStdString(value).at(0);
  }
};

bool ParseOptions(int argc, char** argv, int first, ToolOptions& options,
                  std::vector<std::string>& positional) {
  static const std::set<std::string> kSwitches = {"--keep-duplicates", "--no-categories",
                                                  "--no-transactions"};
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (kSwitches.count(arg) != 0) {
      options.switches.insert(arg);
    } else if (arg.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return false;
      options.values[arg] = argv[++i];
    } else {
      positional.push_back(arg);
    }
  }
  return true;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

QString Text(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The account of that name, or the first account for an empty name; 0 when
// there is none.
uint64_t ChooseAccount(TDataBase& db, const std::string& name) {
  std::vector<dalvo::TAccount> accounts;
  db.GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
  const QString wanted = QString::fromStdString(name).toUpper();
  for (const dalvo::TAccount& account : accounts) {
    if (name.empty() || Text(account.name).toUpper() == wanted) return account.header.id;
  }
  return 0;
}

int Import(const std::string& kind, const std::string& file, const std::string& dbPath,
           const std::string& accountName, const ToolOptions& options) {
  ToolDataBase db;
  const int opened = db.Open(dbPath);
  std::cout << "open " << opened << "\n";
  if (!db.IsOpen()) return 1;
  const uint64_t account = ChooseAccount(db, accountName);
  if (account == 0) {
    std::cout << "no such account\n";
    return 1;
  }
  const ExportUtils::ImportFile loaded = ExportUtils::LoadImportFile(QString::fromStdString(file));
  if (!loaded.Loaded()) {
    std::cout << "cannot read: "
              << (loaded.error.isEmpty() ? std::string("no such file") : Utf8(loaded.error))
              << "\n";
    return 1;
  }
  const QString dateFormat = QString::fromStdString(options.Value("--date-format", "dd/MM/yy"));
  const QChar decimal = options.Char("--decimal", u'.');
  const int encoding = std::atoi(options.Value("--encoding", "0").c_str());
  ExportUtils::ImportRun run(db);
  QString failure;
  if (kind == "qif") {
    ExportUtils::QifReadOptions read;
    read.dateFormat = dateFormat;
    read.decimalSeparator = decimal;
    read.encoding = encoding;
    const ExportUtils::QifReadResult result = ExportUtils::ReadQif(loaded.bytes, read);
    failure = result.error;
    ExportUtils::QifImportOptions import;
    import.accountId = account;
    ExportUtils::AddQifRows(result, import, run);
  } else if (kind == "ofx") {
    ExportUtils::OfxReadOptions read;
    read.decimalSeparator = decimal;
    read.encoding = encoding;
    const ExportUtils::OfxReadResult result = ExportUtils::ReadOfx(loaded.bytes, read);
    failure = result.error;
    ExportUtils::OfxImportOptions import;
    import.accountId = account;
    ExportUtils::AddOfxRows(result, import, run);
  } else {
    const ExportUtils::CsvTable table =
        ExportUtils::ReadCsv(loaded.bytes, options.Char("--delimiter", u';'), encoding);
    failure = table.error;
    std::vector<int> types;
    unsigned firstRow = 1;
    if (options.values.count("--types") != 0) {
      for (const QString& type : QString::fromStdString(options.Value("--types", "")).split(u',')) {
        types.push_back(type.toInt());
      }
    } else if (!table.rows.empty()) {
      types = ExportUtils::CsvColumnTypesOfHeader(table.rows[0], db);
      firstRow = 2;
    }
    firstRow = static_cast<unsigned>(
        std::atoi(options.Value("--first-row", std::to_string(firstRow)).c_str()));
    std::vector<ExportUtils::ImportTransactionInfo> records;
    run.Warnings().Append(table.warnings);
    QString refused;
    if (table.ok && !ExportUtils::CsvRowsToImportInfo(table, types, firstRow, dateFormat, decimal,
                                                      records, run.Warnings(), &refused)) {
      failure = refused.isEmpty() ? QStringLiteral("Import failed") : refused;
    }
    ExportUtils::AddCsvRows(records, account, run);
  }
  if (!failure.isEmpty()) {
    std::cout << "cannot import: " << Utf8(failure) << "\n";
    return 1;
  }
  ExportUtils::ImportPreviewModel preview(db, run.Rows());
  const int duplicates =
      options.switches.count("--keep-duplicates") != 0 ? 0 : preview.DetectDuplicates();
  run.SetMarks(preview.Marks());
  const ExportUtils::ImportRun::Counts counts = run.Execute();
  std::cout << "transactions " << counts.read << "\n"
            << "duplicates " << duplicates << "\n"
            << "imported " << counts.imported << "\n";
  for (const ExportUtils::ImportWarning& warning : run.Warnings().All()) {
    std::cout << "warning line " << warning.line << ": " << Utf8(warning.text) << "\n";
  }
  const int saved = db.Save(false);
  std::cout << "save " << saved << "\n";
  return saved == 0 ? 0 : 1;
}

bool ParseDay(const std::string& text, dalvo::ADate& day) {
  int year = 0, month = 0, dayOfMonth = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d", &year, &month, &dayOfMonth) != 3) return false;
  try {
    day = dalvo::ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
                       static_cast<int16_t>(dayOfMonth));
  } catch (const dalvo::DateConversionError&) {
    return false;
  }
  return true;
}

int Export(const std::string& kind, const std::string& dbPath, const std::string& file,
           const ToolOptions& options) {
  ToolDataBase db;
  const int opened = db.Open(dbPath);
  std::cout << "open " << opened << "\n";
  if (!db.IsOpen()) return 1;
  // The days of the first and the last stored transaction.
  dalvo::ADate first = dalvo::ADate::Today(), last = first;
  bool any = false;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    const auto* t = static_cast<const dalvo::TTransaction*>(entry.get());
    first = any ? std::min(first, t->date) : t->date;
    last = any ? std::max(last, t->date) : t->date;
    any = true;
  }
  if ((options.values.count("--from") && !ParseDay(options.Value("--from", ""), first)) ||
      (options.values.count("--to") && !ParseDay(options.Value("--to", ""), last))) {
    std::cout << "bad day\n";
    return 2;
  }
  const int encoding = std::atoi(options.Value("--encoding", "3").c_str());
  const QString dateFormat = QString::fromStdString(options.Value("--date-format", "dd/MM/yy"));
  const std::string accountName = options.Value("--account", "");
  ExportUtils::ExportResult result;
  dalvo::TTransactions transactions;
  if (kind == "qif") {
    const uint64_t account = ChooseAccount(db, accountName);
    if (account == 0) {
      std::cout << "no such account\n";
      return 1;
    }
    ExportUtils::QueryExportTransactions(db, {account}, db.GetAccountCurrency(account), first, last,
                                         transactions);
    ExportUtils::QifWriteOptions write;
    write.dateFormat = dateFormat;
    write.accountId = account;
    write.periodStart = first;
    write.openingBalance = ExportUtils::BalanceBefore(db, account, first);
    write.checkNumberSource = std::atoi(options.Value("--check-number", "0").c_str());
    write.exportCategories = options.switches.count("--no-categories") == 0;
    write.exportTransactions = options.switches.count("--no-transactions") == 0;
    result =
        ExportUtils::WriteQifFile(QString::fromStdString(file), encoding, db, transactions, write);
  } else {
    ExportUtils::CsvWriteOptions write;
    uint64_t currency = db.defaultCurrencyId;
    if (!accountName.empty()) {
      const uint64_t account = ChooseAccount(db, accountName);
      if (account == 0) {
        std::cout << "no such account\n";
        return 1;
      }
      write.accountIds = {account};
      currency = db.GetAccountCurrency(account);
    }
    ExportUtils::QueryExportTransactions(db, write.accountIds, currency, first, last, transactions);
    write.dateFormat = dateFormat;
    write.decimalSeparator = options.Char("--decimal", u'.');
    write.delimiter = options.Char("--delimiter", u';');
    for (int code = 0; code < ExportUtils::kCsvColumnCount; ++code) {
      Settings::TColumn column;
      column.Column = static_cast<uint32_t>(code);
      column.Caption = ExportUtils::CsvExportColumnCaption(code, db);
      write.columns.push_back(column);
    }
    result =
        ExportUtils::WriteCsvFile(QString::fromStdString(file), encoding, db, transactions, write);
  }
  if (!result.ok) {
    std::cout << "export failed: " << Utf8(result.error) << "\n";
    return 1;
  }
  std::cout << "written " << transactions.size() << "\n";
  if (result.lostCharacters != 0) std::cout << "warning: " << Utf8(result.LossWarning()) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit makes writes fail instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc < 3) return Usage();
  std::string command = argv[1];
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "open" && (argc == 3 || argc == 4)) {
    return OpenCheck(argv[2], argc == 4 ? argv[3] : nullptr);
  }
  if (command == "resave" && argc == 4) return Resave(argv[2], argv[3]);
  if (command == "churn" && argc == 5) return Churn(argv[2], argv[3], std::atoi(argv[4]));
  if (command == "hang-save" && argc == 3) return HangSave(argv[2]);
  if (command == "import" || command == "export") {
    ToolOptions options;
    std::vector<std::string> positional;
    if (!ParseOptions(argc, argv, 2, options, positional)) return Usage();
    const std::string kind = positional.empty() ? "" : positional[0];
    if (command == "import" && (kind == "qif" || kind == "ofx" || kind == "csv") &&
        (positional.size() == 3 || positional.size() == 4)) {
      return Import(kind, positional[1], positional[2], positional.size() == 4 ? positional[3] : "",
                    options);
    }
    if (command == "export" && (kind == "qif" || kind == "csv") && positional.size() == 3) {
      return Export(kind, positional[1], positional[2], options);
    }
  }
  return Usage();
}
