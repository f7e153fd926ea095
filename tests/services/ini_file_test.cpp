/*
 * Tests the INI store at two levels: TIniFile reads and writes single keys of a file on disk, and
 * CSettingsStorage builds typed reads, format separators and recent files on top of it. Each test
 * works in a fresh temporary folder under a fixed environment. It writes bytes directly or through
 * the classes, then checks the exact file bytes as well as the values read back. The cases cover
 * case-insensitive matching of sections and keys, quoting of values with blanks or quotes, integer
 * parsing, refusal of writes that would break the line structure, text encodings, and whole-file
 * replacement on each write.
 */
#include "services/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include "db/entries/environment.h"
#include "services/settings_storage.h"
#include "tests/services/services_test_support.h"

namespace {

using services_test::ReadBytes;
using services_test::WriteBytes;
using Settings::CSettingsStorage;
using Settings::TIniFile;

// Each test gets its own temporary folder and a fixed environment that scoped_ makes current for
// the test's lifetime. scoped_ is declared after environment_, so it is built from an environment
// that already exists and is destroyed before it.
class IniFileTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath(QStringLiteral("orvella.ini")); }

  QTemporaryDir dir_;
  dalvo::FixedEnvironment environment_;
  dalvo::ScopedEnvironment scoped_{environment_};
  // A fixed locale is passed to each CSettingsStorage, so the expected file contents do not vary
  // with the host locale.
  const QLocale english_{QLocale::English, QLocale::UnitedStates};
};

TEST_F(IniFileTest, WritesInMixedCaseKeepOneSectionAndOneKeyEach) {
  {
    // The storage lives in its own block so that it is destroyed before the bytes are read. The
    // expected bytes also hold LaunchCount=1 and AccountsPanelWidth=240, which the storage writes
    // itself.
    CSettingsStorage storage(Path(), english_);
    storage.WriteInteger("Main", "FontSize", 11);
    // Same section and key in other case: 12 replaces 11 under the first spelling, so the file
    // keeps one "[Main]" and one "FontSize".
    storage.WriteInteger("MAIN", "fontsize", 12);
    // A single blank is stored quoted, as ThousandSeparator=" ". Unquoted values are trimmed on
    // reading, as the hand-written file below shows.
    storage.WriteString("settings", "ThousandSeparator", " ");
    storage.WriteString("Settings", "DecimalSeparator", ",");
    storage.WriteString("SETTINGS", "thousandseparator", " ");
    // A value that starts and ends with a quote gets one more pair around it, giving
    // Caption=""quoted"". Reading strips only that outer pair.
    storage.WriteString("Grid", "Caption", "\"quoted\"");
    // Backslashes are stored as they are, with no escaping.
    storage.WriteString("grid", "Path", "C:\\Data\\x.ovd");
    // An empty value still writes the key, as Empty=, and reads back as empty text rather than the
    // default.
    storage.WriteString("main", "Empty", "");
    storage.WriteString("Grid", "Padded", "  two blanks  ");
    storage.AccountsPanelWidth = 240;
  }
  // LaunchCount=1 heads [Main] because the storage wrote it when it was built. The second storage
  // below reads 2, so each construction counts up by one.
  EXPECT_EQ(ReadBytes(Path()),
            "[Main]\n"
            "LaunchCount=1\n"
            "FontSize=12\n"
            "Empty=\n"
            "AccountsPanelWidth=240\n"
            "[settings]\n"
            "ThousandSeparator=\" \"\n"
            "DecimalSeparator=,\n"
            "[Grid]\n"
            "Caption=\"\"quoted\"\"\n"
            "Path=C:\\Data\\x.ovd\n"
            "Padded=\"  two blanks  \"\n");

  // Every value comes back as written, also after a restart.
  CSettingsStorage again(Path(), english_);
  // Section and key lookups ignore case on reading as well.
  EXPECT_EQ(again.ReadString("GRID", "caption", "-"), "\"quoted\"");
  EXPECT_EQ(again.ReadString("Grid", "Path", "-"), "C:\\Data\\x.ovd");
  EXPECT_EQ(again.ReadString("Grid", "Padded", "-"), "  two blanks  ");
  EXPECT_EQ(again.ReadString("Main", "Empty", "-"), "");
  // An absent key gives the default passed in.
  EXPECT_EQ(again.ReadString("Main", "Missing", "-"), "-");
  // The new storage loads the separators back into FormatSettings when it is built.
  EXPECT_EQ(again.FormatSettings.ThousandSeparator, QChar(u' '));
  EXPECT_EQ(again.FormatSettings.DecimalSeparator, QChar(u','));
  EXPECT_EQ(again.ReadInteger("Main", "LaunchCount", 0), 2);
}

