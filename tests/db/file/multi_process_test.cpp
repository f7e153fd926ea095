// Several processes on one database file, driven through ovdtool.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using testing::Quoted;
using testing::ReadBytes;
using testing::RunCommand;

// OVDTOOL_PATH is given by the build as the path of the tool binary.
const std::string kTool = OVDTOOL_PATH;

// Splits on newlines; a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What one churn run reported: its payees by id with the name each should
// have in the end, the ids it deleted, its save results, the payees it found
// lost, every id it drew (entries and texts) and the text ids of each
// payee's names.
struct ChurnReport {
  // Payee id to the name it should end with.
  std::map<uint64_t, std::u16string> live;
  std::set<uint64_t> deleted;
  std::vector<int> saves;
  std::vector<uint64_t> lost;
  // Entry ids and text ids that this run drew.
  std::set<uint64_t> drawn;
  // Payee id to every text id its names used.
  std::map<uint64_t, std::set<uint64_t>> nameTexts;
};

// Each line is read as a word followed by up to two numbers, and missing numbers stay 0. Each
// "added" line names its payee tag-n, where n counts earlier adds, and a rename appends "
// renamed". For example, "added 5 9", "renamed 5 11", "added 7 12" with tag A give live {5: "A-0
// renamed", 7: "A-1"} and drawn {5, 7, 9, 11, 12}.
ChurnReport ParseChurn(const std::string& output, const std::string& tag) {
  ChurnReport report;
  int step = 0;
  for (const std::string& line : Lines(output)) {
    std::istringstream words(line);
    std::string what;
    uint64_t value = 0, text = 0;
    words >> what >> value >> text;
    std::string name = tag + "-" + std::to_string(step);
    if (what == "added" || what == "renamed") {
      report.drawn.insert({value, text});
      report.nameTexts[value].insert(text);
    }
    if (what == "added") {
      // The tag is plain ASCII, so widening each char gives its UTF-16 text.
      report.live[value] = std::u16string(name.begin(), name.end());
      ++step;
    } else if (what == "renamed") {
      report.live[value] += u" renamed";
    } else if (what == "deleted") {
      report.live.erase(value);
      report.deleted.insert(value);
    } else if (what == "save") {
      report.saves.push_back(static_cast<int>(value));
    } else if (what == "lost") {
      report.lost.push_back(value);
    }
  }
  return report;
}

// Two processes drawing one id, for an entry or for a text, is a matter of
// the id scheme (a clock of the process plus a random digit), not of saving:
// a payee of one process whose id or name text id the other drew too is
// left out.
bool SharesAnId(const ChurnReport& report, const ChurnReport& other, uint64_t payee) {
  // The payee's own id was drawn by the other run.
  if (other.drawn.count(payee)) return true;
  auto texts = report.nameTexts.find(payee);
  if (texts == report.nameTexts.end()) return false;
  // One of the payee's name texts has an id the other run drew.
  for (uint64_t text : texts->second) {
    if (other.drawn.count(text)) return true;
  }
  return false;
}

using MultiProcessTest = testing::DatabaseFileTest;

TEST_F(MultiProcessTest, TwoProcessesSavingAtOnceKeepEveryChange) {
  constexpr int kSteps = 60;
  const auto aOut = folder / "a.txt";
  const auto bOut = folder / "b.txt";
  // Both tool runs start in the background in one shell, and "wait" returns only after both have
  // ended.
  RunCommand(kTool + " churn " + Quoted(path) + " A " + std::to_string(kSteps) + " > " +
             Quoted(aOut) + " & " + kTool + " churn " + Quoted(path) + " B " +
             std::to_string(kSteps) + " > " + Quoted(bOut) + " & wait");
  const std::vector<uint8_t> aText = ReadBytes(aOut), bText = ReadBytes(bOut);
  ChurnReport a = ParseChurn(std::string(aText.begin(), aText.end()), "A");
  ChurnReport b = ParseChurn(std::string(bText.begin(), bText.end()), "B");

  // Every save of both runs returned 0.
  EXPECT_EQ(a.saves, std::vector<int>(kSteps, 0));
  EXPECT_EQ(b.saves, std::vector<int>(kSteps, 0));
  // The run must have deleted something, so the deletion checks below test something.
  EXPECT_FALSE(a.deleted.empty());

  TDataBase db;
  ASSERT_EQ(db.Open(path), kStatusOk);
  for (const ChurnReport* report : {&a, &b}) {
    const ChurnReport& other = report == &a ? b : a;
    // A payee a run reports lost is accepted only when its ids collide with the other run.
    for (uint64_t id : report->lost) {
      EXPECT_TRUE(SharesAnId(*report, other, id)) << "lost " << id;
    }
    for (const auto& [id, name] : report->live) {
      if (SharesAnId(*report, other, id)) continue;
      EXPECT_EQ(NameOf(db, id), name);
    }
    for (uint64_t id : report->deleted) {
      // An id the other run holds live is skipped.
      if (other.live.count(id)) continue;
      EXPECT_EQ(db.FindEntry(id, kTableGeneral), nullptr);
      // A deleted entry is gone from the table and recorded once among the deletions.
      EXPECT_EQ(db.DeletedEntries().count(id), 1u);
    }
  }
}

