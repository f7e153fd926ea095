/*
 * Tests TActionsState, which holds the values the actions bar's menus choose and turns each choice
 * into a code to send, with 0 meaning nothing is sent. A categorize mode is first marked with
 * MarkCategorize. After that, CategorizeDirectory, ChooseCategorizeValue and ClearCategorizeValue
 * act on that mode's field. Other menus (owner, priority, read-only, visibility, rename) each have
 * their own Choose method returning their code.
 */
#include "ui/common/actions_state.h"

#include <gtest/gtest.h>

namespace {

using A = TActionsState;

TEST(ActionsState, EachCategorizeModeSendsItsCodeWithItsValue) {
  struct Case {
    int mode;
    int code;
    uint64_t directory;
  };
  // Category mode takes its directory from CategoryRoot, set to 9 below; the other modes have the
  // fixed directories listed here.
  const Case cases[] = {{A::kModeCategory, A::kCategory, 9},
                        {A::kModeFamily, A::kFamily, 6},
                        {A::kModePayee, A::kPayee, 7},
                        {A::kModeProject, A::kProject, 11},
                        {A::kModeTags, A::kTags, 5}};
  for (const Case& c : cases) {
    TActionsState bar;
    bar.CategoryRoot = 9;
    // Before any mode is marked the categorize code is 0.
    EXPECT_EQ(bar.CategorizeCode(), 0);
    bar.MarkCategorize(c.mode);
    EXPECT_EQ(bar.CategorizeDirectory(), c.directory);
    // 500 is an arbitrary value; only the returned code is checked here.
    EXPECT_EQ(bar.ChooseCategorizeValue(500), c.code);
  }
  TActionsState bar;
  bar.MarkCategorize(A::kModePayee);
  bar.ChooseCategorizeValue(77);
  EXPECT_EQ(bar.PayeeId, 77u);
  // Clearing returns the same code as choosing and resets PayeeId to 0.
  EXPECT_EQ(bar.ClearCategorizeValue(), A::kPayee);
  EXPECT_EQ(bar.PayeeId, 0u);
}

TEST(ActionsState, ChoosingOneTagReplacesTheTagsAndNoneEmptiesThem) {
  TActionsState bar;
  bar.MarkCategorize(A::kModeTags);
  bar.TagIds = {1, 2, 3};
  EXPECT_EQ(bar.ChooseCategorizeValue(8), A::kTags);
  // One choice replaces the whole tag list rather than being appended to it.
  EXPECT_EQ(bar.TagIds, std::list<uint64_t>{8});
  EXPECT_EQ(bar.ClearCategorizeValue(), A::kTags);
  EXPECT_TRUE(bar.TagIds.empty());
}

TEST(ActionsState, PickedEntryGoesToTheKindItsDirectoryNames) {
  TActionsState bar;
  bar.CategoryRoot = 10;
  bar.MarkCategorize(A::kModeCategory);
  // Directory 10 equals CategoryRoot, so the entry goes to CategoryId.
  EXPECT_EQ(bar.TakePickedEntry(10, 31), A::kCategory);
  EXPECT_EQ(bar.CategoryId, 31u);
  // 11 is the project directory, so the entry lands in ProjectId even though category mode is
  // marked.
  bar.TakePickedEntry(11, 32);
  EXPECT_EQ(bar.ProjectId, 32u);
}

TEST(ActionsState, OwnerIsSentOnlyForAnExistingUserWhileTheAdministratorIsLoggedIn) {
  TActionsState bar;
  EXPECT_EQ(bar.ChooseOwner(5, true, true), A::kOwner);
  EXPECT_EQ(bar.OwnerId, 5u);
  // A user deleted meanwhile: nothing is sent and the owner is not the administrator.
  EXPECT_EQ(bar.ChooseOwner(6, false, true), 0);
  EXPECT_EQ(bar.OwnerId, 5u);
  EXPECT_EQ(bar.ChooseOwner(0, true, false), 0);
  EXPECT_EQ(bar.OwnerId, 5u);
}

TEST(ActionsState, ValueMenusAndTheirLooks) {
  TActionsState bar;
  EXPECT_TRUE(bar.FavoriteChecked());  // "Check" is marked at start
  EXPECT_EQ(bar.TransactionStatus(), 1);
  EXPECT_EQ(bar.ChoosePriority(4), A::kPriority);
  EXPECT_EQ(bar.GetPriority(), 4);
  // Priority 4 shows image 22; image numbers are compared as they stand.
  EXPECT_EQ(bar.PriorityImage(), 22);
  bar.ChoosePriority(0);
  EXPECT_EQ(bar.GetPriority(), 0);
  // ChooseReadOnly(1) sets ReadOnly, while ChooseHidden(2) leaves Hidden false.
  EXPECT_EQ(bar.ChooseReadOnly(1), A::kReadOnly);
  EXPECT_TRUE(bar.ReadOnly);
  EXPECT_EQ(bar.ChooseHidden(2), A::kVisibility);
  EXPECT_FALSE(bar.Hidden);
  // With no categorize mode marked, the image is 0.
  EXPECT_EQ(bar.CategorizeImage(), 0);
  bar.MarkCategorize(A::kModeProject);
  EXPECT_EQ(bar.CategorizeImage(), 23);
  bar.MarkRename(A::kRenameCustom2Mode);
  EXPECT_EQ(bar.RenameCode(), A::kRenameCustom2);
}

TEST(ActionsState, LongCustomFieldNamesAreCutOnTheButton) {
  const QString thirty = QString(30, u'x');
  // With a limit of 15, thirty characters become 13 characters followed by three dots; a caption
  // under the limit is kept whole.
  EXPECT_EQ(A::CutCaption(thirty, 15), QString(13, u'x') + "...");
  EXPECT_EQ(A::CutCaption("Short", 15), "Short");
  // MaxLength is the longest caption's length: "Read and write" has 14 characters.
  EXPECT_EQ(A::MaxLength({"Categorize", "Read and write", "A"}), 14);
}

}  // namespace
