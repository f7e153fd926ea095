#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "db/entries/account.h"
#include "ui/common/posted_notice.h"

class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
class TSession;

// The classification of one entry: its category, family member, payee and
// project (one directory item each, or none) and its tags. The transaction
// editor embeds it, and so can the event, budget and loan editors:
//
//   categories_ = new TFrameCategorySelector(session, panel);
//   categories_->Init(receiver_, 10);          // the directory of the category
//   categories_->SetValues(ids, entry.tagIds); // posts Notices::kRebuild
//   ... on every Notices::kRebuild: panel height GetPreferredHeight()
//   ... on OK: categories_->GetValues(ids, entry.tagIds);
//
// Each of the four buttons opens the directory picker; its arrow opens the
// directory as a menu whose first item ("<none>") clears the value. Tags are
// added from a menu (whose first item opens the picker to tick several) and
// removed by selecting their rows. The frame keeps the ids it was given,
// also ids of items it cannot show: a deleted or hidden item shows as the
// button's placeholder and comes back unchanged, and tags hidden from the
// logged-in user are kept (not shown) so that an edit never drops them.
//
// Object names: "BtCategory", "BtFamily", "BtPayee", "BtProject" (their
// menus "CategoryMenu", "FamilyMenu", "PayeeMenu", "ProjectMenu"),
// "LbTags", "BtAddTag", "BtDelTag", "TagsList", "TagsMenu".
class TFrameCategorySelector : public QWidget {
  Q_OBJECT

 public:
  // The four ids in the order category, family member, payee, project.
  using TIds = std::array<uint64_t, 4>;

  TFrameCategorySelector(TSession& session, QWidget* parent);

  // Binds the frame to its host; categoryKind is the root of the category
  // menu (4 both, 2 income, 3 expense for transactions; 8 loans, 9 budgets,
  // 10 events).
  void Init(const TNoticeTarget& host, uint64_t categoryKind);
  // The category menu shows another directory from its next opening on; the
  // chosen category stays.
  void SetCategoryKind(uint64_t kind);
  uint64_t CategoryKind() const { return categoryKind_; }

  void SetValues(const TIds& ids, const std::vector<uint64_t>& tagIds);
  void GetValues(TIds& ids, std::vector<uint64_t>& tagIds) const;
  uint64_t CategoryId() const { return ids_[0]; }
  int GetPreferredHeight() const;
  // Shows the values again and posts Notices::kRebuild to the host.
  void Update();

  void Translate();

 private:
  enum TSlot { kCategory = 0, kFamily = 1, kPayee = 2, kProject = 3 };
  struct TTag {
    uint64_t id;
    QString name;
    int32_t icon;
  };

  uint64_t RootOf(TSlot slot) const;
  uint64_t PickerDirectory(TSlot slot) const;
  void BuildMenu(TSlot slot, bool force);
  void MenuItemClick(TSlot slot, int tag);
  void Select(TSlot slot);
  void BuildTagsMenu(bool force);
  void BtAddTagClick();
  void TagMenuItemClick(int tag);
  void BtDelTagClick();
  void UpdateDeleteButton();
  // A visible directory item under id, loaded; false for anything else.
  bool Item(uint64_t id, TTag& item) const;

  TSession& session_;
  TNoticeTarget host_;
  uint64_t categoryKind_ = 0;
  TIds ids_{};
  std::vector<TTag> tags_;
  std::vector<uint64_t> hiddenTags_;
  std::array<std::map<int32_t, uint64_t>, 4> maps_;
  std::map<int32_t, uint64_t> tagsMap_;
  std::array<QString, 4> placeholders_;
  std::array<QString, 4> selectCaptions_;
  QString none_;
  QString selectTags_;

  std::array<QToolButton*, 4> buttons_;
  std::array<QMenu*, 4> menus_;
  QLabel* tagsLabel_;
  QToolButton* addTag_;
  QToolButton* delTag_;
  QListWidget* tagsList_;
  QMenu* tagsMenu_;
};
