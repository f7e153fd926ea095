/*
 * Drives the calculator dialog by keys and named buttons, then checks the History tape's last
 * line, the memory label and the returned value. The fixture sets a comma as the decimal separator
 * and a dot as the thousands separator, so every expected number uses that format. It also clears
 * the shared calculator memory before and after each test.
 */
#include "ui/common/form_calculator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/bars/bars_fixture.h"

namespace {

class FormCalculator : public bars_test::BarsTest {
 protected:
  FormCalculator() {
    GetSettings().FormatSettings.DecimalSeparator = u',';
    GetSettings().FormatSettings.ThousandSeparator = u'.';
    TCalculatorState::SetMemory(0);
  }
  ~FormCalculator() override { TCalculatorState::SetMemory(0); }

  static void Click(TFormCalculator& form, const char* name) {
    auto* button = form.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static QString LastLine(TFormCalculator& form) {
    auto* tape = form.findChild<QListWidget*>("History");
    // Precondition: the tape holds at least one line, since the index is count minus one.
    return tape->item(tape->count() - 1)->text();
  }
};

TEST_F(FormCalculator, KeysAndButtonsDriveTheTape) {
  TFormCalculator form(nullptr);
  form.Start(0, QChar());
  form.show();
  // Typing 2,50, erasing its last digit and typing 7 gives 2,57; times 2 then gives 5,14.
  QTest::keyClicks(&form, "2,50");
  QTest::keyClick(&form, Qt::Key_Backspace);
  QTest::keyClicks(&form, "7");
  EXPECT_EQ(LastLine(form), "2,57");
  Click(form, "BtMult");
  Click(form, "Bt2");
  Click(form, "BtResult");
  EXPECT_EQ(LastLine(form), "5,14");
  Click(form, "BtMSave");
  EXPECT_EQ(form.findChild<QLabel*>("LbMemory")->text(), "5,14");
  QTest::keyClicks(&form, "8/0=");
  EXPECT_EQ(LastLine(form), "0");
  EXPECT_EQ(form.findChild<QPushButton*>("BtDot")->text(), ",");
}

TEST_F(FormCalculator, OkShowsAPendingResultBeforeItCloses) {
  TFormCalculator form(nullptr);
  form.Start(100, u'+');
  form.show();
  QTest::keyClicks(&form, "5");
  // The first OK only shows 100 + 5 = 105 and keeps the dialog open; the second OK accepts it.
  Click(form, "BtOK");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(LastLine(form), "105");
  Click(form, "BtOK");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(form.Result(), 105);
}

TEST_F(FormCalculator, ShowCalculatorReturnsTheResultOnOkAndNothingOnEscape) {
  double amount = 1e200;
  // The timer fires inside ShowCalculator's modal loop, so the lambda finds the dialog as the
  // active modal widget.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TFormCalculator*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form, "*=");
    QTest::keyClick(form, Qt::Key_Return);
  });
  EXPECT_TRUE(ShowCalculator(nullptr, amount));
  EXPECT_EQ(amount, 0);  // the overflow shows and returns 0

  amount = 42;
  QTimer::singleShot(0, [] {
    auto* form = QApplication::activeModalWidget();
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form, "5+5=");
    QTest::keyClick(form, Qt::Key_Escape);
  });
  // Escape rejects the dialog, so the 10 on the tape never reaches amount.
  EXPECT_FALSE(ShowCalculator(nullptr, amount, u'='));
  EXPECT_EQ(amount, 42);
}

}  // namespace
