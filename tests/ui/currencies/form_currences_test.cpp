// The currencies window driven as a person would, and the rules it follows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "currency_test_support.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/currencies/currency_list_logic.h"
#include "ui/currencies/currency_list_model.h"
#include "ui/currencies/form_currences.h"

using namespace window_test;
using namespace currency_test;

namespace {

class CurrenciesWindowTest : public ::testing::Test {
 protected:
  CurrenciesWindowTest() : data(EmptyOfCurrencies(world)), db(data.Database()) {
    eur = AddCurrency(data.Session(), {"Euro", "EUR", 1, 1, 1});
    gbp = AddCurrency(data.Session(), {"Pound sterling", "GBP"});
    usd = AddCurrency(data.Session(), {"US dollar", "USD"});
    yen = AddCurrency(data.Session(), {"Japanese yen", "JPY", 0});
  }

  // Runs the window; step acts on it once it is shown, then it is closed.
  void Run(const std::function<void(TFormCurrences&)>& step) {
    TFormCurrences window(data.Session(), nullptr);
    WhenModal([&](QWidget*) {
      step(window);
      window.reject();
    });
    window.Execute();
  }

  static QListView* List(QWidget& window) { return FindChild<QListView>(&window, "LBCurrences"); }
  static QStringList Rows(QWidget& window) {
    QStringList rows;
    const QAbstractItemModel* model = List(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
      rows << model->index(row, 0).data(Qt::AccessibleTextRole).toString();
    return rows;
  }
  static QPushButton* Button(QWidget& window, const char* name) {
    return FindChild<QPushButton>(&window, name);
  }
  static void Select(QWidget& window, int row) {
    List(window)->setCurrentIndex(List(window)->model()->index(row, 0));
  }
  static void Search(QWidget& window, const QString& text) {
    QLineEdit* search = FindChild<QLineEdit>(&window, "EdSearch");
    search->clear();
    QTest::keyClicks(search, text);
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db;
  uint64_t eur = 0;
  uint64_t gbp = 0;
  uint64_t usd = 0;
  uint64_t yen = 0;
};

}  // namespace

// Enabled currencies first, then by name; the search finds a code in any
// case and any part of a name; a search that finds nothing leaves only Add,
// Enable and the general buttons.
TEST_F(CurrenciesWindowTest, ListsAndSearches) {
  Run([](TFormCurrences& window) {
    EXPECT_EQ(Rows(window),
              QStringList({"Euro EUR", "Pound sterling GBP", "US dollar USD", "Japanese yen JPY"}));
    Search(window, "usd");
    EXPECT_EQ(Rows(window), QStringList({"US dollar USD"}));
    Search(window, "POUND");
    EXPECT_EQ(Rows(window), QStringList({"Pound sterling GBP"}));
    EXPECT_TRUE(Button(window, "BtEdit")->isEnabled());

    Search(window, "zzz");
    EXPECT_TRUE(Rows(window).isEmpty());
    for (const char* name : {"BtEdit", "BtDel", "BtSetDefault"})
      EXPECT_FALSE(Button(window, name)->isEnabled()) << name;
    for (const char* name : {"BtAdd", "BtEnable", "BtExRate", "BtDownloadExRates", "BtExit"})
      EXPECT_TRUE(Button(window, name)->isEnabled()) << name;

    QAction* clear = FindAction(&window, "EdSearchClear");
    ASSERT_TRUE(clear->isVisible());
    clear->trigger();
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(Rows(window).size(), 4);
  });
}

// A built-in currency cannot be deleted but can be disabled; disabling moves
// it below the enabled ones, and the first row is selected again.
TEST_F(CurrenciesWindowTest, BuiltInCurrenciesCanBeDisabledNotDeleted) {
  Run([this](TFormCurrences& window) {
    EXPECT_FALSE(Button(window, "BtDel")->isEnabled());
    EXPECT_EQ(Button(window, "BtEnable")->text(), "Disable");
    QTest::mouseClick(Button(window, "BtEnable"), Qt::LeftButton);
    EXPECT_EQ(Rows(window),
              QStringList({"Pound sterling GBP", "US dollar USD", "Euro EUR", "Japanese yen JPY"}));
    EXPECT_EQ(List(window)->currentIndex().row(), 0);
    EXPECT_TRUE(Button(window, "BtDel")->isEnabled());
    Select(window, 2);
    EXPECT_EQ(Button(window, "BtEnable")->text(), "Enable");
    EXPECT_FALSE(Button(window, "BtDel")->isEnabled());
  });
  EXPECT_EQ(static_cast<const dalvo::TCurrency*>(db.GetEntry(eur, dalvo::kTableGeneral))->enabled,
            0);
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoEdit);
}

// Deleting asks first, is one undo step, and Undo brings the currency back.
// The Delete key acts as the button, but only when it went down in the list.
TEST_F(CurrenciesWindowTest, DeleteAsksAndUndoRestores) {
  Run([](TFormCurrences& window) {
    Select(window, 1);
    AnswerMessageBoxes({QMessageBox::No});
    QTest::keyClick(List(window), Qt::Key_Delete);
    EXPECT_EQ(Rows(window).size(), 4);
    // A key released here that went down elsewhere does nothing.
    QTest::keyRelease(List(window), Qt::Key_Delete);

    Select(window, 1);
    AnswerMessageBoxes({QMessageBox::Yes});
    QTest::mouseClick(Button(window, "BtDel"), Qt::LeftButton);
    EXPECT_EQ(Rows(window), QStringList({"Euro EUR", "US dollar USD", "Japanese yen JPY"}));
  });
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Delete currency \"Pound sterling\"?");
  EXPECT_EQ(db.GetEntry(gbp, dalvo::kTableGeneral), nullptr);
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoDelete);
  data.Session().Undo();
  ASSERT_NE(db.GetEntry(gbp, dalvo::kTableGeneral), nullptr);
}