TEST_F(IniFileTest, IntegersReadInDecimalAndHexadecimalForms) {
  // Each key tests one form. Any text that is not a whole 32-bit integer in decimal, 0x/0X or $
  // hexadecimal form gives the default 7.
  WriteBytes(Path(),
             "[Numbers]\n"
             "Plain=42\nNegative=-17\nPadded=  8 \nHex=0x1F\nUpperHex=0XfF\nDollar=$10\n"
             "NegativeHex=-0x10\nAllBits=$FFFFFFFF\nLargest=2147483647\nSmallest=-2147483648\n"
             "TooLarge=2147483648\nTooManyBits=0x100000000\nTrailing=12abc\nEmpty=\n"
             "Word=abc\nFloat=1.5\nSignOnly=-\nTwoSigns=--5\nBareHex=0x\nInfinity=inf\n");
  struct Case {
    const char* key;
    int32_t expected;
  };
  // AllBits shows that hexadecimal takes 32 bits as a signed value, so $FFFFFFFF is -1. TooLarge
  // shows that a decimal past INT32_MAX is refused, not wrapped. TooManyBits is refused because it
  // needs 33 bits.
  const Case cases[] = {
      {"Plain", 42},
      {"Negative", -17},
      {"Padded", 8},
      {"Hex", 31},
      {"UpperHex", 255},
      {"Dollar", 16},
      {"NegativeHex", -16},
      {"AllBits", -1},
      {"Largest", INT32_MAX},
      {"Smallest", INT32_MIN},
      {"TooLarge", 7},
      {"TooManyBits", 7},
      {"Trailing", 7},
      {"Empty", 7},
      {"Word", 7},
      {"Float", 7},
      {"SignOnly", 7},
      {"TwoSigns", 7},
      {"BareHex", 7},
      {"Infinity", 7},
      {"NoSuchKey", 7},
  };
  CSettingsStorage storage(Path(), english_);
  for (const Case& c : cases) {
    // The section is asked for as "numbers" although the file has "[Numbers]". The key is streamed
    // on failure to show which case broke.
    EXPECT_EQ(storage.ReadInteger("numbers", c.key, 7), c.expected) << c.key;
  }
}

TEST_F(IniFileTest, InjectionAttemptsAreRefusedAndChangeNothing) {
  TIniFile ini(Path());
  // Sets a known value whose bytes are kept in before, to prove that no refused write touches the
  // file.
  ASSERT_TRUE(ini.Write(u"Main", u"LastOpened_0", u"/home/a.ovd"));
  const QByteArray before = ReadBytes(Path());

  // Values holding a line feed, a carriage return or a NUL character are refused, so a value can
  // never add a line such as a forged section or key.
  EXPECT_FALSE(ini.Write(u"Main", u"LastOpened_0", u"x.ovd\n[Main]\nFontSize=8"));
  EXPECT_FALSE(ini.Write(u"Main", u"LastOpened_0", u"x.ovd\rFontSize=8"));
  EXPECT_FALSE(ini.Write(u"Main", u"LastOpened_0", QString(QStringLiteral("a")) + QChar(0) + u'b'));
  // Keys are refused when they are empty, contain '=' or a line break, or begin with '[' or ';'.
  // Each of these would read back as another key, a section or a comment.
  EXPECT_FALSE(ini.Write(u"Main", u"Font=Size", u"8"));
  EXPECT_FALSE(ini.Write(u"Main", u"[Other]", u"8"));
  EXPECT_FALSE(ini.Write(u"Main", u";comment", u"8"));
  EXPECT_FALSE(ini.Write(u"Main", u"Key\nFontSize", u"8"));
  EXPECT_FALSE(ini.Write(u"Main", u"", u"8"));
  // Section names are refused when they contain ']' or a line break, or consist only of blanks.
  EXPECT_FALSE(ini.Write(u"Main]\n[Other", u"Key", u"8"));
  EXPECT_FALSE(ini.Write(u"A]B", u"Key", u"8"));
  EXPECT_FALSE(ini.Write(u"  ", u"Key", u"8"));
  // The file is byte for byte as before, so each refusal happens before anything is written.
  EXPECT_EQ(ReadBytes(Path()), before);

  // Through the storage a path with a line break is not remembered at all.
  CSettingsStorage storage(Path(), english_);
  // AddRecentFile drops a path with line breaks without a word. The list keeps only the earlier
  // entry, and no FontSize key appears.
  storage.AddRecentFile("/tmp/evil\n[Main]\nFontSize=8.ovd");
  ASSERT_EQ(storage.ReadRecentFiles().size(), 1u);
  EXPECT_EQ(storage.ReadRecentFiles().front(), "/home/a.ovd");
  EXPECT_EQ(storage.ReadInteger("Main", "FontSize", -1), -1);
}

