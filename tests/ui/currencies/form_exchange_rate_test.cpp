// The exchange-rate dialog driven as a person would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "currency_test_support.h"
#include "db/file/database.h"
#include "fixture_http_server.h"
#include "services/process_services.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/currencies/form_exchange_rate.h"
#include "ui/currencies/rate_calculator.h"
#include "ui/currencies/rate_field_rules.h"

using namespace window_test;
using namespace currency_test;

namespace {

class ExchangeRateDialogTest : public ::testing::Test {
 protected:
  ExchangeRateDialogTest() : data(EmptyOfCurrencies(world)), db(data.Database()) {
    GetSettings().SetFormats("dd/MM/yyyy", u'.', u',');
    eur = AddCurrency(data.Session(), {"Euro", "EUR"});
    usd = AddCurrency(data.Session(), {"US dollar", "USD"});
    AddCurrency(data.Session(), {"Japanese yen", "JPY", 0});
  }
  ~ExchangeRateDialogTest() override { SetRateCalculatorForTests(nullptr); }

  void Run(const std::function<void(TFormExchangeRate&)>& step) {
    TFormExchangeRate dialog(data.Session(), nullptr);
    WhenModal([&](QWidget*) {
      step(dialog);
      QTest::mouseClick(FindChild<QPushButton>(&dialog, "BtExit"), Qt::LeftButton);
    });
    dialog.Execute();
  }

  static QLineEdit* Field(QWidget& dialog) { return FindChild<QLineEdit>(&dialog, "EdRateValue"); }
  static void Choose(QWidget& dialog, int first, int second) {
    FindChild<QComboBox>(&dialog, "CurrenciesList1")->setCurrentIndex(first);
    FindChild<QComboBox>(&dialog, "CurrenciesList2")->setCurrentIndex(second);
  }
  static void Type(QWidget& dialog, const QString& text) {
    Field(dialog)->selectAll();
    QTest::keyClick(Field(dialog), Qt::Key_Backspace);
    QTest::keyClicks(Field(dialog), text);
  }
  static bool ShownInvalid(QWidget& dialog) {
    return FindChild<QLabel>(&dialog, "LbRateNote")->isVisible() &&
           Field(dialog)->palette().color(QPalette::Text) == QColor(Qt::red);
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db;
  uint64_t eur = 0;
  uint64_t usd = 0;
};

}  // namespace

// Only enabled currencies are offered; at first both boxes show the first,
// the field is disabled and shows 1; a rate stored the other way round shows
// as its inverse, to ten digits.
TEST_F(ExchangeRateDialogTest, ShowsTheRateOfTheChosenPair) {
  db.NewUndoStep(dalvo::kUndoEdit);
  db.SetExchangeRate(usd, eur, 0.92);
  db.DiscardUndoStep();
  Run([](TFormExchangeRate& dialog) {
    QComboBox* first = FindChild<QComboBox>(&dialog, "CurrenciesList1");
    EXPECT_EQ(first->count(), 2);
    EXPECT_EQ(first->currentText(), "Euro");
    EXPECT_FALSE(Field(dialog)->isEnabled());
    EXPECT_EQ(Field(dialog)->text(), "1");
    EXPECT_EQ(FindChild<QLabel>(&dialog, "LbCode")->text(), "1 EUR =");

    Choose(dialog, 0, 1);
    EXPECT_TRUE(Field(dialog)->isEnabled());
    EXPECT_EQ(Field(dialog)->text(), "1.086956522");
    Choose(dialog, 1, 0);
    EXPECT_EQ(Field(dialog)->text(), "0.92");
    EXPECT_EQ(FindChild<QLabel>(&dialog, "LbCode")->text(), "1 USD =");
  });
  // Showing rates stores nothing.
  EXPECT_EQ(data.Session().CanUndo(), 0u);
}

// Every valid value is stored as typed, read with the user's separators; an
// invalid one turns the field red, says so and stores nothing; the next
// valid value turns it back.
TEST_F(ExchangeRateDialogTest, StoresValidValuesAsTypedAndNothingForATypo) {
  GetSettings().SetFormats("dd.MM.yyyy", u',', u'.');
  Run([this](TFormExchangeRate& dialog) {
    Choose(dialog, 0, 1);
    Type(dialog, "1,5");
    EXPECT_DOUBLE_EQ(db.GetExchangeRate(eur, usd), 1.5);
    EXPECT_FALSE(ShownInvalid(dialog));
    for (const char* typo : {"1,5x", "", "0", "-2"}) {
      Type(dialog, typo);
      EXPECT_TRUE(ShownInvalid(dialog)) << typo;
      EXPECT_DOUBLE_EQ(db.GetExchangeRate(eur, usd), 1.5) << typo;
    }
    Type(dialog, "2,25");
    EXPECT_FALSE(ShownInvalid(dialog));
    EXPECT_DOUBLE_EQ(db.GetExchangeRate(eur, usd), 2.25);
  });
  // All typed in one step of the dialog's own.
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoEdit);
  data.Session().Undo();
  EXPECT_TRUE(StoredRates(db).empty());
}

