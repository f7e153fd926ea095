// The currency editor driven as a person would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "currency_test_support.h"
#include "db/file/database.h"
#include "ui/currencies/form_edit_currency.h"

using namespace window_test;
using namespace currency_test;

namespace {

// Types characters QTest cannot name as keys, one key event each.
void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

class CurrencyEditorTest : public ::testing::Test {
 protected:
  CurrencyEditorTest() : data(EmptyOfCurrencies(world)), db(data.Database()) {}

  // Runs the editor on an id; fill acts on it once shown, then OK is pressed
  // unless fill closed it.
  uint64_t Edit(uint64_t id, const std::function<void(QWidget&)>& fill) {
    TFormEditCurrency editor(data.Session(), nullptr);
    WhenModal([&editor, &fill](QWidget*) {
      fill(editor);
      if (editor.isVisible())
        QTest::mouseClick(FindChild<QPushButton>(&editor, "BtOk"), Qt::LeftButton);
    });
    return editor.Execute(id);
  }

  const dalvo::TCurrency& Stored(uint64_t id) {
    return static_cast<const dalvo::TCurrency&>(*db.FindEntry(id, dalvo::kTableGeneral));
  }

  static QLineEdit* Field(QWidget& editor, const char* name) {
    return FindChild<QLineEdit>(&editor, name);
  }

  TWindowTestEnvironment world;
  TTestDatabase data;
  dalvo::TDataBase& db;
};

}  // namespace

// A new currency takes what was typed, its code as three bytes padded with 0;
// the code field takes no more than three printable 8-bit characters. On a
// database without a default it starts as the default.
TEST_F(CurrencyEditorTest, AddsANewCurrencyAsTyped) {
  const uint64_t id = Edit(0, [](QWidget& editor) {
    EXPECT_TRUE(FindChild<QCheckBox>(&editor, "CBDefault")->isChecked());
    EXPECT_TRUE(FindChild<QCheckBox>(&editor, "CBUpdateExRate")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(&editor, "RBFormat2")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(&editor, "RBAlign0")->isChecked());
    EXPECT_EQ(editor.focusWidget(), Field(editor, "EdFullName"));
    QTest::keyClicks(Field(editor, "EdFullName"), "Bitcoin");
    TypeText(Field(editor, "EdSymbol"), QString::fromUtf8("\xE2\x82\xBF"));
    QLineEdit* code = Field(editor, "EdCode");
    TypeText(code, QString::fromUtf8("a\xE2\x82\xAC") + "b");
    EXPECT_EQ(code->text(), "ab");
    QTest::keyClicks(code, "cd");
    EXPECT_EQ(code->text(), "abc");
    code->setText("ab");
    FindChild<QRadioButton>(&editor, "RBAlign1")->setChecked(true);
    FindChild<QRadioButton>(&editor, "RBFormat0")->setChecked(true);
    FindChild<QCheckBox>(&editor, "CBHidden")->setChecked(true);
  });
  ASSERT_NE(id, 0u);
  const dalvo::TCurrency& stored = Stored(id);
  EXPECT_EQ(stored.code, (std::array<uint8_t, 3>{'a', 'b', 0}));
  EXPECT_EQ(stored.GetCode(), u"ab");
  dalvo::TCurrency copy = stored;
  copy.LoadTexts(db);
  EXPECT_EQ(copy.name, u"Bitcoin");
  EXPECT_EQ(copy.symbol, u"\u20BF");
  EXPECT_EQ(stored.symbolAfterAmount, 1);
  EXPECT_EQ(stored.decimalPlaces, 0);
  EXPECT_EQ(stored.enabled, 0);
  EXPECT_EQ(db.defaultCurrencyId, id);
  EXPECT_EQ(data.Session().CanUndo(), dalvo::kUndoAdd);
}

// A built-in currency keeps its code; more than three stored decimals show
// the last format and are stored as 3; unticking "Default currency" never
// clears the default; Undo takes the edit back but not the default.
TEST_F(CurrencyEditorTest, EditsAnExistingCurrency) {
  const uint64_t eur = AddCurrency(data.Session(), {"Euro", "EUR", 1, 1, 1});
  const uint64_t usd = AddCurrency(data.Session(), {"US dollar", "USD"});
  {
    auto changed = std::make_unique<dalvo::TCurrency>(Stored(eur));
    changed->LoadTexts(db);
    changed->decimalPlaces = 5;
    db.NewUndoStep(dalvo::kUndoEdit);
    ASSERT_TRUE(db.UpdateEntry(std::move(changed)));
    db.DiscardUndoStep();
  }
  db.defaultCurrencyId = eur;
  const uint64_t result = Edit(eur, [](QWidget& editor) {
    EXPECT_FALSE(Field(editor, "EdCode")->isEnabled());
    EXPECT_TRUE(FindChild<QRadioButton>(&editor, "RBFormat3")->isChecked());
    QCheckBox* isDefault = FindChild<QCheckBox>(&editor, "CBDefault");
    EXPECT_TRUE(isDefault->isChecked());
    isDefault->setChecked(false);
    Field(editor, "EdFullName")->setText("Euro (EU)");
  });
  EXPECT_EQ(result, eur);
  EXPECT_EQ(Stored(eur).GetCode(), u"EUR");
  EXPECT_EQ(Stored(eur).decimalPlaces, 3);
  EXPECT_EQ(db.defaultCurrencyId, eur);

  Edit(usd, [](QWidget& editor) { FindChild<QCheckBox>(&editor, "CBDefault")->setChecked(true); });
  EXPECT_EQ(db.defaultCurrencyId, usd);
  data.Session().Undo();
  data.Session().Undo();
  dalvo::TCurrency copy = Stored(eur);
  copy.LoadTexts(db);
  EXPECT_EQ(copy.name, u"Euro");
  EXPECT_EQ(copy.decimalPlaces, 5);
  EXPECT_EQ(db.defaultCurrencyId, usd);
}

// Cancel stores nothing; a change the database refuses (a currency that is
// read-only for the user) is reported and answers 0.
TEST_F(CurrencyEditorTest, CancelAndRefusalStoreNothing) {
  const uint64_t gbp = AddCurrency(data.Session(), {"Pound sterling", "GBP"});
  EXPECT_EQ(Edit(gbp,
                 [](QWidget& editor) {
                   Field(editor, "EdFullName")->setText("Changed");
                   QTest::mouseClick(FindChild<QPushButton>(&editor, "BtCancel"), Qt::LeftButton);
                 }),
            0u);
  EXPECT_EQ(data.Session().CanUndo(), 0u);

  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t owner = db.AddEntry(std::make_unique<dalvo::TUser>(), dalvo::TDataBase::NewId());
  const uint64_t viewer = db.AddEntry(std::make_unique<dalvo::TUser>(), dalvo::TDataBase::NewId());
  auto locked = std::make_unique<dalvo::TCurrency>(Stored(gbp));
  locked->LoadTexts(db);
  locked->SetAccess(1, 0, owner);
  ASSERT_TRUE(db.UpdateEntry(std::move(locked)));
  db.DiscardUndoStep();
  ASSERT_TRUE(db.SetCurrentUser(viewer));

  EXPECT_EQ(Edit(gbp, [](QWidget& editor) { Field(editor, "EdFullName")->setText("Changed"); }),
            0u);
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kWarning);
  dalvo::TCurrency copy = Stored(gbp);
  copy.LoadTexts(db);
  EXPECT_EQ(copy.name, u"Pound sterling");
  EXPECT_EQ(data.Session().CanUndo(), 0u);
}
