/*
 * Exercises TSession against a fresh empty database in each test, and watches its signals with
 * QSignalSpy. It covers the single step that a TSessionChange scope records, the Undo and Redo
 * captions, an empty step, opening and closing files, login, and synchronisation with a partner
 * file. Each test counts DataChanged, UndoStateChanged, DatabaseOpened, DatabaseClosed or
 * CurrentUserChanged emissions to show which operations tell the windows and which stay silent.
 * The helper writes straight to the session's database, so any undo step around it comes from the
 * caller.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "db/entries/entries.h"
#include "session/session.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

// Adds a category under the root expense category and returns the id AddEntry gives back; the
// callers treat 0 as a failed add.
uint64_t AddCategory(TSession& session, const std::u16string& name) {
  auto category = std::make_unique<dalvo::TCategory>();
  category->parentId = dalvo::TCategory::kRootExpense;
  category->name = name;
  return session.Database().AddEntry(std::move(category), dalvo::TDataBase::NewId());
}

}  // namespace

// Each kind of step names the Undo and Redo items after it, and taking it back
// tells the windows.
TEST(Session, UndoAndRedoNameTheStepTheyTakeBack) {
  struct TCase {
    dalvo::TUndoKind kind;
    const char* name;
  };
  // The word after Undo or Redo in the captions must match name exactly for each kind listed here.
  const TCase cases[] = {{dalvo::kUndoImport, "import"},
                         {dalvo::kUndoAdd, "add"},
                         {dalvo::kUndoEdit, "edit"},
                         {dalvo::kUndoDelete, "delete"},
                         {dalvo::kUndoReconciliation, "reconciliation"}};
  for (const TCase& c : cases) {
    // A new environment and database for each kind, so the signal counts and the undo history
    // start from nothing in every case.
    TWindowTestEnvironment world;
    TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
    TSession& session = data.Session();
    ASSERT_TRUE(session.IsOpen());
    EXPECT_EQ(session.UndoCaption(), "Undo");
    QSignalSpy changed(&session, &TSession::DataChanged);
    QSignalSpy undoState(&session, &TSession::UndoStateChanged);
    {
      // The step closes when change leaves the scope; that close, not AddEntry, emits DataChanged
      // and UndoStateChanged once each, as the counts of 1 below show.
      TSessionChange change(session, c.kind);
      ASSERT_NE(AddCategory(session, u"Books"), 0u);
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(undoState.count(), 1);
    EXPECT_EQ(session.UndoCaption(), QStringLiteral("Undo ") + c.name) << c.name;
    EXPECT_EQ(session.RedoCaption(), "Redo");

    // Undo emits DataChanged again (count 2) and moves the kind from the Undo caption to the Redo
    // caption; Redo moves it back.
    session.Undo();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(session.UndoCaption(), "Undo") << c.name;
    EXPECT_EQ(session.RedoCaption(), QStringLiteral("Redo ") + c.name);
    session.Redo();
    EXPECT_EQ(session.UndoCaption(), QStringLiteral("Undo ") + c.name);
  }
  EXPECT_EQ(TSession::UndoKindText(0), "");
  EXPECT_EQ(TSession::UndoKindText(6), "");
}

// An empty step offers nothing to undo, and Undo with nothing to undo
// changes nothing and says nothing.
TEST(Session, AnEmptyStepOffersNothing) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  TSession& session = data.Session();
  QSignalSpy changed(&session, &TSession::DataChanged);
  // OpenUndoStep with no change written after it leaves CanUndo at 0, so neither Undo nor Redo has
  // anything to emit DataChanged for.
  session.OpenUndoStep(dalvo::kUndoEdit);
  EXPECT_EQ(session.CanUndo(), 0u);
  session.Undo();
  session.Redo();
  EXPECT_EQ(changed.count(), 0);
}

TEST(Session, OpeningAndClosingTellTheWindows) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  ASSERT_TRUE(WriteEmptyDatabase(world.FilePath("b.ovd")));
  TSession& session = data.Session();
  QSignalSpy opened(&session, &TSession::DatabaseOpened);
  QSignalSpy closed(&session, &TSession::DatabaseClosed);

  // Opening b.ovd while a.ovd is open first closes a.ovd, so DatabaseClosed and DatabaseOpened
  // each fire once and Path follows the new file.
  EXPECT_EQ(session.Open(world.FilePath("b.ovd")), dalvo::kStatusOk);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(session.Path(), world.FilePath("b.ovd"));

  // A missing file closes what was open and opens nothing.
  EXPECT_EQ(session.Open(world.FilePath("missing.ovd")), dalvo::kStatusCannotOpen);
  // The closed count reaches 2 while opened stays 1: the earlier file was closed before the open
  // failed, and Path is emptied.
  EXPECT_FALSE(session.IsOpen());
  EXPECT_EQ(closed.count(), 2);
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(session.Path(), "");

  // Closing with nothing open says nothing.
  EXPECT_EQ(session.Close(true), dalvo::kStatusOk);
  EXPECT_EQ(closed.count(), 2);
}

// The password is checked by the engine; a wrong one changes nothing.
TEST(Session, LoginChecksThePassword) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  TSession& session = data.Session();
  // The password is set on the database, not through the session; Login then checks its text
  // against it.
  ASSERT_TRUE(data.Database().SetPassword(u"Secret", u"the usual"));
  QSignalSpy user(&session, &TSession::CurrentUserChanged);
  // The check is case-sensitive: "secret" against "Secret" fails and emits no CurrentUserChanged.
  EXPECT_FALSE(session.Login(0, QStringLiteral("secret")));
  EXPECT_EQ(user.count(), 0);
  EXPECT_TRUE(session.Login(0, QStringLiteral("Secret")));
  EXPECT_EQ(user.count(), 1);
  EXPECT_EQ(session.CurrentUserName(), "");
}

// A synchronisation is one import step that Undo takes back.
TEST(Session, SynchronisationIsOneImportStep) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  TSession& session = data.Session();
  // The partner starts as a byte copy of the open file, so the two differ only by the category
  // added below.
  ASSERT_TRUE(QFile::copy(world.FilePath("a.ovd"), world.FilePath("partner.ovd")));
  {
    // The partner is opened in its own TDataBase and TSession inside a scope, so it is saved and
    // closed before Synchronize reads the file.
    dalvo::TDataBase partner;
    ASSERT_EQ(partner.Open(ToFileSystemPath(world.FilePath("partner.ovd"))), dalvo::kStatusOk);
    TSession other(partner);
    AddCategory(other, u"Garden");
    ASSERT_EQ(partner.Save(true), dalvo::kStatusOk);
  }
  QSignalSpy changed(&session, &TSession::DataChanged);
  // The whole merge emits DataChanged once and leaves a single undo step of kind import.
  EXPECT_EQ(session.Synchronize(world.FilePath("partner.ovd"), QString(), false), dalvo::kStatusOk);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(session.CanUndo(), uint32_t{dalvo::kUndoImport});
}
