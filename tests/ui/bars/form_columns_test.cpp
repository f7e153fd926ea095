/*
 * Opens the column chooser on four columns numbered 20 to 23, captioned A to D, and acts on it
 * from a zero-delay timer while it is modal. It then reads back what the chooser stored under the
 * Register section. Each stored key joins a family prefix with a column number, and Stored returns
 * -1 when no key was written.
 */
#include "ui/common/form_columns.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "tests/ui/bars/bars_fixture.h"

namespace {

class FormColumns : public bars_test::BarsTest {
 protected:
  std::vector<Settings::TColumn> Columns() {
    std::vector<Settings::TColumn> columns;
    for (uint32_t i = 0; i < 4; ++i) {
      Settings::TColumn c;
      c.Column = 20 + i;
      c.Order = static_cast<int32_t>(i);
      c.Visible = true;
      c.Caption = QString(QChar(u'A' + i));
      columns.push_back(c);
    }
    return columns;
  }

  // Runs the chooser; `act` works on it while it is open and closes it.
  bool Run(const std::function<void(TFormColumns&)>& act) {
    TFormColumns form(nullptr);
    // The timer fires inside Execute's modal loop, so act sees the open dialog.
    QTimer::singleShot(0, [&form, &act] { act(form); });
    return form.Execute("Register", Columns());
  }

  static void Click(QWidget& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  int Stored(const char* family, int column) {
    return GetSettings().ReadInteger("Register", QString(family) + QString::number(column), -1);
  }
};

TEST_F(FormColumns, OkWritesTheColumnKeysInTheChosenOrder) {
  EXPECT_TRUE(Run([](TFormColumns& form) {
    auto* list = form.findChild<QListWidget*>("ColumnsList");
    list->item(2)->setCheckState(Qt::Unchecked);  // C hidden
    list->setCurrentRow(1);                       // B
    Click(form, "BtColumnBottom");                // A D C B
    EXPECT_FALSE(form.findChild<QToolButton*>("BtColumnDown")->isEnabled());
    EXPECT_EQ(list->item(3)->text(), "B");
    Click(form, "BtOk");
  }));
  // Per column 20 to 23: A keeps order 0, B moved to 3, C to 2 and D to 1; only C is hidden.
  const int order[] = {0, 3, 2, 1};
  const int shown[] = {1, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Stored("ColumnsOrder_", 20 + i), order[i]) << i;
    EXPECT_EQ(Stored("ShowColumns_", 20 + i), shown[i]) << i;
  }
}

TEST_F(FormColumns, CancelWritesNothing) {
  EXPECT_FALSE(Run([](TFormColumns& form) {
    form.findChild<QListWidget*>("ColumnsList")->setCurrentRow(3);
    Click(form, "BtColumnTop");
    Click(form, "BtCancel");
  }));
  // Cancel stores neither order nor visibility, even after a row was moved to the top.
  EXPECT_EQ(Stored("ColumnsOrder_", 20), -1);
  EXPECT_EQ(Stored("ShowColumns_", 23), -1);
}

}  // namespace