TEST_F(IniFileTest, ReadsHandWrittenFilesAndSeesChangesMadeOnDisk) {
  // The file starts with a byte order mark and uses CRLF line ends. It has a comment, blanks
  // around the section name and around keys and values, a key repeated in other case, a line
  // without '=' and a second [main] section. The last line has no line end.
  WriteBytes(Path(),
             "\xEF\xBB\xBF; written by hand\r\n"
             "\r\n"
             "  [ Main ]  \r\n"
             "Name = Orvella  \r\n"
             "Quoted = \"  kept  \"\r\n"
             "Twice=first\r\n"
             "twice=second\r\n"
             "Equals=a=b\r\n"
             "NoEquals\r\n"
             "[Other]\r\n"
             "Name=other\r\n"
             "[main]\r\n"
             "Late=ignored, only the first section of a name counts\r\n"
             "[Unicode]\r\n"
             "Text=\xC3\xA4\xE2\x82\xAC");
  TIniFile ini(Path());
  // Blanks around "[ Main ]" and around the name and the value are trimmed.
  EXPECT_EQ(ini.Read(u"MAIN", u"name"), "Orvella");
  // The outer quotes are stripped and the blanks inside them are kept.
  EXPECT_EQ(ini.Read(u"Main", u"Quoted"), "  kept  ");
  // Of two keys that match when case is ignored, the first one counts.
  EXPECT_EQ(ini.Read(u"Main", u"Twice"), "first");
  // The value is everything after the first '='.
  EXPECT_EQ(ini.Read(u"Main", u"Equals"), "a=b");
  EXPECT_EQ(ini.Read(u"Main", u"NoEquals"), std::nullopt);
  EXPECT_EQ(ini.Read(u"Main", u"Late"), std::nullopt);
  EXPECT_EQ(ini.Read(u"Other", u"Name"), "other");
  EXPECT_EQ(ini.Read(u"Unicode", u"Text"), QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"));

  // A write keeps the comments and other lines, and the key its spelling.
  ASSERT_TRUE(ini.Write(u"main", u"TWICE", u"third"));
  EXPECT_EQ(ini.Read(u"Main", u"Twice"), "third");
  // The rewritten file keeps the comment line but now ends its lines with "\n" alone.
  EXPECT_TRUE(ReadBytes(Path()).contains("; written by hand\n"));
  EXPECT_TRUE(ReadBytes(Path()).contains("\nTwice=third\ntwice=second\n"));

  // Nothing is cached: a change made by another program is read at once.
  WriteBytes(Path(), "[Main]\nName=changed\n");
  EXPECT_EQ(ini.Read(u"Main", u"Name"), "changed");
  // And a UTF-16 file is read as well.
  WriteBytes(Path(), "\xFF\xFE" + services_test::Utf16Le(u"[Main]\r\nName=wide\r\n"));
  EXPECT_EQ(ini.Read(u"Main", u"Name"), "wide");
}

TEST_F(IniFileTest, AnUnpairedSurrogateOfAUtf16FileReadsTheSameBeforeAndAfterAWrite) {
  // Found by fuzzing: the write stores UTF-8, so the value of another key
  // changed from the lone surrogate to U+FFFD under the reader's feet.
  const char16_t lone[] = {u'[', u'O', u't',   u'h', u'e',  u'r', u']', u'\n', u'N', u'a',  u'm',
                           u'e', u'=', 0xD800, u'x', u'\n', u'L', u'o', u'w',  u'=', 0xDC00};
  // The same checks run on a little-endian and a big-endian copy. Each copy holds a high surrogate
  // followed by 'x', and a low surrogate alone at the end.
  for (const QByteArray& bytes :
       {"\xFF\xFE" + services_test::Utf16Le(QStringView(lone, std::size(lone))),
        "\xFE\xFF" + services_test::Utf16Be(QStringView(lone, std::size(lone)))}) {
    WriteBytes(Path(), bytes);
    TIniFile ini(Path());
    // Each lone surrogate already reads as U+FFFD before any write, so storing UTF-8 on the write
    // below leaves the values a reader sees unchanged.
    EXPECT_EQ(ini.Read(u"Other", u"Name"), u"\uFFFDx");
    EXPECT_EQ(ini.Read(u"Other", u"Low"), u"\uFFFD");
    ASSERT_TRUE(ini.Write(u"Main", u"Key", u"value"));
    EXPECT_EQ(ini.Read(u"Other", u"Name"), u"\uFFFDx");
    EXPECT_EQ(ini.Read(u"Other", u"Low"), u"\uFFFD");
  }
  // A pair is a character and stays one.
  WriteBytes(Path(), "\xFF\xFE" + services_test::Utf16Le(u"[Other]\nName=\U0001F600\n"));
  EXPECT_EQ(TIniFile(Path()).Read(u"Other", u"Name"), u"\U0001F600");
}

TEST_F(IniFileTest, RepeatedByteOrderMarksSurviveAWrite) {
  // Found by fuzzing: the second mark belongs to the first line, which a
  // write used to store as the file's own mark, so each write shifted the
  // file's content until "[Main]" became a section of its own.
  WriteBytes(Path(), "\xEF\xBB\xBF\xEF\xBB\xBF[Main]\nKey=old\n");
  TIniFile ini(Path());
  // The line that begins with the second mark is not a section header. Key therefore lies outside
  // any section and reads as absent.
  EXPECT_EQ(ini.Read(u"Main", u"Key"), std::nullopt);
  // Repeated writes show that the file does not drift: each write is read back at once, three
  // times in a row.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ini.Write(u"Main", u"Key", u"new"));
    EXPECT_EQ(ini.Read(u"Main", u"Key"), u"new");
  }
}

