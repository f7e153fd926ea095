/*
 * Tests the language-file support. ParseLanguageLine splits one line into a numeric id and its
 * text. CLocalizationKit loads a whole file into an id-to-text map and records lookups that found
 * no text. InitLocalization, GetLocalizedText and FreeLocalization replace, query and release one
 * shared kit. Each fixture test starts a logger writing to a temporary HTML file, so that messages
 * about repeated ids and unreadable files can be checked, and ends by freeing the shared kit
 * without saving.
 */
#include "services/localization_kit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <vector>

#include "services/language_file.h"
#include "services/logger.h"
#include "services/process_services.h"
#include "tests/services/services_test_support.h"

namespace {

using Localization::CLocalizationKit;
using Localization::ParseLanguageLine;
using services_test::LogText;
using services_test::ReadBytes;
using services_test::Utf16Be;
using services_test::Utf16Le;
using services_test::WriteBytes;

TEST(LanguageLineTest, IdsSeparatorsAndQuotes) {
  struct Case {
    const char16_t* line;
    uint32_t id;
    const char16_t* text;
  };
  // The leading digits, of any script, are taken off the line, but they give the id only when all
  // are ASCII and the number fits in the 32-bit signed range; otherwise the id is 0. After that,
  // one '=' or the blanks are dropped, and one quote is removed at each end even when the other is
  // missing. Control characters at the ends are trimmed, and backslashes are kept as typed.
  const Case cases[] = {
      {u"100 = \"January\"", 100, u"January"},
      {u"1=OK", 1, u"OK"},
      {u"2 Cancel", 2, u"Cancel"},
      {u"  2 = \"Cancel\"  ", 2, u"Cancel"},
      {u"\t2=Cancel\x01", 2, u"Cancel"},
      {u"23 = \"  Calculator  \"", 23, u"  Calculator  "},
      {u"7 = \"\"", 7, u""},
      {u"7 = \"", 7, u""},
      {u"Cancel", 0, u"Cancel"},
      {u"30001 = \"Open \"demo\" database\"", 30001, u"Open \"demo\" database"},
      {u"12 = \"open", 12, u"open"},
      {u"12 = close\"", 12, u"close"},
      {u"12 ; note", 12, u"; note"},
      {u"=abc", 0, u"abc"},
      {u"5 == x", 5, u"= x"},
      {u"6 = a\\nb", 6, u"a\\nb"},
      {u"2147483647=max", 2147483647, u"max"},
      {u"2147483648=over", 0, u"over"},
      {u"99999999999999999999=far over", 0, u"far over"},
      {u"\u0661\u0662=Arabic digits", 0, u"Arabic digits"},
      {u"12\u0663=mixed", 0, u"mixed"},
  };
  for (const Case& c : cases) {
    auto line = ParseLanguageLine(QString::fromUtf16(c.line));
    ASSERT_TRUE(line.has_value()) << QString::fromUtf16(c.line).toStdString();
    EXPECT_EQ(line->id, c.id) << QString::fromUtf16(c.line).toStdString();
    EXPECT_EQ(line->text, QString::fromUtf16(c.text));
  }
  // Empty lines, blank lines and lines whose first non-blank character is ';' give no line at all.
  for (const char16_t* skipped : {u"", u"   \t ", u"; note", u"  ; note"}) {
    EXPECT_FALSE(ParseLanguageLine(QString::fromUtf16(skipped)).has_value());
  }
}

class LocalizationKitTest : public ::testing::Test {
 protected:
  // ASSERT in SetUp stops the test if the log cannot be opened, because later checks read it.
  void SetUp() override { ASSERT_TRUE(logger_.Init(LogPath())); }
  // An empty path frees the shared kit without writing the missing texts, so no kit carries over
  // into the next test.
  void TearDown() override { FreeLocalization(QString()); }

