/*
 * Tests TFormEditType, the editor for directory items such as family members, payees, projects,
 * tags and categories. Execute(itemId, parentId) opens an existing item when itemId is nonzero and
 * a new one under parentId otherwise, and returns the stored id on OK or 0 on cancel. The window
 * caption and the BtKind button follow the parent. Actions run through WhenOpen while the modal
 * loop is live, and the tests check the stored parent, texts, owner and flags and what one Undo
 * reverses.
 */
#include "ui/directories/form_edit_type.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/ui/directories/directories_fixture.h"

namespace {

using directories_test::DirectoriesTest;
using directories_test::TCategory;

class ItemEditor : public DirectoriesTest {
 protected:
  // Runs act on the editor once it is open; an editor left open is
  // cancelled later, so that a fault fails instead of hanging.
  static void WhenOpen(const std::function<void(TFormEditType&)>& act) {
    window_test::WhenModal([act](QWidget* modal) {
      auto* editor = dynamic_cast<TFormEditType*>(modal);
      if (!editor) {
        ADD_FAILURE() << "no item editor open";
        modal->close();
        return;
      }
      QTimer::singleShot(5000, editor, &QDialog::reject);
      act(*editor);
    });
  }
  // Clicking the access bar's OK stores the item and ends Execute with its id.
  static void Ok(TFormEditType& editor) {
    QTest::mouseClick(editor.AccessBar().OkButton(), Qt::LeftButton);
  }
};

// A child of a family member is captioned Category, only the new item under the income root shows
// BtKind, and an existing item takes its caption from its own parent, as Anna under family members
// shows.
TEST_F(ItemEditor, CaptionsFollowTheItemsOwnParent) {
  const uint64_t anna = Item(u"Anna", TCategory::kRootFamilyMembers);
  // itemId 0 means a new item under parentId; kind tells whether BtKind is visible.
  struct Case {
    uint64_t itemId;
    uint64_t parentId;
    QString caption;
    bool kind;
  } cases[] = {
      {0, TCategory::kRootFamilyMembers, "Family member", false},
      {0, anna, "Category", false},
      {0, TCategory::kRootPayees, "Payee", false},
      {0, TCategory::kRootProjects, "Project", false},
      {0, TCategory::kRootTags, "Tag", false},
      {0, TCategory::kRootEventCategories, "Category", false},
      {0, TCategory::kRootIncome, "Category", true},
      {anna, 0, "Family member", false},
  };
  for (const Case& c : cases) {
    TFormEditType editor(session, nullptr);
    WhenOpen([&c](TFormEditType& open) {
      EXPECT_EQ(open.windowTitle(), c.caption);
      EXPECT_EQ(open.findChild<QToolButton*>("BtKind")->isVisible(), c.kind);
      open.reject();
    });
    // Every case is rejected, so Execute gives 0.
    EXPECT_EQ(editor.Execute(c.itemId, c.parentId), 0u);
  }
}

// Choosing BtAll for an income top category moves it under kRootIncomeAndExpense on OK, in one
// edit step together with the comment; a single Undo restores both the income parent and the
// comment monthly.
TEST_F(ItemEditor, AKindChangeMovesATopCategoryAndUndoBringsItBack) {
  const uint64_t salary = Item(u"Salary", TCategory::kRootIncome, u"monthly");
  TFormEditType editor(session, nullptr);
  WhenOpen([](TFormEditType& open) {
    EXPECT_EQ(open.findChild<QLineEdit*>("EdName")->text(), "Salary");
    // The kind button's tooltip names the current kind.
    EXPECT_EQ(open.findChild<QToolButton*>("BtKind")->toolTip(), "Income");
    open.findChild<QAction*>("BtAll")->trigger();
    auto* notes = open.findChild<QPlainTextEdit*>("EdComment");
    notes->setPlainText("twice a month");
    Ok(open);
  });
  EXPECT_EQ(editor.Execute(salary, 0), salary);
  EXPECT_EQ(StoredItem(salary)->parentId, TCategory::kRootIncomeAndExpense);
  // Name and comment are stored as text ids, resolved here with TextOf.
  EXPECT_EQ(db.TextOf(StoredItem(salary)->nameTextId), u"Salary");
  EXPECT_EQ(session.CanUndo(), uint32_t(dalvo::kUndoEdit));
  session.Undo();
  EXPECT_EQ(StoredItem(salary)->parentId, TCategory::kRootIncome);
  EXPECT_EQ(db.TextOf(StoredItem(salary)->commentTextId), u"monthly");
}

// Picking BtExpenses changes only the form; cancel stores no new parent and adds no undo step.
TEST_F(ItemEditor, CancelAfterAKindChangeStoresNothing) {
  const uint64_t salary = Item(u"Salary", TCategory::kRootIncome);
  const uint32_t undo = session.CanUndo();
  TFormEditType editor(session, nullptr);
  WhenOpen([](TFormEditType& open) {
    open.findChild<QAction*>("BtExpenses")->trigger();
    QTest::mouseClick(open.AccessBar().CancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(editor.Execute(salary, 0), 0u);
  EXPECT_EQ(StoredItem(salary)->parentId, TCategory::kRootIncome);
  EXPECT_EQ(session.CanUndo(), undo);
}

// A new family member takes current user 3 as owner with both flags clear, and undoing the add
// removes it, so StoredItem gives null.
TEST_F(ItemEditor, ANewItemBelongsToTheUserAndUndoRemovesIt) {
  db.SetCurrentUser(3);
  TFormEditType editor(session, nullptr);
  WhenOpen([](TFormEditType& open) {
    QTest::keyClicks(open.findChild<QLineEdit*>("EdName"), "Tom");
    Ok(open);
  });
  const uint64_t tom = editor.Execute(0, TCategory::kRootFamilyMembers);
  ASSERT_NE(tom, 0u);
  EXPECT_EQ(StoredItem(tom)->header.ownerId, 3u);
  EXPECT_EQ(StoredItem(tom)->header.readOnly, 0);
  EXPECT_EQ(StoredItem(tom)->header.hidden, 0);
  EXPECT_EQ(StoredItem(tom)->parentId, TCategory::kRootFamilyMembers);
  session.Undo();
  EXPECT_EQ(StoredItem(tom), nullptr);
}

}  // namespace
