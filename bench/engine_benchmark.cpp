// Measures the engine on a generated database file and prints each figure
// beside the floor it is compared with:
//   engine_benchmark <database file>
// The file itself is only read; the saves work on a copy beside it. The
// program runs itself again as `engine_benchmark --fresh <database file>` to
// measure the open and the first account list of a new process, and as
// `engine_benchmark --first-save <copy>` to measure the first save of a new
// process after it opened the file and changed one transaction.
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_figures.h"
#include "db/core/file_header.h"
#include "db/file/file.h"

namespace dalvo::bench {

namespace {

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The compressed body of a database file: everything after its data offset.
std::vector<uint8_t> CompressedBody(const std::vector<uint8_t>& file) {
  MemoryInputStream in(file);
  TDBHeader header;
  uint32_t version = 0;
  TCoreDB::ReadFileHeader(in, header, version);
  return std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(in.GetPosition()),
                              file.end());
}

// Plain zlib into a buffer of the known size: the least any open can do.
bool Inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& body) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(compressed.data());
  zs.avail_in = static_cast<uInt>(compressed.size());
  zs.next_out = body.data();
  zs.avail_out = static_cast<uInt>(body.size());
  const int status = inflate(&zs, Z_FINISH);
  body.resize(zs.total_out);
  inflateEnd(&zs);
  return status == Z_STREAM_END;
}

size_t Deflate(const std::vector<uint8_t>& body, std::vector<uint8_t>& out) {
  z_stream zs{};
  deflateInit(&zs, kBodyCompressionLevel);
  out.resize(deflateBound(&zs, static_cast<uLong>(body.size())));
  zs.next_in = const_cast<Bytef*>(body.data());
  zs.avail_in = static_cast<uInt>(body.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  deflateEnd(&zs);
  return zs.total_out;
}

// A transaction as the tightest loop would keep it: contiguous, with its
// accounts as dense indexes.
struct TFlatTransaction {
  int32_t date;
  uint32_t source;
  uint32_t target;
  double paid;
  double received;
};

volatile double sink = 0;

// The last day of the account lists: six weeks after the start of the month.
ADate AccountListLimit() {
  const ADate today = ADate::Today();
  const ADate monthStart(today.Year(), today.Month(), 1);
  return ADate(monthStart.DayNumber() + 45);
}

// Changes the amount of one transaction in an undo step of its own.
void ChangeOne(TDataBase& db, uint64_t id) {
  const auto* stored = dynamic_cast<const TTransaction*>(db.FindEntry(id, kTableTransactions));
  auto changed = std::make_unique<TTransaction>(*stored);
  changed->LoadTexts(db);
  changed->amountPaid += 1;
  db.NewUndoStep(kUndoEdit);
  db.UpdateEntry(std::move(changed));
}

// In a fresh process: opens the file, lists the accounts with balances once,
// and prints both times in milliseconds.
int FreshRun(const std::filesystem::path& path) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TDataBase db;
  TFileStatus status = kStatusOk;
  const double openMs = BestMilliseconds(1, [&] { status = db.Open(path); });
  if (status != kStatusOk) return 1;
  std::vector<TAccount> accounts;
  const ADate limitDay = AccountListLimit();
  const double listMs =
      BestMilliseconds(1, [&] { db.GetAccounts(accounts, false, true, 0, 0, limitDay); });
  std::printf("%.3f %.3f\n", openMs, listMs);
  return 0;
}

// In a fresh process: opens the file, changes one transaction and saves
// once, and prints the time of the save in milliseconds.
int FirstSaveRun(const std::filesystem::path& path) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TDataBase db;
  if (db.Open(path) != kStatusOk) return 1;
  const TEntryTable& table = db.EntryTable(kTableTransactions);
  if (table.empty()) return 1;
  env.seconds += 10;  // a later stamp for the change
  ChangeOne(db, std::next(table.begin(), static_cast<std::ptrdiff_t>(table.size() / 2))->first);
  TFileStatus status = kStatusOk;
  const double saveMs = BestMilliseconds(1, [&] { status = db.Save(); });
  if (status != kStatusOk) return 1;
  std::printf("%.3f\n", saveMs);
  return 0;
}

// The best first save of `runs` fresh processes, each on a fresh copy of the
// file as generated.
bool FirstSaveFigures(const std::filesystem::path& path, int runs, double& saveMs) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::filesystem::path work = path.string() + ".first-save";
  const std::string command = "'" + self + "' --first-save '" + work.string() + "'";
  bool ok = true;
  for (int r = 0; r < runs && ok; ++r) {
    std::filesystem::copy_file(path, work, std::filesystem::copy_options::overwrite_existing);
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) return false;
    double save = 0;
    const bool read = std::fscanf(child, "%lf", &save) == 1;
    ok = ::pclose(child) == 0 && read;
    if (r == 0 || save < saveMs) saveMs = save;
  }
  std::filesystem::remove(work);
  return ok;
}

