/*
 * Tests the shared entry editor dialog through TNameEditor, a least subclass that edits one payee
 * name held in a TCategory. Execute runs the dialog modally, so each test queues its actions with
 * WhenOpen, or arms a timer, before calling it. Execute returns the entry's id on OK and 0 on
 * cancel, on a refused store or when the entry cannot be opened. The checks cover the undo step OK
 * records, the owner and flags the access bar writes into the entry, the refusal message, and how
 * the bar's enabled state follows the current user and the entry's read-only flag.
 */
#include "ui/common/entry_editor_base.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "tests/ui/directories/directories_fixture.h"

namespace {

using directories_test::DirectoriesTest;
using directories_test::TCategory;

// The least editor: the name of a payee.
class TNameEditor : public TEntryEditorBase {
 public:
  // The field is parented to Body() and added to BodyLayout(), so the base dialog owns and places
  // it; the object name EdName lets tests find it.
  TNameEditor(TSession& session, QWidget* owner) : TEntryEditorBase(session, owner, "NameEditor") {
    name = new QLineEdit(Body());
    name->setObjectName("EdName");
    BodyLayout()->addWidget(name);
  }
  QLineEdit* name;

 protected:
  // Loads the stored entry with this id into item_ and passes on whether that succeeded.
  bool LoadEntry(uint64_t id) override { return CopyStored(id, item_); }
  // A new entry starts empty under the payees root, which the first test reads back as the stored
  // parentId.
  void NewEntry() override {
    item_ = TCategory();
    item_.parentId = TCategory::kRootPayees;
  }
  // The base reaches the entry's shared header (owner, hidden, read-only) through this reference
  // to item_.
  dalvo::TBaseEntry& Entry() override { return item_; }
  void FillForm() override { name->setText(QString::fromStdU16String(item_.name)); }
  // Copies the typed name back into item_ before it is stored.
  void GatherForm() override { item_.name = name->text().toStdU16String(); }