TEST_F(MultiProcessTest, KillingASaveBeforeTheRenameLeavesTheCompleteOldFile) {
  const std::vector<uint8_t> before = ReadBytes(path);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child's standard output goes into the pipe so the parent can watch its progress.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(kTool.c_str(), kTool.c_str(), "hang-save", path.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails.
    _exit(127);
  }
  // With the write end closed here, read returns 0 once the child is gone rather than blocking.
  close(out[1]);
  std::string seen;
  char buffer[256];
  ssize_t got = 0;
  // Reading stops at "replacing" or at the end of the output; the assert after the kill tells the
  // two apart.
  while (seen.find("replacing") == std::string::npos &&
         (got = read(out[0], buffer, sizeof buffer)) > 0) {
    seen.append(buffer, static_cast<size_t>(got));
  }
  close(out[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_NE(seen.find("replacing"), std::string::npos) << seen;

  // The killed save left the old file whole and left its temporary file behind.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(std::filesystem::exists(folder / "home.ovd.tmp"));
  // The lock died with the process, and the leftover temporary file is
  // replaced by the next save.
  TDataBase db;
  // Opening succeeds, so no lock outlived the killed process.
  ASSERT_EQ(db.Open(path), kStatusOk);
  uint64_t payee = AddPayee(db, u"after the crash");
  ASSERT_EQ(db.Save(), kStatusOk);
  TDataBase reread;
  ASSERT_EQ(reread.Open(path), kStatusOk);
  EXPECT_EQ(NameOf(reread, payee), u"after the crash");
}

TEST_F(MultiProcessTest, AFullFileSystemFailsTheSaveAndLeavesTheFile) {
  const std::vector<uint8_t> before = ReadBytes(path);
  // Files of this process may grow to 1024 bytes: the header area fits,
  // the body does not.
  std::string output =
      RunCommand("ulimit -f 2 && exec " + kTool + " churn " + Quoted(path) + " X 1");
  EXPECT_NE(output.find("save 254"), std::string::npos) << output;
  // The failed save changed nothing and removed its temporary file.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(std::filesystem::exists(folder / "home.ovd.tmp"));
}

TEST_F(MultiProcessTest, DumpOpenAndResaveReport) {
  uint64_t payee = 0;
  {
    TDataBase db;
    ASSERT_EQ(db.Open(path), kStatusOk);
    // The name holds a newline, a backslash and a non-ASCII letter so that the dump's escaping can
    // be checked.
    payee = AddPayee(db, u"Two\nlines \\ é");
    uint64_t gone = AddPayee(db, u"gone");
    db.NewUndoStep(kUndoDelete);
    db.DeleteEntry(kTableGeneral, gone, true);
    ASSERT_TRUE(db.SetPassword(u"pässword", u""));
    ASSERT_EQ(db.Save(), kStatusOk);
  }
  std::vector<std::string> dump = Lines(RunCommand(kTool + " dump " + Quoted(path)));
  ASSERT_GT(dump.size(), 10u);
  EXPECT_EQ(dump[0], "open 0");
  // rfind from position 0 tests whether the line starts with "header id=".
  EXPECT_EQ(dump[1].rfind("header id=", 0), 0u);
  EXPECT_NE(dump[1].find(" passwordlength=34 "), std::string::npos);
  size_t entries = 0, texts = 0, deletions = 0;
  uint64_t lastEntry = 0;
  for (const std::string& line : dump) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "text") ++texts;
    if (first == "deleted") ++deletions;
    // Lines starting with a digit are entries; their second word is the id, which must rise
    // strictly through the dump.
    if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0]))) {
      uint64_t id = 0;
      words >> id;
      EXPECT_GT(id, lastEntry);
      lastEntry = id;
      ++entries;
    }
  }
  EXPECT_EQ(entries, 169u + 1 + 1);
  EXPECT_EQ(deletions, 2u);
  EXPECT_GT(texts, 169u * 2);
  EXPECT_NE(std::find(dump.begin(), dump.end(),
                      "103 " + std::to_string(payee) + " " + std::to_string(payee) + " 0 0 0"),
            dump.end());
  bool escaped = false;
  for (const std::string& line : dump)
    escaped |= line.find(" Two\\nlines \\\\ é") != std::string::npos;
  EXPECT_TRUE(escaped);

  // Both opens succeed; only the exactly matching password reports password 1.
  EXPECT_EQ(RunCommand(kTool + " open " + Quoted(path) + " pässword"),
            "open 0\nstopped-early 0\ndamaged 0\npassword 1\n");
  EXPECT_EQ(RunCommand(kTool + " open " + Quoted(path) + " Pässword"),
            "open 0\nstopped-early 0\ndamaged 0\npassword 0\n");
  auto copy = folder / "copy.ovd";
  // The copy is opened and saved under a new path, and it must keep the escaped name intact.
  EXPECT_EQ(RunCommand(kTool + " resave " + Quoted(path) + " " + Quoted(copy)), "open 0\nsave 0\n");
  TDataBase db;
  ASSERT_EQ(db.Open(copy), kStatusOk);
  EXPECT_EQ(NameOf(db, payee), u"Two\nlines \\ é");
}

}  // namespace
}  // namespace dalvo
