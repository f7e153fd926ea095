#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <list>
#include <memory>

#include "ui/common/posted_notice.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TCategoriesView;
class TCategoryTree;
class TSession;

namespace VTUtils {
class TRowTreeView;
class VTNode;
}  // namespace VTUtils

// The directory tree frame: one directory (transaction categories, tags,
// family members, payees, projects, or the categories of loans, budgets and
// events) as an ordered, searchable tree with its editing commands: Add,
// Add child, Edit, Delete (children and references move to the parent),
// Up, Down, Sort, drag and drop, Move to root, Expand all and Collapse all.
// Every command changes the database at once, in an undo step, and the
// tree is then refreshed in place, keeping selection, focus and expansion.
//
// Its hosts: the directories window (TFormTypes) in management mode, where
// the cancel button reads "Close"; the directory picker (TFormSelectType)
// in single-choice mode (a "none" row on top; OK, or a double click, which
// posts kConfirm to the host) and multiple-choice mode (the chosen items
// are the selected rows). The logic lives in TCategoryTree.
//
//   frame->Init(receiver, session);        // once, before the host shows
//   frame->Load(false, 0, 7);              // payees, management mode
//   ... frame->Done();                     // when the host closes
//
// The width the person gives its first column is kept in section
// "CategoriesFrame", key "FirstColumnWidth"; until then the columns fit their
// rows, the comments taking the spare room. While a search text is typed,
// the rows open so that every match shows.
class TFrameCategories : public QWidget {
  Q_OBJECT

 public:
  // A row was confirmed by a double click in select mode (both parameters 0).
  static constexpr uint32_t kConfirm = kWmUser + 4;

  explicit TFrameCategories(QWidget* parent = nullptr);
  ~TFrameCategories() override;

  // Binds the frame once; nothing when bound.
  void Init(const TNoticeTarget& host, TSession& session);
  // Stores the first column's width and unbinds; nothing when not bound.
  void Done();
  bool IsInitialised() const { return initialised_; }

  // Shows a directory: management mode (selectMode false) or single choice
  // with the focus id's row focused ("none" for 0).
  void Load(bool selectMode, uint64_t focusId, uint64_t rootId);
  // Multiple choice with the listed items selected and open, all others
  // closed.
  void LoadChecked(const std::list<uint64_t>& ids, uint64_t rootId);
  // The focused row's item; 0 for none and for the "none" row.
  uint64_t GetFocusedId() const;
  // The selected items in tree order, parents before children.
  void GetCheckedIds(std::list<uint64_t>& ids) const;

  // The refresh in place.
  void Fill();
  // Selects, focuses and opens the row of an item; an id not in the tree
  // leaves nothing selected or focused.
  void FocusItem(uint64_t id);
  void UpdateButtons();

  // The commands of the buttons and of the tree's menu.
  void BtAddClick();
  void BtAddSubClick();
  void BtEditClick();
  void BtDeleteClick();
  void BtUpClick();
  void BtDownClick();
  void BtSortClick();
  void BtMoveToRootClick();
  void BtExpandAllClick();
  void BtCollapseAllClick();
  // Drag and drop of the selected rows: whether a drop on the target (null:
  // below the rows) is accepted, and the drop.
  bool CanDropSelected(const VTUtils::VTNode* target) const;
  void DropSelected(const VTUtils::VTNode* target);

  VTUtils::TRowTreeView* Tree() const;
  TCategoryTree* Logic() const { return logic_.get(); }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLineEdit* SearchBox() const { return search_; }
  QMenu* TypesMenu() const { return menu_; }

 private:
  void BuildButtons();
  void LayOutButtonPanel();
  int FirstColumnWidth() const;
  void ApplyExpansion();
  void RevealMatches();
  // A row was opened or closed, by the person or by this frame.
  void RowOpenedOrClosed(const QModelIndex& index, bool expanded);
  void SetAllExpanded(bool expanded);
  void SelectListed(const std::list<uint64_t>& ids);
  void SetSelectMode(bool selectMode, bool multiple);
  // Runs the item editor; the stored item's id, or 0.
  uint64_t EditItem(uint64_t id, uint64_t parentId);
  void AddItem(uint64_t parentId);
  void CategoriesTreeDblClick();
  void SearchChanged();
  void ClearSearch();
  void SessionChanged();

  TNoticeTarget host_;
  TSession* session_ = nullptr;
  bool initialised_ = false;
  bool selectMode_ = false;
  // Set while a command of this frame changes the database: it refreshes
  // the tree itself afterwards.
  bool commanding_ = false;
  // Set while the frame itself opens or closes rows (restoring the stored
  // states, showing a focused or listed item): kept in the tree for this
  // window, stored only when the person opens or closes a row.
  bool programExpands_ = false;
  std::unique_ptr<TCategoryTree> logic_;
  TCategoriesView* view_ = nullptr;
  QWidget* treeHolder_;
  QLineEdit* search_;
  QAction* clearSearch_;
  QWidget* buttonPanel_;
  QPushButton* add_;
  QPushButton* addSub_;
  QPushButton* edit_;
  QPushButton* delete_;
  QToolButton* up_;
  QToolButton* down_;
  QToolButton* sort_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QMenu* menu_;
  QAction* menuAdd_;
  QAction* menuAddSub_;
  QAction* menuEdit_;
  QAction* menuDelete_;
  QString noneText_;
};
