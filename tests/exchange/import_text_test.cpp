/*
 * Checks how raw import bytes become text. DecodeImportText picks a decoding from the encoding
 * code and any byte-order mark. ReadImportText also refuses bytes that hold no text or only
 * blanks. LineCursor splits the text into lines at any kind of break, and LoadImportFile reports a
 * missing or oversized file before handing back bytes.
 */
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "exchange/import_messages.h"
#include "exchange/import_text.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using exchange_test::Utf16Le;

struct DecodeCase {
  const char* name;
  QByteArray bytes;
  int encoding;
  QString text;
};

TEST(DecodeImportText, FollowsTheEncodingCodeAndTheByteOrderMark) {
  const QByteArray mullerUtf8("M\xC3\xBCller");
  const QByteArray mullerAnsi("M\xFCller");
  const QByteArray utf16Be("\xFE\xFF\x00M\x00\xFC", 6);
  // The ansi code ignores the mark and decodes each byte as one character. Auto follows a mark,
  // reads valid UTF-8 as UTF-8 and reads other bytes one per character. Unmarked UTF-16 under auto
  // reads "a" and then meets a NUL, which ends the text. An unknown code such as 7 acts as auto,
  // only the first mark is dropped, and a byte that is no UTF-8 becomes U+FFFD.
  const DecodeCase cases[] = {
      {"utf-8 mark, auto", "\xEF\xBB\xBF" + mullerUtf8, kEncodingAuto, u"Müller"_s},
      {"utf-8 mark, utf-8", "\xEF\xBB\xBF" + mullerUtf8, kEncodingUtf8, u"Müller"_s},
      {"utf-8 mark, ansi", "\xEF\xBB\xBF" + mullerUtf8, kEncodingAnsi, u"ï»¿MÃ¼ller"_s},
      {"utf-16 le mark, auto", Utf16Le(u"Müller", true), kEncodingAuto, u"Müller"_s},
      {"utf-16 be mark, auto", utf16Be, kEncodingAuto, u"Mü"_s},
      {"utf-16 be, mark skipped", utf16Be, kEncodingUtf16Be, u"Mü"_s},
      {"valid utf-8 without mark, auto", mullerUtf8, kEncodingAuto, u"Müller"_s},
      {"other bytes without mark, auto", mullerAnsi, kEncodingAuto, u"Müller"_s},
      {"utf-16 le without mark, auto: NUL ends", Utf16Le(u"ab", false), kEncodingAuto, u"a"_s},
      {"utf-16 le without mark, unicode", Utf16Le(u"ab", false), kEncodingUtf16Le, u"ab"_s},
      {"code 7 as auto", "\xEF\xBB\xBF" + mullerUtf8, 7, u"Müller"_s},
      {"a second mark stays", "\xEF\xBB\xBF\xEF\xBB\xBFx", kEncodingUtf8, u"\uFEFFx"_s},
      {"bad utf-8 under utf-8", QByteArray("a\xFF"), kEncodingUtf8, u"a\uFFFD"_s},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeImportText(c.bytes, c.encoding), c.text) << c.name;
  }
}