// The best open and first account list of `runs` fresh processes.
bool FreshFigures(const std::filesystem::path& path, int runs, double& openMs, double& listMs) {
  // This program's own file: /proc/self/exe in the shell would be the shell.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "'" + self + "' --fresh '" + path.string() + "'";
  for (int r = 0; r < runs; ++r) {
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) return false;
    double open = 0, list = 0;
    const bool read = std::fscanf(child, "%lf %lf", &open, &list) == 2;
    if (::pclose(child) != 0 || !read) return false;
    if (r == 0 || open < openMs) openMs = open;
    if (r == 0 || list < listMs) listMs = list;
  }
  return true;
}

// One pass that sums the amounts of every transaction up to lastDay: what
// the running balance of a query ending on that day has to add.
double SumUpTo(const std::vector<TFlatTransaction>& flat, int32_t lastDay) {
  double sum = 0;
  for (const TFlatTransaction& t : flat) {
    if (t.date <= lastDay) sum += t.received - t.paid;
  }
  return sum;
}

// One pass that books every transaction into its accounts' sums.
double SumPerAccount(const std::vector<TFlatTransaction>& flat, size_t accountCount) {
  std::vector<double> sums(accountCount + 1, 0.0);
  for (const TFlatTransaction& t : flat) {
    sums[t.source] -= t.paid;
    sums[t.target] += t.received;
  }
  return sums[accountCount / 2];
}