  QString LogPath() const { return dir_.filePath(QStringLiteral("log.html")); }
  QString FilePath(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  QTemporaryDir dir_;
  CLogger logger_;
};

TEST_F(LocalizationKitTest, ByteOrderMarksAndLineEnds) {
  const QString text = QStringLiteral(
      "; Deutsch\r\n"
      "\r\n"
      "1 = \"Ausgabe \u00fcber \u20ac\"\n"
      "2=Abbrechen\r"
      "100 = Januar");
  // The same text with a UTF-8 mark, a UTF-16 LE mark, a UTF-16 BE mark or no mark must load to
  // the same map. It mixes CRLF, LF and lone CR line ends, and its last line has no line end.
  const std::pair<const char*, QByteArray> files[] = {
      {"utf8.txt", "\xEF\xBB\xBF" + text.toUtf8()},
      {"utf16le.txt", "\xFF\xFE" + Utf16Le(text)},
      {"utf16be.txt", "\xFE\xFF" + Utf16Be(text)},
      {"plain-utf8.txt", text.toUtf8()},
  };
  const std::map<uint32_t, QString> expected{
      {1, QStringLiteral("Ausgabe \u00fcber \u20ac")}, {2, "Abbrechen"}, {100, "Januar"}};
  for (const auto& [name, bytes] : files) {
    WriteBytes(FilePath(name), bytes);
    CLocalizationKit kit(FilePath(name));
    EXPECT_EQ(kit.Texts(), expected) << name;
  }

  // Without a mark, bytes that are not UTF-8 are read as Windows-1252.
  WriteBytes(FilePath("ansi.txt"), "1 = \"\xDC\x62\x65r \x80 5\"\n");
  EXPECT_EQ(CLocalizationKit(FilePath("ansi.txt")).GetText(1, "x"),
            QStringLiteral("\u00dcber \u20ac 5"));
}

TEST_F(LocalizationKitTest, RepeatedIdsAreLoggedAndTheLaterTextWins) {
  WriteBytes(FilePath("lang.txt"),
             "12 = first\n"
             "=no id\n"
             "12 = third\n"
             "; comment\n"
             "other text without id\n");
  // The two id-0 lines, "=no id" and the plain text, also count as a repeat. Each repeat is logged
  // in bold red with the index of its line counted from 0, so the comment line is counted too.
  CLocalizationKit kit(FilePath("lang.txt"));
  EXPECT_EQ(kit.GetText(12, "English"), "third");
  EXPECT_EQ(kit.GetText(0, "English"), "other text without id");
  const QString log = LogText(LogPath());
  EXPECT_TRUE(log.contains(QStringLiteral("[LocKit] Dublicate ID = 12 in string 2")));
  EXPECT_TRUE(log.contains(QStringLiteral("[LocKit] Dublicate ID = 0 in string 4")));
  EXPECT_TRUE(log.contains(QStringLiteral("#ff0000\"><b>[LocKit] Dublicate ID = 12")));
}

TEST_F(LocalizationKitTest, LookupsAnswerTheEnglishDefaultAndRecordWhatIsMissing) {
  WriteBytes(FilePath("lang.txt"), "1 = OK\n7 = \"\"\n");
  CLocalizationKit kit(FilePath("lang.txt"));
  EXPECT_EQ(kit.GetText(1, "OK?"), "OK");
  EXPECT_EQ(kit.GetText(7, "Seven"), "");  // present and empty
  EXPECT_EQ(kit.GetText(40, "Forty"), "Forty");
  EXPECT_EQ(kit.GetText(40, "Forty again"), "Forty again");
  EXPECT_EQ(kit.GetText(3, ""), "");
  EXPECT_EQ(kit.GetText(2, "Cancel"), "Cancel");
  // Missing records a lookup that found no text and had a non-empty default, keeping the latest
  // default for a repeated id. Id 7 is present though empty, so it is not missing.
  EXPECT_EQ(kit.Missing(), (std::map<uint32_t, QString>{{2, "Cancel"}, {40, "Forty again"}}));

  // The file is saved as UTF-16 LE with a byte order mark, one "id = text" per line with CRLF, in
  // id order.
  ASSERT_TRUE(kit.SaveMissingTexts(FilePath("missing.txt")));
  EXPECT_EQ(ReadBytes(FilePath("missing.txt")),
            "\xFF\xFE" + Utf16Le(u"2 = Cancel\r\n40 = Forty again\r\n"));

  // A missing language file gives no texts and logs nothing beyond the start.
  CLocalizationKit none(FilePath("no-such.txt"));
  EXPECT_TRUE(none.Texts().empty());
  EXPECT_TRUE(none.LoadError().isEmpty());
  EXPECT_EQ(none.GetText(1, "OK"), "OK");
}

TEST_F(LocalizationKitTest, AnUnreadableFileIsLoggedAndLeavesTheEnglishTexts) {
  // A folder stands in for a file that cannot be read.
  QDir(dir_.path()).mkdir(QStringLiteral("folder.txt"));
  CLocalizationKit kit(FilePath("folder.txt"));
  // Opening a folder fails, so LoadError is set and the failure is logged in bold red under the
  // [LocalizationKit] tag.
  EXPECT_FALSE(kit.LoadError().isEmpty());
  EXPECT_EQ(kit.GetText(1, "OK"), "OK");
  EXPECT_TRUE(LogText(LogPath()).contains(QStringLiteral("#ff0000\"><b>[LocalizationKit] ")));
}

TEST_F(LocalizationKitTest, ProcessWideKit) {
  // With no kit, lookups return the default and the accessor gives nullptr.
  EXPECT_EQ(GetLocalizedText(1, "OK"), "OK");  // before any kit
  EXPECT_EQ(GetLocalizationKit(), nullptr);

  WriteBytes(FilePath("de.txt"), "1=Gut\n");
  WriteBytes(FilePath("ru.txt"), "1=Khorosho\n");
  InitLocalization(FilePath("de.txt"));
  EXPECT_EQ(GetLocalizedText(1, "OK"), "Gut");
  EXPECT_EQ(GetLocalizedText(5, "Five"), "Five");

  InitLocalization(FilePath("ru.txt"));  // the old kit goes without saving
  EXPECT_EQ(GetLocalizedText(1, "OK"), "Khorosho");
  EXPECT_EQ(GetLocalizedText(6, "Six"), "Six");
  EXPECT_FALSE(QFile::exists(FilePath("missing.txt")));

  // Only the current kit's missing text, id 6, is saved, because id 5 went with the kit that was
  // replaced. After this call, lookups return the defaults again.
  FreeLocalization(FilePath("missing.txt"));
  EXPECT_EQ(ReadBytes(FilePath("missing.txt")), "\xFF\xFE" + Utf16Le(u"6 = Six\r\n"));
  EXPECT_EQ(GetLocalizedText(1, "OK"), "OK");
}

TEST_F(LocalizationKitTest, LookupsFromOtherThreadsWhileTheKitIsReplaced) {
  WriteBytes(FilePath("a.txt"), "1=A\n");
  WriteBytes(FilePath("b.txt"), "1=B\n");
  InitLocalization(FilePath("a.txt"));
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    // Each reader checks that a lookup only ever sees one of the two files' texts or the default.
    // It also asks for an id that is never present, so Missing is written while the kit is being
    // replaced.
    readers.emplace_back([&, t] {
      while (!stop) {
        const QString text = GetLocalizedText(1, "E");
        if (text != "A" && text != "B" && text != "E") ++wrong;
        GetLocalizedText(static_cast<uint32_t>(100 + t), "missing");
      }
    });
  }
  // The main thread swaps the kit 200 times and frees it every 50th time, so the readers also run
  // while there is no kit at all.
  for (int i = 0; i < 200; ++i) {
    InitLocalization(FilePath(i % 2 == 0 ? "b.txt" : "a.txt"));
    if (i % 50 == 0) FreeLocalization(QString());
  }
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
