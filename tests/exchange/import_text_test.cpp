#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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

QStringList Lines(const QString& text) {
  QStringList lines;
  LineCursor cursor(text);
  QStringView line;
  while (cursor.Next(line)) lines.append(line.toString());
  return lines;
}

TEST(LineCursor, EndsLinesAtEveryKindOfBreak) {
  EXPECT_EQ(Lines(u"a\r\nb\r\n"_s), QStringList({u"a"_s, u"b"_s}));
  EXPECT_EQ(Lines(u"a\r\r\nb"_s), QStringList({u"a"_s, u""_s, u"b"_s}));
  EXPECT_EQ(Lines(u"a\rb\nc"_s), QStringList({u"a"_s, u"b"_s, u"c"_s}));
  EXPECT_EQ(Lines(u"\n"_s), QStringList({u""_s}));
  EXPECT_TRUE(Lines(QString()).isEmpty());
}

TEST(LoadImportFile, TellsMissingFromTooLarge) {
  QTemporaryDir dir;
  EXPECT_EQ(LoadImportFile(dir.filePath("missing.qif")).status, ImportFile::kMissing);
  EXPECT_TRUE(LoadImportFile(dir.filePath("missing.qif")).error.isEmpty());
  EXPECT_EQ(LoadImportFile(dir.path()).status, ImportFile::kMissing);

  QFile big(dir.filePath("big.csv"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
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
