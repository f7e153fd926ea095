/*
 * Checks the HTML log byte for byte. Each expected file is built from the FF FE mark, the fixed
 * head and one Entry per line, all in UTF-16LE, and is then compared with what the logger wrote. A
 * CLogger writes its own initialized line on Init and its uninitialized line when it leaves scope.
 * Services started and freed while it lives add their own lines in between. Writes made while no
 * log is open leave no trace.
 */
#include "services/logger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "db/entries/environment.h"
#include "services/process_services.h"
#include "tests/services/services_test_support.h"

namespace {

using services_test::ReadBytes;
using services_test::Utf16Le;

// 104 UTF-16 units, as the first test asserts; it follows the two-byte mark at the start of every
// log.
const char16_t kHead[] =
    u"<html><head><title>Log file</title></head><body bgcolor=\"#000000\">"
    u"<font face=\"Courier New\"><font size=2>";

// Expected bytes of one log line: the text, already escaped by the caller, inside a bold font of
// the given colour and ending with <br>.
QByteArray Entry(const char16_t* colour, QStringView text) {
  return Utf16Le(QStringLiteral("<font color=\"%1\"><b>").arg(QString::fromUtf16(colour))) +
         Utf16Le(text) + Utf16Le(u"</b></font><br>");
}

class LoggerTest : public ::testing::Test {
 protected:
  QString LogPath() const { return dir_.filePath(QStringLiteral("log.html")); }

  QTemporaryDir dir_;
  dalvo::FixedEnvironment environment_;
  dalvo::ScopedEnvironment scoped_{environment_};
};

TEST_F(LoggerTest, APlainRunByteForByte) {
  ASSERT_EQ(std::char_traits<char16_t>::length(kHead), 104u);
  {
    CLogger logger;
    ASSERT_TRUE(logger.Init(LogPath()));
    InitSettings(dir_.filePath(QStringLiteral("orvella.ini")));
    LogInfo(u"OS version: 6.1.7601");
    // Localization still logs its initialized line when its file cannot be read.
    InitLocalization(dir_.filePath(QStringLiteral("Lang/English.txt")));  // missing: no texts
    FreeSettings();
    FreeLocalization(QString());
  }
  QByteArray expected("\xFF\xFE", 2);
  expected += Utf16Le(kHead);
  expected += Entry(u"#4f4f4f", u"Wrenlog v2.0 initialized");
  expected += Entry(u"#4f4f4f", u"SettingsStorage v1.0 initialized");
  expected += Entry(u"#8f8f8f", u"OS version: 6.1.7601");
  expected += Entry(u"#4f4f4f", u"LocalizationKit v1.0 initialized");
  expected += Entry(u"#4f4f4f", u"SettingsStorage uninitialized");
  expected += Entry(u"#4f4f4f", u"LocalizationKit uninitialized");
  expected += Entry(u"#4f4f4f", u"Wrenlog uninitialized");
  EXPECT_EQ(ReadBytes(LogPath()), expected);
}

TEST_F(LoggerTest, LevelsEscapingAndEmptyEntries) {
  {
    CLogger logger;
    ASSERT_TRUE(logger.Init(LogPath()));
    // Level 2 shows in #ffff00 and level 9 in #ffffff. Both texts are escaped, and the empty one
    // still gets its own entry.
    CLogger::Write(2, u"a<b & c>d");
    CLogger::Write(9, u"");
    LogError(u"<script>");
  }
  QByteArray expected("\xFF\xFE", 2);
  expected += Utf16Le(kHead);
  expected += Entry(u"#4f4f4f", u"Wrenlog v2.0 initialized");
  expected += Entry(u"#ffff00", u"a&lt;b &amp; c&gt;d");
  expected += Entry(u"#ffffff", u"");
  expected += Entry(u"#ff0000", u"&lt;script&gt;");
  expected += Entry(u"#4f4f4f", u"Wrenlog uninitialized");
  EXPECT_EQ(ReadBytes(LogPath()), expected);
}

TEST_F(LoggerTest, WritingWithoutALogDoesNothing) {
  // No logger exists yet, so this error goes nowhere and creates no file.
  LogError(u"before any log");
  {
    CLogger logger;
    // A log that cannot be created leaves the program without a log.
    EXPECT_FALSE(logger.Init(dir_.filePath(QStringLiteral("missing/log.html"))));
    LogError(u"still no log");
  }
  {
    CLogger logger;
    ASSERT_TRUE(logger.Init(LogPath()));
  }
  const QByteArray closed = ReadBytes(LogPath());
  // The logger has left scope, so the file stays byte-equal to closed.
  LogError(u"after the end");
  EXPECT_EQ(ReadBytes(LogPath()), closed);

  // Restarting starts a new file with its head written once.
  {
    CLogger logger;
    ASSERT_TRUE(logger.Init(LogPath()));
  }
  // Equal bytes show that a new Init replaces the earlier file rather than appending to it.
  EXPECT_EQ(ReadBytes(LogPath()), closed);
}

}  // namespace