// A currency named by anything, even by another user's hidden account that
// the user cannot see, or being the user's default, is not deleted.
TEST_F(CurrenciesWindowTest, ACurrencyInUseIsNotDeleted) {
  dalvo::TDataBase& base = db;
  base.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t owner = base.AddEntry(std::make_unique<dalvo::TUser>(), dalvo::TDataBase::NewId());
  const uint64_t viewer =
      base.AddEntry(std::make_unique<dalvo::TUser>(), dalvo::TDataBase::NewId());
  auto account = std::make_unique<dalvo::TAccount>();
  account->name = u"Savings";
  account->currencyId = gbp;
  account->SetAccess(1, 1, owner);
  base.AddEntry(std::move(account), dalvo::TDataBase::NewId());
  base.DiscardUndoStep();
  ASSERT_TRUE(base.SetCurrentUser(viewer));
  base.defaultCurrencyId = usd;

  Run([](TFormCurrences& window) {
    for (int row : {1, 2}) {
      Select(window, row);
      QTest::mouseClick(Button(window, "BtDel"), Qt::LeftButton);
    }
    EXPECT_EQ(Rows(window).size(), 4);
  });
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kWarning);
  EXPECT_EQ(shown[0].text, CurrencyInUseText(dalvo::TCurrencyUse::kAccount));
  EXPECT_EQ(shown[1].text, CurrencyInUseText(dalvo::TCurrencyUse::kCurrentDefault));
  EXPECT_NE(db.GetEntry(gbp, dalvo::kTableGeneral), nullptr);
  EXPECT_EQ(data.Session().CanUndo(), 0u);
}

// Set default marks the row and changes the user's default without an undo
// step; the mark stays on a disabled currency.
TEST_F(CurrenciesWindowTest, SetDefaultMarksTheRowWithoutAnUndoStep) {
  Run([](TFormCurrences& window) {
    Select(window, 3);
    QTest::mouseClick(Button(window, "BtSetDefault"), Qt::LeftButton);
    const QModelIndex yenRow = List(window)->model()->index(3, 0);
    EXPECT_TRUE(yenRow.data(TCurrencyListModel::kDefaultRole).toBool());
    EXPECT_FALSE(
        List(window)->model()->index(0, 0).data(TCurrencyListModel::kDefaultRole).toBool());
  });
  EXPECT_EQ(db.defaultCurrencyId, yen);
  EXPECT_EQ(data.Session().CanUndo(), 0u);
}

// The window keeps its size within its limits: a stored height of 100 opens
// at the minimum height, a width of 20000 no wider than the screen.
TEST_F(CurrenciesWindowTest, SizeWithinItsLimits) {
  GetSettings().WriteInteger("CurrenciesWindow", "WindowHeight", 100);
  GetSettings().WriteInteger("CurrenciesWindow", "WindowWidth", 20000);
  Run([](TFormCurrences& window) {
    EXPECT_EQ(window.height(), 400);
    EXPECT_LE(window.width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    window.resize(500, 450);
  });
  EXPECT_EQ(GetSettings().ReadInteger("CurrenciesWindow", "WindowWidth", 0), 500);
  EXPECT_EQ(GetSettings().ReadInteger("CurrenciesWindow", "WindowHeight", 0), 450);
}

// A database without currencies shows the "<none>" row, which no button
// changes.
TEST(CurrenciesWindow, ADatabaseWithoutCurrenciesShowsNone) {
  TWindowTestEnvironment world;
  TTestDatabase data = EmptyOfCurrencies(world);
  TFormCurrences window(data.Session(), nullptr);
  WhenModal([&window](QWidget*) {
    const QAbstractItemModel* model = FindChild<QListView>(&window, "LBCurrences")->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data(Qt::AccessibleTextRole).toString(), "<none>");
    QTest::mouseClick(FindChild<QPushButton>(&window, "BtEnable"), Qt::LeftButton);
    AnswerMessageBoxes({QMessageBox::Yes});
    QTest::mouseClick(FindChild<QPushButton>(&window, "BtDel"), Qt::LeftButton);
    window.reject();
  });
  window.Execute();
  EXPECT_EQ(data.Session().CanUndo(), 0u);
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}
