/*
 * Tests three editor pieces against a temporary database. TFrameFileSelector lists, stores, adds,
 * removes and opens attached files. TCustomFieldsForm names the custom fields outside the undo
 * history. TFrameCategorySelector holds a category, a family member, a payee and tags. Each frame
 * reports layout changes to a shared TNoticeReceiver, and the fixture counts the kRebuild notices
 * it gets, so a test can check how many layouts a call asked for.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

#include "tests/ui/editor/dialog_test_support.h"
#include "tests/ui/editor/editor_test_support.h"
#include "ui/editor/custom_fields_form.h"
#include "ui/editor/frame_category_selector.h"
#include "ui/editor/frame_file_selector.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using namespace editor_test;
using C = dalvo::TCategory;

namespace {

// Takes the URLs the program asks the desktop to open, instead of the desktop.
class TUrlRecorder : public QObject {
  Q_OBJECT

 public:
  // While this object lives, QDesktopServices hands every file URL to Open instead of the desktop.
  // The destructor removes the handler, so later tests open nothing.
  TUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~TUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  // The URLs, in the order they were opened.
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }
};

class Frames : public testing::Test {
 protected:
  // The receiver is parented to host_, which deletes it together with the frames the tests create
  // on it.
  Frames() : data_(TTestDatabase::Empty(world_.FilePath(QStringLiteral("f.ovd")))) {
    receiver_ = new TNoticeReceiver(&host_, [this](const TNotice& n) {
      // Only rebuild notices count as layouts.
      if (n.message == Notices::kRebuild) ++layouts_;
    });
  }
  int Layouts() {
    // Notices are posted, so they must be processed before the count is read.
    Settle();
    return std::exchange(layouts_, 0);
  }
  QString File(const QString& name, bool executable = false) {
    const QString path = world_.FilePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
  }

  // world_ is declared first because data_'s initializer takes its file path from world_.
  TWindowTestEnvironment world_;
  TTestDatabase data_;
  QWidget host_;
  TNoticeReceiver* receiver_;
  int layouts_ = 0;
};

TEST_F(Frames, AttachedFilesAreListedStoredRemovedAndOpenedSafely) {
  auto* frame = new TFrameFileSelector(&host_);
  // The places come from the database file's own folder, which is also where File creates the
  // scan.
  frame->Init(receiver_, AttachedFiles::PlacesFor(data_.Path()));
  const QString scan = File(QStringLiteral("scan.pdf"));
  // ".scan.pdf" resolves beside the database; "/nowhere/gone.txt" is listed even though it does
  // not exist.
  frame->SetFiles(QStringLiteral(".scan.pdf;/nowhere/gone.txt;"));
  EXPECT_EQ(Layouts(), 1);
  ASSERT_EQ(frame->Count(), 2);
  EXPECT_EQ(frame->Files()[0].fullPath, scan);
  EXPECT_TRUE(frame->Files()[0].exists);
  EXPECT_FALSE(frame->Files()[1].exists);
  // Storing the list again gives the outside path its drive-relative form, as StoredForm does.
  EXPECT_EQ(frame->GetFiles(), QStringLiteral(".scan.pdf;:nowhere/gone.txt;"));
  EXPECT_FALSE(FindChild<QLabel>(frame, QStringLiteral("LbFiles"))->isVisibleTo(frame));
  EXPECT_FALSE(FindChild<QToolButton>(frame, QStringLiteral("BtDel"))->isEnabled());

  // A path holding ";" is refused with a message; another is added.
  const QString run = File(QStringLiteral("run.sh"), true);
  // Answers for the next two file dialogs: the first path holds ";" and is refused with one
  // message box, and the second adds the executable as row 2.
  AnswerFileDialogs({{world_.FilePath(QStringLiteral("a;b.pdf"))}, {run}});
  FindChild<QToolButton>(frame, QStringLiteral("BtAdd"))->click();
  EXPECT_EQ(frame->Count(), 2);
  EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
  FindChild<QToolButton>(frame, QStringLiteral("BtAdd"))->click();
  EXPECT_EQ(frame->Count(), 3);

  // Opening: a program only after a yes; a missing file never.
  TUrlRecorder desktop;
  auto* list = FindChild<QListWidget>(frame, QStringLiteral("FilesList"));
  // Activating an item is what a double-click or Enter does.
  auto open = [list](int row) {
    list->setCurrentRow(row);
    emit list->itemActivated(list->item(row));
  };
  // Answers for the two questions the executable raises: the first open is refused, the second
  // allowed.
  AnswerMessageBoxes({QMessageBox::No, QMessageBox::Yes});
  open(2);
  EXPECT_TRUE(desktop.opened.isEmpty());
  open(2);
  open(0);
  // The scan opens without a question and the missing file is never handed to the desktop, so only
  // two URLs arrive.
  open(1);
  EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(run), QUrl::fromLocalFile(scan)}));

  // Removing the selected rows keeps the others in order.
  list->clearSelection();
  list->item(0)->setSelected(true);
  // Rows 0 and 2 are the scan and the executable, which leaves the missing file.
  list->item(2)->setSelected(true);
  // Clears the count, so only the removal's layout is measured.
  Layouts();
  FindChild<QToolButton>(frame, QStringLiteral("BtDel"))->click();
  ASSERT_EQ(frame->Count(), 1);
  EXPECT_FALSE(frame->Files()[0].exists);
  EXPECT_EQ(Layouts(), 1);
}

TEST_F(Frames, CustomFieldNamesAreStoredAsTypedAndCannotBeUndone) {
  dalvo::TDataBase& db = data_.Database();
  // Index 1 is the field the dialog shows second, in EdCustom2Name.
  db.SetCustomFieldName(1, u"Paid by card");
  // Adding a user and undoing it leaves a redo step, so the test can see whether the form touches
  // the history.
  db.NewUndoStep(dalvo::kUndoAdd);
  AddUser(db, QStringLiteral("Someone"));
  db.Undo();
  ASSERT_EQ(db.CanRedo(), dalvo::kUndoAdd);

  TCustomFieldsForm cancelled(data_.Session(), nullptr);
  WhenModal([](QWidget* dialog) { Press(dialog, "BtCancel"); });
  EXPECT_FALSE(cancelled.Execute());
  // Cancelling leaves the redo step in place.
  EXPECT_EQ(db.CanRedo(), dalvo::kUndoAdd);

  TCustomFieldsForm names(data_.Session(), nullptr);
  WhenModal([](QWidget* dialog) {
    EXPECT_EQ(FindChild<QLineEdit>(dialog, QStringLiteral("EdCustom2Name"))->text(),
              "Paid by card");
    EXPECT_EQ(FindChild<QLabel>(dialog, QStringLiteral("LbCustom2"))->text(), "Custom field #2");
    Type(dialog, "EdCustom1Name", QStringLiteral("  Receipt no. "));
    FindChild<QLineEdit>(dialog, QStringLiteral("EdCustom2Name"))->clear();
    Press(dialog, "BtOk");
  });
  EXPECT_TRUE(names.Execute());
  // The name is stored as typed, spaces included, and the cleared field stores an empty name.
  EXPECT_EQ(db.GetCustomFieldName(0), u"  Receipt no. ");
  EXPECT_EQ(db.GetCustomFieldName(1), u"");
  // Saving the names drops the redo step and adds no undo step, so the change cannot be undone.
  EXPECT_EQ(db.CanRedo(), 0u);
  EXPECT_EQ(db.CanUndo(), 0u);
}

TEST_F(Frames, TheClassificationKeepsWhatItCannotShowAndItsTagsInOrder) {
  dalvo::TDataBase& db = data_.Database();
  const uint64_t food = AddCategory(db, C::kRootExpense, QStringLiteral("Food"), 12);
  const uint64_t a = AddCategory(db, C::kRootTags, QStringLiteral("A"));
  const uint64_t b = AddCategory(db, C::kRootTags, QStringLiteral("B"));
  // A fresh id that was never added, for a family member and a tag that do not exist.
  const uint64_t gone = dalvo::TDataBase::NewId();
  auto* frame = new TFrameCategorySelector(data_.Session(), &host_);
  frame->Init(receiver_, C::kRootExpense);
  Layouts();

  // The ids are the category, the family member, the payee and a fourth one. The tag list repeats
  // a and holds the missing tag.
  frame->SetValues({food, gone, 0, 0}, {a, b, gone, a});
  EXPECT_EQ(Layouts(), 1);
  EXPECT_EQ(FindChild<QToolButton>(frame, QStringLiteral("BtCategory"))->text(), "Food");
  // The missing family member shows the placeholder text, like the empty payee.
  EXPECT_EQ(FindChild<QToolButton>(frame, QStringLiteral("BtFamily"))->text(), "Family member");
  EXPECT_EQ(FindChild<QToolButton>(frame, QStringLiteral("BtPayee"))->text(), "Payee");
  TFrameCategorySelector::TIds ids{};
  // The 99 shows that GetValues replaces the vector rather than appending to it.
  std::vector<uint64_t> tags{99};
  frame->GetValues(ids, tags);
  EXPECT_EQ(ids, (TFrameCategorySelector::TIds{food, gone, 0, 0}));
  // The missing tag is dropped and the repeated a stays in place. The ids come back unchanged, the
  // missing one included.
  EXPECT_EQ(tags, (std::vector<uint64_t>{a, b, a}));
  const int threeTags = frame->GetPreferredHeight();

  // Removing the first and third rows leaves the second.
  auto* list = FindChild<QListWidget>(frame, QStringLiteral("TagsList"));
  list->item(0)->setSelected(true);
  list->item(2)->setSelected(true);
  FindChild<QToolButton>(frame, QStringLiteral("BtDelTag"))->click();
  frame->GetValues(ids, tags);
  EXPECT_EQ(tags, std::vector<uint64_t>{b});
  EXPECT_LT(frame->GetPreferredHeight(), threeTags);

  // The tags menu adds a tag once; the category menu's first item clears it.
  auto* tagsMenu = FindChild<QMenu>(frame, QStringLiteral("TagsMenu"));
  FindChild<QToolButton>(frame, QStringLiteral("BtAddTag"))->click();
  tagsMenu->hide();
  // a is added after b; b is already listed and is not added twice.
  FindAction(tagsMenu, QStringLiteral("CatMenu_Item") + QString::number(a))->trigger();
  FindAction(tagsMenu, QStringLiteral("CatMenu_Item") + QString::number(b))->trigger();
  frame->GetValues(ids, tags);
  EXPECT_EQ(tags, (std::vector<uint64_t>{b, a}));
  auto* categoryMenu = FindChild<QMenu>(frame, QStringLiteral("CategoryMenu"));
  // The category menu is built when it is about to show, so the signal is raised by hand.
  emit categoryMenu->aboutToShow();
  FindAction(categoryMenu, QStringLiteral("CatMenu_Root") + QString::number(C::kRootExpense))
      ->trigger();
  // The root item clears the category, and the button goes back to its placeholder.
  EXPECT_EQ(frame->CategoryId(), 0u);
  EXPECT_EQ(FindChild<QToolButton>(frame, QStringLiteral("BtCategory"))->text(), "Category");

  // Another kind keeps the chosen category and posts nothing.
  frame->SetValues({food, 0, 0, 0}, {});
  Layouts();
  // The kind changes from expense to income without dropping Food or asking for a layout.
  frame->SetCategoryKind(C::kRootIncome);
  EXPECT_EQ(frame->CategoryId(), food);
  EXPECT_EQ(Layouts(), 0);

  // A name with "&" shows it, rather than marking a shortcut.
  const uint64_t payee = AddCategory(db, C::kRootPayees, QStringLiteral("Smith & Sons"));
  frame->SetValues({food, 0, payee, 0}, {});
  auto* payeeButton = FindChild<QToolButton>(frame, QStringLiteral("BtPayee"));
  // The button shows a doubled & as one, while the accessible name keeps the plain text.
  EXPECT_EQ(payeeButton->text(), "Smith && Sons");
  EXPECT_EQ(payeeButton->accessibleName(), "Smith & Sons");
}

}  // namespace

#include "editor_frames_test.moc"
