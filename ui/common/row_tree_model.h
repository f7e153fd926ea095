#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QPersistentModelIndex>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/common/row_tree.h"

namespace VTUtils {

// The one item model of every list: a QAbstractItemModel over a VTRowTree.
// It reports what the tree tells it (rows inserted and removed, layout
// changed by the sort, data changed, the header set up again) and never
// resets, so a view keeps expansion, selection, focus and scroll position
// across refreshes. Each index points to its row's node (NodeOf); rows have
// one column per visible header column (at least one), only column 0 has
// children. Hidden columns are not in the model: what a screen reader walks
// is what the screen shows.
//
// Roles: the display text of a cell is its Text (a progress cell's percent).
// Its accessible text says what the cell shows: the spoken text its builder
// gave it, or the names of its pictures that say something (statuses, the
// kind of a row, attachments: TImageList::SpokenName; not a group header's,
// whose text names it) before its text; unless the owner gives the
// accessible texts of a list whose rows it paints itself
// (SetAccessibleText). The alignment follows the column. The header
// shows the columns' captions. Rows whose owner gives them a tick
// (SetTicks) have a check state, which a screen reader may set.
//
// The tree must outlive the model.
class TRowTreeModel : public QAbstractItemModel, private IRowTreeObserver {
  Q_OBJECT

 public:
  explicit TRowTreeModel(VTRowTree& tree, QObject* parent = nullptr);
  ~TRowTreeModel() override;

  VTRowTree& Tree() const { return tree_; }
  // The node of an index of this model, or null.
  static VTNode* NodeOf(const QModelIndex& index);
  // The index of a node the model has been told of; invalid for the root.
  QModelIndex IndexOf(const VTNode* node, int column = 0) const;
  // The cell an index shows, or null (a hidden column, a row built under an
  // older header).
  const VTColumn* CellOf(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Sets a tick (Qt::CheckStateRole) through the owner's ticks.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Sorts the tree by the column in the order, as a click on the header asks.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // What a screen reader hears of a row's cell (its column), for rows whose
  // painter shows more than their texts; an empty text falls back to the
  // cell's own.
  using TAccessibleText = std::function<QString(const VTNode& node, int column)>;
  void SetAccessibleText(TAccessibleText text) { accessibleText_ = std::move(text); }

  // The ticks of a list whose rows carry them. State tells whether a row's
  // cell (its column) has a tick and how it stands (nullopt: none); Set
  // ticks or clears it as a click on the tick does, by the owner's own
  // path. A cell with a tick is user-checkable and answers
  // Qt::CheckStateRole; setting that role (a screen reader's toggle) calls
  // Set when the tick is to change.
  struct TTicks {
    std::function<std::optional<bool>(const VTNode& node, int column)> State;
    std::function<void(VTNode& node, int column, bool ticked)> Set;
  };
  void SetTicks(TTicks ticks) { ticks_ = std::move(ticks); }
  // The owner changed a tick: the views show it again.
  void TickChanged(const VTNode& node, int column);

 signals:
  // The header's columns were set up again (VTRowTree::SetupHeader).
  void HeaderSetUp();
  // A batch update of the tree (a refresh) begins and ends.
  void RefreshBegun();
  void RefreshEnded();

 private:
  void BeginInsertRows(const VTNode& parent, int first, int last) override;
  void EndInsertRows() override;
  void BeginRemoveRows(const VTNode& parent, int first, int last) override;
  void EndRemoveRows() override;
  void BeginLayoutChange() override;
  void EndLayoutChange() override;
  void RowsChanged(const VTNode& parent, int first, int last) override;
  void BeginHeaderChange(int oldCount, int newCount) override;
  void EndHeaderChange(int oldCount, int newCount) override;
  void UpdateBegun() override { emit RefreshBegun(); }
  void UpdateEnded() override { emit RefreshEnded(); }

  QModelIndex ParentIndex(const VTNode& parent) const;
  std::optional<bool> TickOf(const QModelIndex& index) const;
  static int ColumnsFor(int headerCount) { return headerCount > 0 ? headerCount : 1; }

  VTRowTree& tree_;
  // The persistent indexes across a layout change, by node and column.
  QModelIndexList layoutFrom_;
  std::vector<std::pair<VTNode*, int>> layoutNodes_;
  TAccessibleText accessibleText_;
  TTicks ticks_;
};

}  // namespace VTUtils
