/*
 * Tests the icon picker dialog, which takes an icon index in and writes the chosen one back. Each
 * case drives the open dialog from a zero-delay timer. None gives 0, OK with no selected icon
 * keeps the incoming index, and Escape or Cancel leave it alone. The stored window size is clamped
 * into a range and saved even after a cancel.
 */
#include "ui/common/form_image_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/bars/bars_fixture.h"

namespace {

class FormImagePicker : public bars_test::BarsTest {
 protected:
  // Runs the picker on an icon; `act` works on it while it is open.
  bool Run(int32_t& icon, const std::function<void(QDialog&)>& act) {
    TFormImagePicker picker(nullptr);
    QTimer::singleShot(0, [&picker, &act] { act(picker); });
    return picker.Execute(icon);
  }
  static void Click(QDialog& form, const char* name) {
    QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton);
  }
};

TEST_F(FormImagePicker, NoneGivesZeroAndOkWithoutASelectionKeepsTheIndex) {
  int32_t icon = 42;
  EXPECT_TRUE(Run(icon, [](QDialog& form) { Click(form, "BtNone"); }));
  EXPECT_EQ(icon, 0);

  icon = 42;
  EXPECT_TRUE(Run(icon, [](QDialog& form) {
    // The first group is shown, whatever the current icon.
    auto* icons = form.findChild<QListWidget*>("IconsList");
    EXPECT_EQ(icons->count(), 53);
    EXPECT_EQ(icons->item(0)->text(), "1");
    Click(form, "BtOk");
  }));
  EXPECT_EQ(icon, 42);

  EXPECT_FALSE(Run(icon, [](QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); }));
  EXPECT_EQ(icon, 42);
}

TEST_F(FormImagePicker, OkTakesTheSelectedIconOfTheChosenGroup) {
  int32_t icon = 42;
  EXPECT_TRUE(Run(icon, [](QDialog& form) {
    form.findChild<QListWidget*>("LBCategory")->setCurrentRow(5);  // Medicine
    auto* icons = form.findChild<QListWidget*>("IconsList");
    EXPECT_EQ(icons->item(1)->text(), "2");
    // Row 1 of the chosen group is the icon captioned 2, and OK is expected to hand back index 70
    // for it.
    icons->setCurrentRow(1);
    Click(form, "BtOk");
  }));
  EXPECT_EQ(icon, 70);
}

TEST_F(FormImagePicker, StoredSizeIsLimitedAndWrittenBackAfterCancel) {
  GetSettings().WriteInteger("ImagePicker", "WindowHeight", 200);
  GetSettings().WriteInteger("ImagePicker", "WindowWidth", 20000);
  int32_t icon = 5;
  EXPECT_FALSE(Run(icon, [](QDialog& form) { Click(form, "BtCancel"); }));
  // A height of 200 is raised to 300 and a width of 20000 is lowered to 10000, and both limits are
  // written back after a cancel.
  EXPECT_EQ(GetSettings().ReadInteger("ImagePicker", "WindowHeight", 0), 300);
  EXPECT_EQ(GetSettings().ReadInteger("ImagePicker", "WindowWidth", 0), 10000);
}

}  // namespace