// What is read as text and what is refused as no text: a NUL before the
// end, or eight characters that no text holds within 32.
TEST(ReadImportText, RefusesWhatIsNoText) {
  // Seven control characters pass, and an eighth within 32 characters refuses the bytes. Tabs,
  // form feeds and line breaks are not counted. NULs and a final 0x1A after the text count as
  // padding, not as a NUL inside.
  struct Case {
    const char* name;
    QByteArray bytes;
    int encoding;
    bool ok;
  } cases[] = {
      {"seven control characters", "a" + QByteArray(7, '\x01') + "b", kEncodingAuto, true},
      {"eight within 32",
       "a\x01"
       "b\x02"
       "c\x03"
       "d\x04"
       "e\x05"
       "f\x06"
       "g\x07"
       "h\x0E"
       "i",
       kEncodingAuto, false},
      {"tabs, form feeds and line breaks", "a\tb\fc\r\nd\n\n\n\n\n\n\n\n", kEncodingAuto, true},
      {"padding at the end", QByteArray("ab") + QByteArray(9, '\0') + "\x1A", kEncodingAuto, true},
      {"NUL inside", QByteArray("ab") + QByteArray(1, '\0') + "cd", kEncodingAuto, false},
      {"UTF-16 with its mark", Utf16Le(u"Müller", true), kEncodingAuto, true},
      {"Latin-1 read as UTF-8", "M\xFCller", kEncodingUtf8, true},
      {"Cyrillic code page read as UTF-8",
       "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0 \xE8 "
       "\xE4\xF0\xF3\xE7\xFC\xFF",
       kEncodingUtf8, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadImportText(c.bytes, c.encoding).Ok(), c.ok) << c.name;
  }
  // Trailing NUL padding is dropped from the text itself.
  EXPECT_EQ(ReadImportText(QByteArray("ab") + QByteArray(3, '\0'), kEncodingAuto).text, u"ab"_s);
  // A mark followed only by a space, a line break and a tab counts as empty, not as text.
  EXPECT_EQ(ReadImportText("\xEF\xBB\xBF \r\n\t", kEncodingAuto).problem, EmptyFileError());
}

// Collects each line that LineCursor yields, copied out of the views it hands back.
QStringList Lines(const QString& text) {
  QStringList lines;
  LineCursor cursor(text);
  QStringView line;
  while (cursor.Next(line)) lines.append(line.toString());
  return lines;
}

TEST(LineCursor, EndsLinesAtEveryKindOfBreak) {
  EXPECT_EQ(Lines(u"a\r\nb\r\n"_s), QStringList({u"a"_s, u"b"_s}));
  // A lone CR ends a line, so CR CR LF gives an empty line between a and b. A break at the very
  // end adds no empty last line, while text that is only a break gives one empty line.
  EXPECT_EQ(Lines(u"a\r\r\nb"_s), QStringList({u"a"_s, u""_s, u"b"_s}));
  EXPECT_EQ(Lines(u"a\rb\nc"_s), QStringList({u"a"_s, u"b"_s, u"c"_s}));
  EXPECT_EQ(Lines(u"\n"_s), QStringList({u""_s}));
  EXPECT_TRUE(Lines(QString()).isEmpty());
}

TEST(LoadImportFile, TellsMissingFromTooLarge) {
  QTemporaryDir dir;
  EXPECT_EQ(LoadImportFile(dir.filePath("missing.qif")).status, ImportFile::kMissing);
  EXPECT_TRUE(LoadImportFile(dir.filePath("missing.qif")).error.isEmpty());
  // A directory path is reported as missing too.
  EXPECT_EQ(LoadImportFile(dir.path()).status, ImportFile::kMissing);

  QFile big(dir.filePath("big.csv"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // Resizing makes the file one byte over the limit without writing any data; LoadImportFile must
  // refuse it with a message and no bytes.
  ASSERT_TRUE(big.resize(kMaxImportFileBytes + 1));
  big.close();
  const ImportFile tooLarge = LoadImportFile(big.fileName());
  EXPECT_EQ(tooLarge.status, ImportFile::kTooLarge);
  EXPECT_FALSE(tooLarge.error.isEmpty());
  EXPECT_TRUE(tooLarge.bytes.isEmpty());

  QFile small(dir.filePath("small.csv"));
  ASSERT_TRUE(small.open(QIODevice::WriteOnly));
  small.write("a;b\r\n");
  small.close();
  const ImportFile loaded = LoadImportFile(small.fileName());
  ASSERT_TRUE(loaded.Loaded());
  EXPECT_EQ(loaded.bytes, QByteArray("a;b\r\n"));
}

}  // namespace
}  // namespace ExportUtils