int Run(const std::filesystem::path& path) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  const bool large = std::filesystem::file_size(path) > (uint64_t{20} << 20);
  const int heavyRuns = large ? 3 : 5;
  const int queryRuns = 5;
  std::vector<TFigure> figures;

  // Memory first, while the heap holds nothing else; anonymous memory only,
  // as the code a first open runs is read in once, whatever the size of the
  // database.
  const uint64_t before = AnonymousResidentBytes();
  auto db = std::make_unique<TDataBase>();
  if (db->Open(path) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  const uint64_t resident = AnonymousResidentBytes() - before;
  const size_t transactionCount = db->EntryTable(kTableTransactions).size();

  const std::vector<uint8_t> file = ReadAll(path);
  const std::vector<uint8_t> compressed = CompressedBody(file);
  // The body once through the engine's reader, which finds its size.
  std::vector<uint8_t> body;
  MemoryInputStream compressedStream(compressed);
  if (InflateBody(compressedStream, body) != TInflateResult::kComplete) {
    std::fprintf(stderr, "cannot inflate the body of %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu transactions, file %.1f MB, body %.1f MB inflated\n", path.c_str(),
              transactionCount, static_cast<double>(file.size()) / 1e6,
              static_cast<double>(body.size()) / 1e6);

  figures.push_back({"memory after open per transaction",
                     static_cast<double>(resident) / static_cast<double>(transactionCount), "B", 0,
                     0});
  figures.push_back({"memory after open / inflated body", static_cast<double>(resident) / 1e6, "MB",
                     static_cast<double>(body.size()) / 1e6, 2.0});

  // --- Open ---
  std::vector<uint8_t> scratch(body.size());
  const double inflateMs = BestMilliseconds(heavyRuns, [&] {
    scratch.resize(body.size());
    Inflate(compressed, scratch);
  });
  double openMs = 0;
  for (int r = 0; r < heavyRuns; ++r) {
    db->Close(true);
    const double ms = BestMilliseconds(1, [&] { db->Open(path); });
    if (r == 0 || ms < openMs) openMs = ms;
  }
  figures.push_back({"open", openMs, "ms", inflateMs, 2.0});
  double freshOpenMs = 0, freshListMs = 0;
  if (!FreshFigures(path, heavyRuns, freshOpenMs, freshListMs)) {
    std::fprintf(stderr, "cannot open %s in a fresh process\n", path.c_str());
    return 1;
  }
  figures.push_back({"open in a fresh process", freshOpenMs, "ms", inflateMs, 1.2});

  // --- Queries, on the file as generated ---
  std::vector<TFlatTransaction> flat;
  std::unordered_map<uint64_t, uint32_t> accountIndex;
  for (const auto& [id, entry] : db->EntryTable(kTableGeneral)) {
    if (entry->header.typeCode == kTypeAccount) {
      accountIndex.emplace(id, static_cast<uint32_t>(accountIndex.size() + 1));
    }
  }
  auto indexOf = [&accountIndex](uint64_t id) {
    auto it = accountIndex.find(id);
    return it == accountIndex.end() ? 0u : it->second;
  };
  for (const auto& [id, entry] : db->EntryTable(kTableTransactions)) {
    const auto* t = dynamic_cast<const TTransaction*>(entry.get());
    if (!t) continue;
    flat.push_back({t->date.DayNumber(), indexOf(t->sourceAccountId), indexOf(t->targetAccountId),
                    t->amountPaid, t->amountReceived});
  }

  const ADate today = ADate::Today();
  const ADate monthStart(today.Year(), today.Month(), 1);
  const ADate lastMonthEnd(monthStart.DayNumber() - 1);
  const ADate lastMonthStart(lastMonthEnd.Year(), lastMonthEnd.Month(), 1);
  const ADate yearStart(static_cast<int16_t>(lastMonthEnd.Year() - 1),
                        static_cast<int16_t>(lastMonthEnd.Month() % 12 + 1), 1);
  const ADate limitDay = AccountListLimit();

  TTransactions result;
  auto query = [&](ADate first, ADate last) {
    TTransactionQuery q;
    q.result = &result;
    q.currency = db->defaultCurrencyId;
    q.firstDay = first;
    q.lastDay = last;
    db->GetTransactions(q);
  };
  const double passMs =
      BestMilliseconds(queryRuns, [&] { sink = SumUpTo(flat, lastMonthEnd.DayNumber()); });
  query(lastMonthStart, lastMonthEnd);  // enters what is due, once
  const double monthMs = BestMilliseconds(queryRuns, [&] { query(lastMonthStart, lastMonthEnd); });
  const size_t monthRows = result.size();
  const double yearMs = BestMilliseconds(queryRuns, [&] { query(yearStart, lastMonthEnd); });
  const size_t yearRows = result.size();
  result.clear();
  figures.push_back(
      {"query one month (" + std::to_string(monthRows) + " rows)", monthMs, "ms", passMs, 10.0});
  figures.push_back(
      {"query one year (" + std::to_string(yearRows) + " rows)", yearMs, "ms", passMs, 0});

  std::vector<TAccount> accounts;
  const double accountPassMs =
      BestMilliseconds(queryRuns, [&] { sink = SumPerAccount(flat, accountIndex.size()); });
  const double accountsMs =
      BestMilliseconds(queryRuns, [&] { db->GetAccounts(accounts, false, true, 0, 0, limitDay); });
  figures.push_back({"account list with balances (" + std::to_string(accounts.size()) + ")",
                     accountsMs, "ms", accountPassMs, 10.0});
  figures.push_back({"first account list, fresh process", freshListMs, "ms", accountPassMs, 10.0});

  // --- Saves after one change, on a copy of the file ---
  db->Close(true);
  const std::filesystem::path work = path.string() + ".save-copy";
  std::filesystem::copy_file(path, work, std::filesystem::copy_options::overwrite_existing);
  if (db->Open(work) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", work.c_str());
    return 1;
  }
  std::vector<uint8_t> deflated;
  const double zlibMs = BestMilliseconds(heavyRuns, [&] {
    scratch.resize(body.size());
    Inflate(compressed, scratch);
    Deflate(scratch, deflated);
  });
  const auto& table = db->EntryTable(kTableTransactions);
  const uint64_t changedId = table.begin()->first;
  const uint64_t otherId = std::next(table.begin())->first;
  // Times the save of db after change, the best of heavyRuns; 0 when a save
  // failed.
  auto timedSaves = [&](const std::function<void()>& change) {
    double best = 0;
    for (int r = 0; r < heavyRuns; ++r) {
      change();
      env.seconds += 10;  // a later stamp for each change
      ChangeOne(*db, changedId);
      TFileStatus status = kStatusOk;
      const double ms = BestMilliseconds(1, [&] { status = db->Save(); });
      if (status != kStatusOk) {
        std::fprintf(stderr, "save failed with status %u\n", status);
        return 0.0;
      }
      if (r == 0 || ms < best) best = ms;
    }
    return best;
  };
  double firstSaveMs = 0;
  if (!FirstSaveFigures(path, heavyRuns, firstSaveMs)) {
    std::fprintf(stderr, "cannot save %s in a fresh process\n", path.c_str());
    return 1;
  }
  const double saveMs = timedSaves([] {});
  // Another writer: a second database object on the file, as another process
  // would hold it, changes one entry and saves before each save of db.
  auto other = std::make_unique<TDataBase>();
  if (other->Open(work) != kStatusOk) return 1;
  const double mergeMs = timedSaves([&] {
    env.seconds += 10;
    ChangeOne(*other, otherId);
    other->Save();
  });
  other.reset();
  db.reset();
  std::filesystem::remove(work);
  if (saveMs == 0 || mergeMs == 0) return 1;
  figures.push_back({"first save of one change, fresh process", firstSaveMs, "ms", zlibMs, 0.15});
  figures.push_back({"save of one change, no other writer", saveMs, "ms", zlibMs, 0.15});
  figures.push_back({"merging save after another's change", mergeMs, "ms", zlibMs, 0.25});

  PrintFigures(figures);
  return 0;
}

}  // namespace

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--fresh") == 0) return dalvo::bench::FreshRun(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--first-save") == 0) {
    return dalvo::bench::FirstSaveRun(argv[2]);
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <database file>\n", argv[0]);
    return 2;
  }
  return dalvo::bench::Run(argv[1]);
}