 private:
  TCategory item_;
};

// Adds helpers for driving a TNameEditor while its modal loop runs.
class EditorBase : public DirectoriesTest {
 protected:
  // Runs act on the editor once it is open; an editor left open is
  // cancelled later, so that a fault fails instead of hanging.
  static void WhenOpen(const std::function<void(TNameEditor&)>& act) {
    window_test::WhenModal([act](QWidget* modal) {
      // The cast yields null when some other modal window opened first; that window is closed so
      // the test can go on.
      auto* editor = dynamic_cast<TNameEditor*>(modal);
      if (!editor) {
        ADD_FAILURE() << "no editor open";
        modal->close();
        return;
      }
      // Parenting the timer to the editor drops it if the editor is destroyed first.
      QTimer::singleShot(5000, editor, &QDialog::reject);
      act(*editor);
    });
  }
  static QAction* MenuItem(TNameEditor& editor, const char* name) {
    // Finds an access bar action among the editor's children by object name, such as BtHidden or
    // UsersMenuItem_0.
    return editor.findChild<QAction*>(name);
  }
};

// Cancel returns 0 and adds no undo step; OK on a new entry stores it with current user 5 as
// owner, the hidden flag chosen in the menu, one add step, and a window width saved under the
// editor's settings name.
TEST_F(EditorBase, OkStoresANewEntryOfTheUserInAnAddStepAndCancelStoresNothing) {
  db.SetCurrentUser(5);
  // CanUndo gives the kind of step Undo would take back; it is saved to show that cancel adds
  // none.
  const uint32_t before = session.CanUndo();
  TNameEditor cancelled(session, nullptr);
  WhenOpen([](TNameEditor& editor) {
    QTest::keyClicks(editor.name, "Grocer");
    QTest::mouseClick(editor.AccessBar().CancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(cancelled.Execute(0), 0u);
  EXPECT_EQ(session.CanUndo(), before);

  TNameEditor added(session, nullptr);
  WhenOpen([](TNameEditor& editor) {
    QTest::keyClicks(editor.name, "Grocer");
    // Triggering BtHidden sets the hidden flag, which reaches the stored header as 1.
    MenuItem(editor, "BtHidden")->trigger();
    QTest::mouseClick(editor.AccessBar().OkButton(), Qt::LeftButton);
  });
  const uint64_t id = added.Execute(0);
  ASSERT_NE(id, 0u);
  const TCategory* stored = StoredItem(id);
  EXPECT_EQ(stored->parentId, TCategory::kRootPayees);
  EXPECT_EQ(stored->header.ownerId, 5u);
  EXPECT_EQ(stored->header.hidden, 1);
  EXPECT_EQ(stored->header.readOnly, 0);
  EXPECT_EQ(session.CanUndo(), uint32_t(dalvo::kUndoAdd));
  // The name passed to the base constructor, NameEditor, is the settings group where the dialog
  // keeps its size.
  EXPECT_GT(GetSettings().ReadInteger("NameEditor", "WindowWidth", 0), 0);
}

// Neither an entry owned by user 7 with its hidden flag set, opened as user 5, nor an id that does
// not exist opens a dialog.
TEST_F(EditorBase, AnEntryThatCannotBeReadOpensNothing) {
  const uint64_t hidden = Item(u"Secret", TCategory::kRootPayees, {}, {7, 1, 0});
  db.SetCurrentUser(5);
  // guard owns the timer, so its check is dropped once the test ends and cannot fire into a later
  // test.
  QObject guard;
  QTimer::singleShot(2000, &guard, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "an editor opened";
      modal->close();
    }
  });
  TNameEditor editor(session, nullptr);
  EXPECT_EQ(editor.Execute(hidden), 0u);
  EXPECT_EQ(editor.Execute(12345), 0u);
}

// The entry is deleted while its editor is open; OK then shows exactly one message with
// RefusalText and Execute gives 0.
TEST_F(EditorBase, ARefusedChangeIsReportedAndGivesZero) {
  const uint64_t id = Item(u"Grocer", TCategory::kRootPayees);
  TNameEditor editor(session, nullptr);
  WhenOpen([this, id](TNameEditor& open) {
    db.DeleteCategory(id);  // gone meanwhile
    QTest::mouseClick(open.AccessBar().OkButton(), Qt::LeftButton);
  });
  EXPECT_EQ(editor.Execute(id), 0u);
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, TEntryEditorBase::RefusalText());
}

TEST_F(EditorBase, TheAccessBarAppliesTheUsersRules) {
  dalvo::TUser user;
  user.name = u"Ann";
  // Add returns the new user's id; the administrator comes first in the owner menu, so Ann is
  // UsersMenuItem_1.
  const uint64_t ann = build.Add(std::make_unique<dalvo::TUser>(user));
  const uint64_t locked = Item(u"Locked", TCategory::kRootPayees, {}, {ann, 0, 1});

  // Another user may only cancel a read-only entry.
  db.SetCurrentUser(9);
  {
    TNameEditor editor(session, nullptr);
    WhenOpen([](TNameEditor& open) {
      EXPECT_FALSE(open.AccessBar().OkButton()->isEnabled());
      // Forcing OK on has no effect while the bar keeps it locked for this user.
      open.AccessBar().SetOkEnabled(true);
      EXPECT_FALSE(open.AccessBar().OkButton()->isEnabled());
      EXPECT_FALSE(MenuItem(open, "BtReadOnly")->isEnabled());
      EXPECT_FALSE(MenuItem(open, "UsersMenuItem_0")->isEnabled());
      open.reject();
    });
    EXPECT_EQ(editor.Execute(locked), 0u);
  }
  // The administrator gives it to someone else and lifts the lock.
  db.SetCurrentUser(0);
  TNameEditor editor(session, nullptr);
  WhenOpen([](TNameEditor& open) {
    EXPECT_TRUE(open.AccessBar().OkButton()->isEnabled());
    EXPECT_TRUE(MenuItem(open, "UsersMenuItem_1")->isChecked());
    EXPECT_EQ(MenuItem(open, "UsersMenuItem_0")->text(), "Administrator");
    MenuItem(open, "UsersMenuItem_0")->trigger();
    MenuItem(open, "BtReadOnly")->trigger();
    QTest::mouseClick(open.AccessBar().OkButton(), Qt::LeftButton);
  });
  // On OK Execute returns the id of the edited entry, here with owner 0 and the read-only flag
  // cleared.
  EXPECT_EQ(editor.Execute(locked), locked);
  EXPECT_EQ(StoredItem(locked)->header.ownerId, 0u);
  EXPECT_EQ(StoredItem(locked)->header.readOnly, 0);
}

}  // namespace
