#pragma once

#include <QWidget>
#include <cstdint>
#include <list>

#include "ui/common/posted_notice.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace dalvo {
class TDataBase;
}

// The directory tree frame in its select mode: the entries of one directory
// (categories of a kind, tags, family members, payees or projects) as a
// tree, with an OK button enabled while a row is focused and a Cancel button
// that also answers Escape; with check boxes when several entries are
// picked. A confirmed row (a double click or Enter on it) posts kConfirm to
// the host given to Init. The directory picker embeds it; the directories
// window builds its editing on the same interface.
//
// Entries hidden from the logged-in user are left out; a loop of parent
// links in damaged data ends the descent.
//
// The tree is a QTreeWidget: the list infrastructure's row tree has no check
// boxes yet. Moving the frame onto it keeps this interface.
class TFrameCategories : public QWidget {
  Q_OBJECT

 public:
  // An entry was confirmed in select mode.
  static constexpr uint32_t kConfirm = kWmUser + 4;

  explicit TFrameCategories(QWidget* parent = nullptr);

  // Binds the frame to its host and the database and takes its first
  // column's width from section "CategoriesFrame"; nothing when bound.
  void Init(const TNoticeTarget& host, dalvo::TDataBase& database);
  // Fills the tree with a directory; in select mode focuses the given entry.
  // Nothing before Init.
  void Load(bool selectMode, uint64_t entryId, uint64_t directoryType);
  // The directory in select mode with check boxes, the listed entries ticked
  // and no row focused.
  void LoadChecked(const std::list<uint64_t>& ids, uint64_t directoryType);
  // The focused row's entry; 0 with none focused.
  uint64_t GetFocusedId() const;
  // The ticked entries in tree order.
  void GetCheckedIds(std::list<uint64_t>& ids) const;
  // Writes the first column's width ("CategoriesFrame", "FirstColumnWidth")
  // and forgets the host and the database.
  void Done();

  QTreeWidget* Tree() const { return tree_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void Fill(uint64_t directoryType, bool checks, const std::list<uint64_t>& ticked);
  void Confirm(QTreeWidgetItem* item);

  TNoticeTarget host_;
  dalvo::TDataBase* database_ = nullptr;
  bool initialised_ = false;
  QTreeWidget* tree_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
