// The Russian language file against the texts the build collects from the
// code (Lang/English.txt), both read as the program reads them: every text the
// code shows has its Russian, in Russian, with the same placeholders,
// mnemonic marks and line breaks; and the file holds no text the code no
// longer shows. A text added to the code without its Russian fails here.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/language_file.h"
#include "services/localization_kit.h"
#include "tests/services/services_test_support.h"

namespace {

using Localization::CLocalizationKit;

const QString kEnglishFile = QStringLiteral(ORVELLA_LANG_DIR "/English.txt");
const QString kRussianFile = QStringLiteral(ORVELLA_LANG_DIR "/Russian.txt");

// The texts that stay without a Cyrillic letter although their English holds
// a word, each for its reason. Keep it short: a name of a format, a currency
// code, a key or a sample number inside a Russian text needs no place here.
const std::map<uint32_t, const char*> kLatinTexts = {
    {1, "\"OK\": the confirming button is called so in Russian windows too"},
};

// A word: two Latin letters in a row.
bool HasWord(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
  return text.contains(word);
}

bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// What a translation keeps of its English text: the placeholders %1 to %9 (in
// any order, each as often), the mnemonic marks ("&" before a letter; "&&" is
// an ampersand) and the line breaks.
struct TShape {
  std::vector<QChar> placeholders;
  int marks = 0;
  int lineBreaks = 0;
  bool operator==(const TShape&) const = default;
};

TShape ShapeOf(const QString& text) {
  TShape shape;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QChar c = text[k];
    if (c == u'%' && k + 1 < text.size() && text[k + 1] >= u'1' && text[k + 1] <= u'9') {
      shape.placeholders.push_back(text[++k]);
    } else if (c == u'&') {
      if (k + 1 < text.size() && text[k + 1] == u'&') {
        ++k;
      } else {
        ++shape.marks;
      }
    } else if (c == u'\n' || c == u'\r') {
      ++shape.lineBreaks;
    }
  }
  std::sort(shape.placeholders.begin(), shape.placeholders.end());
  return shape;
}

std::string Describe(const TShape& shape) {
  std::string placeholders;
  for (QChar p : shape.placeholders) {
    if (!placeholders.empty()) placeholders += ' ';
    placeholders += '%';
    placeholders += static_cast<char>(p.unicode());
  }
  return "placeholders [" + placeholders + "], " + std::to_string(shape.marks) + " & marks, " +
         std::to_string(shape.lineBreaks) + " line breaks";
}

// The placeholders that stand for a count in the English text (followed by a
// noun in the plural, "%1 cells", or by "of", "%1 of %2") and that the
// Russian text puts right before a word, as in "%1 ячеек": the form of a
// Russian noun follows the number (1 ячейка, 2 ячейки, 5 ячеек), so a count
// stands after a colon ("Ячеек: %1") or before an abbreviation ("%1 дн.").
// "из" and "не" may follow one ("%1 из %2", "%1 не читаются"). A verb after a name ("Line %1
// names",
// "%1 was") is no plural noun.
QStringList CountsBeforeWords(const QString& english, const QString& russian) {
  static const QRegularExpression count(QStringLiteral(
      "%([1-9]) (?:(?!(?:was|is|has|does|holds|lies|names|reads)\\b)[A-Za-z]+s|of)\\b"));
  static const QRegularExpression before(QStringLiteral("%([1-9]) ([\\p{Cyrillic}]+)(\\.?)"));
  QStringList found;
  for (auto m = count.globalMatch(english); m.hasNext();) {
    const QString placeholder = m.next().captured(1);
    for (auto r = before.globalMatch(russian); r.hasNext();) {
      const QRegularExpressionMatch word = r.next();
      if (word.captured(1) != placeholder || !word.captured(3).isEmpty() ||
          word.captured(2) == u"из" || word.captured(2) == u"не") {
        continue;
      }
      found << word.captured(0);
    }
  }
  return found;
}

// The lines of a language file as the kit splits and parses them.
std::vector<QString> FileLines(const QString& path) {
  const QStringList lines = Localization::SplitLanguageLines(
      Localization::DecodeLanguageFile(services_test::ReadBytes(path)));
  return {lines.begin(), lines.end()};
}

// One English text of the code, or one of the several texts of an id the code
// gives more than one (the collector writes those as comment lines
// `;id="text"`, which the program skips).
struct TEnglishText {
  uint32_t id;
  QString text;
};

class RussianTextsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    english_ = new CLocalizationKit(kEnglishFile);
    russian_ = new CLocalizationKit(kRussianFile);
    englishTexts_ = new std::vector<TEnglishText>();
    for (const auto& [id, text] : english_->Texts()) englishTexts_->push_back({id, text});
    for (const QString& line : FileLines(kEnglishFile)) {
      const QString trimmed = line.trimmed();
      if (trimmed.size() < 2 || trimmed[0] != u';' || !trimmed[1].isDigit()) continue;
      if (auto shared = Localization::ParseLanguageLine(QStringView(trimmed).mid(1))) {
        englishTexts_->push_back({shared->id, shared->text});
      }
    }
  }
  void SetUp() override {
    ASSERT_FALSE(english_->Texts().empty()) << "no texts in " << kEnglishFile.toStdString();
    ASSERT_FALSE(russian_->Texts().empty()) << "no texts in " << kRussianFile.toStdString();
  }
  static void TearDownTestSuite() {
    delete english_;
    delete russian_;
    delete englishTexts_;
  }

  // The Russian text of an id; none when the file lacks it.
  static std::optional<QString> Russian(uint32_t id) {
    const auto found = russian_->Texts().find(id);
    if (found == russian_->Texts().end()) return std::nullopt;
    return found->second;
  }

  static CLocalizationKit* english_;
  static CLocalizationKit* russian_;
  static std::vector<TEnglishText>* englishTexts_;
};