// A rate the database refuses (read-only for the user) is not shown as
// stored.
TEST_F(ExchangeRateDialogTest, ARefusedRateSaysSo) {
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t owner = db.AddEntry(std::make_unique<dalvo::TUser>(), dalvo::TDataBase::NewId());
  const uint64_t viewer = db.AddEntry(std::make_unique<dalvo::TUser>(), dalvo::TDataBase::NewId());
  auto rate = std::make_unique<dalvo::TExRate>();
  rate->firstCurrencyId = eur;
  rate->secondCurrencyId = usd;
  rate->rate = 1.25;
  rate->SetAccess(1, 0, owner);
  db.AddEntry(std::move(rate), dalvo::TDataBase::NewId());
  db.DiscardUndoStep();
  ASSERT_TRUE(db.SetCurrentUser(viewer));
  db.RebuildExchangeRates();
  Run([](TFormExchangeRate& dialog) {
    Choose(dialog, 0, 1);
    EXPECT_EQ(Field(dialog)->text(), "1.25");
    Type(dialog, "3");
    EXPECT_TRUE(ShownInvalid(dialog));
    EXPECT_EQ(FindChild<QLabel>(&dialog, "LbRateNote")->text(),
              "This rate is read-only for you: nothing was stored.");
  });
  EXPECT_EQ(StoredRates(db), TRateRows({{eur, usd, 1.25}}));
  EXPECT_EQ(data.Session().CanUndo(), 0u);
}

// The operator keys open the calculator with the field's value and that key,
// which never reaches the text; "-" at the very start is typed as usual; the
// field's button opens it without a key.
TEST_F(ExchangeRateDialogTest, OperatorKeysOpenTheCalculator) {
  QString keys;
  bool accept = true;
  SetRateCalculatorForTests([&keys, &accept](QWidget*, double& value, QChar key) {
    keys += key.isNull() ? QChar(u'0') : key;
    value *= 2;
    return accept;
  });
  Run([&accept](TFormExchangeRate& dialog) {
    Choose(dialog, 0, 1);
    Type(dialog, "1.25");
    QTest::keyClick(Field(dialog), '*');
    EXPECT_EQ(Field(dialog)->text(), "2.5");
    accept = false;
    Field(dialog)->setCursorPosition(1);
    QTest::keyClick(Field(dialog), '-');
    QTest::keyClick(Field(dialog), '=');
    EXPECT_EQ(Field(dialog)->text(), "2.5");
    accept = true;
    FindAction(&dialog, "BtCalc")->trigger();
    EXPECT_EQ(Field(dialog)->text(), "5");
    Field(dialog)->setCursorPosition(0);
    QTest::keyClick(Field(dialog), '-');
    EXPECT_EQ(Field(dialog)->text(), "-5");
    EXPECT_TRUE(ShownInvalid(dialog));
  });
  EXPECT_EQ(keys, "*-=0");
  EXPECT_DOUBLE_EQ(db.GetExchangeRate(eur, usd), 5.0);
}

