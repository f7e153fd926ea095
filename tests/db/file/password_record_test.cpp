/*
 * Checks the free password record functions: MakePasswordRecord builds a salted, fixed-length
 * record that IsPasswordRecord recognizes. VerifyPassword accepts only the exact password,
 * compares a legacy plain value literally, treats an empty stored value as no password set and
 * refuses altered or cut records.
 */
#include "db/file/password_record.h"

#include <gtest/gtest.h>

namespace dalvo {
namespace {

TEST(PasswordRecord, FitsTheHeaderFieldWithoutZeroOrSurrogateUnits) {
  std::u16string record = MakePasswordRecord(u"correct horse");
  ASSERT_EQ(record.size(), kPasswordRecordLength);
  EXPECT_LE(record.size(), 60u);
  EXPECT_EQ(record[0], kPasswordRecordMarker);
  EXPECT_TRUE(IsPasswordRecord(record));
  for (char16_t unit : record) {
    EXPECT_NE(unit, 0);
    // The range 0xD800 to 0xDFFF holds the UTF-16 surrogates; neither they nor zero may appear,
    // whatever the salt turns out to be.
    EXPECT_FALSE(unit >= 0xD800 && unit < 0xE000);
  }
  // A fresh salt every time.
  EXPECT_NE(MakePasswordRecord(u"correct horse"), record);
  // An empty password gives an empty record, which verification later reads as no password set.
  EXPECT_EQ(MakePasswordRecord(u""), u"");
}

TEST(PasswordRecord, VerifiesOnlyTheExactPassword) {
  const std::u16string password = u"Straße-42 \U0001F511";
  std::u16string record = MakePasswordRecord(password);
  struct Case {
    std::u16string typed;
    bool accepted;
  } cases[] = {
      {password, true},      {u"straße-42 \U0001F511", false},  // case counts
      {u"Straße-42", false}, {password + u" ", false},         {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(VerifyPassword(record, c.typed), c.accepted);
}

TEST(PasswordRecord, LegacyPlainPasswordsAndDamagedRecords) {
  EXPECT_FALSE(IsPasswordRecord(u"plain"));
  EXPECT_TRUE(VerifyPassword(u"plain", u"plain"));
  EXPECT_FALSE(VerifyPassword(u"plain", u"Plain"));
  EXPECT_FALSE(VerifyPassword(u"plain", u"plai"));
  // Nothing stored: no password is set.
  EXPECT_TRUE(VerifyPassword(u"", u"anything"));

  std::u16string record = MakePasswordRecord(u"pw");
  std::u16string otherScheme = record;
  // The test treats the unit after the marker as a scheme value; an unknown one must be refused
  // rather than checked as if it were known.
  otherScheme[1] = 7;
  EXPECT_FALSE(VerifyPassword(otherScheme, u"pw"));
  std::u16string cut = record.substr(0, record.size() - 1);
  EXPECT_FALSE(VerifyPassword(cut, u"pw"));
  std::u16string altered = record;
  // Flipping only the low bit of the last unit must already fail verification.
  altered.back() = static_cast<char16_t>(altered.back() ^ 1);
  EXPECT_FALSE(VerifyPassword(altered, u"pw"));
}

}  // namespace
}  // namespace dalvo