CLocalizationKit* RussianTextsTest::english_ = nullptr;
CLocalizationKit* RussianTextsTest::russian_ = nullptr;
std::vector<TEnglishText>* RussianTextsTest::englishTexts_ = nullptr;

TEST(RussianTextsCheckTest, WordsLettersAndShapes) {
  EXPECT_TRUE(HasWord(QStringLiteral("Amount (wo tax)")));
  EXPECT_FALSE(HasWord(QStringLiteral("% 1 (d) 100.00$")));
  EXPECT_TRUE(HasCyrillic(QStringLiteral("QIF: ё")));
  EXPECT_FALSE(HasCyrillic(QStringLiteral("OK")));
  struct Case {
    const char* english;
    const char* russian;
    bool same;
  };
  const Case cases[] = {
      {"Line %1: %2", "Строка %1: %2", true},
      {"%1 of %2 dates", "Из %2 дат %1", true},  // another order
      {"Line %1: %2", "Строка %1", false},
      {"Line %1", "Строка %1 %1", false},
      {"&Save", "&Сохранить", true},
      {"&Save", "Сохранить", false},
      {"Save && close", "Сохранить и закрыть", true},  // "&&" is no mark
      {"&Save && close", "&Сохранить & закрыть", false},
      {"One\ntwo", "Один\nдва", true},
      {"One\ntwo", "Один два", false},
      {"100%", "100%", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapeOf(QString::fromUtf8(c.english)) == ShapeOf(QString::fromUtf8(c.russian)),
              c.same)
        << c.english << " / " << c.russian;
  }
}

TEST(RussianTextsCheckTest, CountsBeforeWords) {
  struct Case {
    const char* english;
    const char* russian;
    const char* found;
  };
  const Case cases[] = {
      {"The row has %1 cells", "В строке %1 ячеек", "%1 ячеек"},
      {"The row has %1 cells", "Ячеек в строке: %1", ""},
      {"%1 of the file's %2 dates", "Из %2 дат файла %1 не читаются", "%2 дат"},
      {"%1 of the file's %2 dates", "Дат: %1 из %2", ""},
      {"at most %1 characters", "не больше %1 симв.", ""},
      {"Line %1 holds no price", "В строке %1 нет курса", ""},  // no count
      {"Every %1 days", "Каждые %1 дней", "%1 дней"},
      {"Line %1 names \"%2\"", "В строке %1 указано «%2»", ""},  // a verb
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountsBeforeWords(QString::fromUtf8(c.english), QString::fromUtf8(c.russian))
                  .join(u' ')
                  .toStdString(),
              c.found)
        << c.english;
  }
}

TEST_F(RussianTextsTest, NoCountStandsBeforeANounThatMustAgreeWithIt) {
  for (const TEnglishText& english : *englishTexts_) {
    const std::optional<QString> russian = Russian(english.id);
    if (!russian) continue;
    const QStringList found = CountsBeforeWords(english.text, *russian);
    EXPECT_TRUE(found.isEmpty()) << "text " << english.id << ": \"" << russian->toStdString()
                                 << "\" puts a count before a word it must agree with: "
                                 << found.join(QStringLiteral(", ")).toStdString();
  }
}

TEST_F(RussianTextsTest, EveryTextOfTheCodeHasItsRussian) {
  for (const TEnglishText& english : *englishTexts_) {
    EXPECT_TRUE(Russian(english.id).has_value())
        << "text " << english.id << " (\"" << english.text.toStdString()
        << "\") has no Russian in resources/lang/Russian.txt";
  }
}

TEST_F(RussianTextsTest, NoTextTheCodeNoLongerShowsNorAnIdTwice) {
  std::set<uint32_t> shown;
  for (const TEnglishText& english : *englishTexts_) shown.insert(english.id);
  for (const auto& [id, text] : russian_->Texts()) {
    EXPECT_TRUE(shown.count(id) != 0)
        << "text " << id << " (\"" << text.toStdString() << "\") is no longer in the code";
  }
  std::set<uint32_t> seen;
  for (const QString& line : FileLines(kRussianFile)) {
    if (auto parsed = Localization::ParseLanguageLine(line)) {
      EXPECT_TRUE(seen.insert(parsed->id).second) << "text " << parsed->id << " stands twice";
    }
  }
}

TEST_F(RussianTextsTest, TextsAreRussian) {
  for (const TEnglishText& english : *englishTexts_) {
    const std::optional<QString> russian = Russian(english.id);
    if (!russian || !HasWord(english.text) || HasCyrillic(*russian)) continue;
    EXPECT_TRUE(kLatinTexts.count(english.id) != 0)
        << "text " << english.id << " is not Russian: \"" << russian->toStdString() << "\"";
  }
  for (const auto& [id, why] : kLatinTexts) {
    const std::optional<QString> russian = Russian(id);
    EXPECT_TRUE(russian && !HasCyrillic(*russian))
        << "text " << id << " is listed as staying Latin (" << why << ") but is not";
  }
}

TEST_F(RussianTextsTest, TextsKeepPlaceholdersMarksAndLineBreaks) {
  for (const TEnglishText& english : *englishTexts_) {
    const std::optional<QString> russian = Russian(english.id);
    if (!russian) continue;
    const TShape want = ShapeOf(english.text);
    const TShape got = ShapeOf(*russian);
    EXPECT_TRUE(want == got) << "text " << english.id << ": \"" << russian->toStdString()
                             << "\" has " << Describe(got) << ", its English \""
                             << english.text.toStdString() << "\" " << Describe(want);
  }
}

}  // namespace