// A download from the dialog stores its rates in steps that are gone at
// once; a rate typed afterwards opens a step of the dialog's own, so Undo
// takes back only the typed rate, and the step taken before the dialog
// opened is left alone.
TEST_F(ExchangeRateDialogTest, DownloadTypeUndoLeavesTheEarlierActionAlone) {
  {
    TSessionChange change(data.Session(), dalvo::kUndoEdit);
    auto renamed = std::make_unique<dalvo::TCurrency>(
        static_cast<const dalvo::TCurrency&>(*db.FindEntry(usd, dalvo::kTableGeneral)));
    renamed->LoadTexts(db);
    renamed->name = u"US dollar (new)";
    ASSERT_TRUE(db.UpdateEntry(std::move(renamed)));
  }
  TFixtureHttpServer server([](const QString&) {
    return TFixtureHttpServer::Ok(
        "<Cube><Cube time='2026-12-15'><Cube currency='USD' rate='1.0842'/></Cube></Cube>");
  });
  GetSettings().WriteString("Main", "ExRateReferenceUrl", server.BaseUrl());

  Run([](TFormExchangeRate& dialog) {
    WhenDialogShown("TFormDownloadRates", [](QWidget* download) {
      QTest::mouseClick(FindChild<QPushButton>(download, "BtDownload"), Qt::LeftButton);
    });
    QTest::mouseClick(FindChild<QPushButton>(&dialog, "BtDownload"), Qt::LeftButton);
    // Back at the first currency in both boxes.
    EXPECT_EQ(FindChild<QComboBox>(&dialog, "CurrenciesList2")->currentIndex(), 0);
    Choose(dialog, 1, 0);
    EXPECT_EQ(Field(dialog)->text(), RateField::RateText(1 / 1.0842));
    Choose(dialog, 0, 1);
    EXPECT_EQ(Field(dialog)->text(), "1.0842");
    Type(dialog, "1.1");
  });
  EXPECT_DOUBLE_EQ(db.GetExchangeRate(eur, usd), 1.1);
  data.Session().Undo();
  EXPECT_EQ(StoredRates(db), TRateRows({{eur, usd, 1.0842}}));
  dalvo::TCurrency dollar =
      static_cast<const dalvo::TCurrency&>(*db.FindEntry(usd, dalvo::kTableGeneral));
  dollar.LoadTexts(db);
  EXPECT_EQ(dollar.name, u"US dollar (new)");
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoEdit);
}

// The rules of the field on their own: what a text stands for and which keys
// open the calculator.
TEST(RateField, TypedRatesAndCalculatorKeys) {
  TWindowTestEnvironment world;
  Settings::TFormatSettings comma;
  comma.DecimalSeparator = u',';
  comma.ThousandSeparator = u'.';
  struct TCase {
    const char* text;
    std::optional<double> rate;
  };
  const TCase cases[] = {{"1,5", 1.5},           {"1.234,5", 1234.5},    {" 2 ", 2.0},
                         {"", std::nullopt},     {"0", std::nullopt},    {"-1", std::nullopt},
                         {"1,5x", std::nullopt}, {"1e999", std::nullopt}};
  for (const TCase& c : cases) EXPECT_EQ(RateField::TypedRate(c.text, comma), c.rate) << c.text;

  for (QChar key : {u'*', u'+', u'/', u'='}) EXPECT_TRUE(RateField::OpensCalculator(key, 0));
  EXPECT_FALSE(RateField::OpensCalculator(u'-', 0));
  EXPECT_TRUE(RateField::OpensCalculator(u'-', 1));
  EXPECT_FALSE(RateField::OpensCalculator(u'5', 2));
}