TEST_F(IniFileTest, WritesReplaceTheFileWholeAndLeaveNothingBehind) {
  TIniFile ini(Path());
  // After twenty writes, the folder listing shows no temporary or backup file left beside the
  // target.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(ini.Write(u"Main", u"Counter", QString::number(i)));
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"orvella.ini"});
  // Only the last value remains, in one section with one key.
  EXPECT_EQ(ReadBytes(Path()), "[Main]\nCounter=19\n");

  // A file in a folder that does not exist cannot be written; nothing throws.
  TIniFile nowhere(dir_.filePath(QStringLiteral("missing/orvella.ini")));
  // Write reports the failure by returning false, and Read gives no value.
  EXPECT_FALSE(nowhere.Write(u"Main", u"Key", u"1"));
  EXPECT_EQ(nowhere.Read(u"Main", u"Key"), std::nullopt);
}

TEST_F(IniFileTest, AStoreWithoutPathKeepsItsValuesInMemory) {
  // With an empty path, TIniFile keeps values in memory. Writes succeed, reads match without case,
  // blanks inside the value are kept, and the folder stays empty.
  TIniFile memory{QString()};
  EXPECT_TRUE(memory.Write(u"Main", u"Key", u" spaced "));
  EXPECT_EQ(memory.Read(u"main", u"key"), " spaced ");
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());
}

}  // namespace
