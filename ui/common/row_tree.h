#pragma once

// The tree of rows behind a list view, and its in-place refresh.
//
// A view keeps one VTRowTree and rebuilds it from the database after every
// change without clearing it, so the rows that survive keep their nodes and
// the Qt view (RowTreeModel, RowTreeView) keeps their expansion, selection,
// focus and scroll position:
//
//   tree.Refresh([&] {
//     // find or add every row: fixed groups, directory chains
//     // (AddCategoryRow), description groups (FindChildRowByText), entries
//     VTNode& group = tree.FindOrAddRow(tree.Root(), kIncomeGroup, rkGroup);
//     group.Row.GroupKind = gkFirstFixed;
//     SetNameCell(group.Row, nullptr, 0, tr("Income"));
//     VTNode& row = tree.FindOrAddRow(group, entry.id, rkEntry);
//     row.Row.Amount = ...;  // then every cell, since finding resets them
//   }, [&] { SumTransactionGroups(tree.Root(), &amounts); });
//
// Refresh clears the keep marks, runs the fill, runs the sums (which unmark
// empty directory, description and split rows), deletes the unmarked rows,
// sorts by the header's sort column and restripes, all inside one batch
// update. The views can also run these steps themselves between BeginUpdate
// and EndUpdate.
//
// Rows are changed only inside a batch update (or followed by RowChanged);
// the observer (the Qt model) then hears of removed and inserted runs of
// rows, of layout changes by the sort, and of the rows whose model data (the
// cell texts and alignment, the row kind) the batch changed, never of a
// reset. Rows that vanish are removed before the rows that came are
// inserted. A batch that changes the data of many rows reports one layout
// change instead of them (a view lays its rows out once instead of looking
// each one up). What the delegates draw from the rows beyond the model data
// (stripes, gray and struck-out rows, colours) the views repaint after each
// batch (IRowTreeObserver::UpdateEnded).
// A Key is never changed after FindOrAddRow set it.
//
// Not thread-safe: the user-interface thread builds, changes and reads it.

#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "db/entries/prefetch.h"
#include "services/settings_column.h"
#include "ui/common/list_header.h"
#include "ui/common/row_blocks.h"
#include "ui/common/vt_row.h"

namespace VTUtils {

class VTRowTree;
struct TSortScratch;

// A node of the tree: one row and its children. The root has no row (its
// Row is unused) and is never deleted. Nodes keep their address for life,
// so a pointer to a node stays valid until the node is deleted.
class VTNode {
 public:
  VTNode(const VTNode&) = delete;
  VTNode& operator=(const VTNode&) = delete;
  ~VTNode();

  // Nodes come from the rows' own pool (TRowBlocks).
  static void* operator new(size_t bytes) { return TRowBlocks::Allocate(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept {
    TRowBlocks::Release(block, bytes);
  }

  VTRow Row;

  bool IsRoot() const { return parent_ == nullptr; }
  VTNode* Parent() const { return parent_; }
  // Position among the siblings.
  int Index() const {
    // Removals leave the positions of the siblings after them to be
    // counted again when one is next asked for (see RemoveRun).
    if (parent_ != nullptr && index_ >= parent_->staleFrom_) parent_->CountPositions();
    return index_;
  }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  bool HasChildren() const { return !children_.empty(); }
  VTNode& Child(int index) const { return *children_[static_cast<size_t>(index)]; }
  // The children the observer has been told of: all of them outside a batch
  // update; rows added inside a batch are told of at its end (or before the
  // batch deletes or sorts rows).
  int PublishedChildCount() const { return publishedChildren_; }
  // Has the sibling at the position fetched into the cache, for a walk that
  // reads the siblings in order (a view laying out its rows): a long list's
  // rows lie all over the heap.
  void FetchSibling(int position) const {
    if (parent_ != nullptr && position < parent_->ChildCount())
      dalvo::Prefetch(&parent_->children_[size_t(position)]->parent_);
  }

 private:
  friend class VTRowTree;
  struct TKeyIndex;

  VTNode();
  // A node taking a row moved from another (VTRowTree::MoveRow).
  explicit VTNode(VTRow&& row);
  // The child with the key among those the index holds (all of them unless
  // rows moved in are left out).
  VTNode* FindChild(uint64_t key) const;
  // Indexes a child added last (the index is made once there are more than
  // a few), all children (even a few when asked), one child.
  void IndexChild(VTNode& child);
  void IndexChildren(bool evenFew = false);
  // Leaves the rows that move in under the map of movable rows out of the
  // index from now on.
  void LeaveMovedInOut(uint64_t map);
  void AddToIndex(VTNode& child);
  void UnindexChild(const VTNode& child);
  // Sets the positions of the children from staleFrom_ on.
  void CountPositions() const;

  // What a view reads of each row as it lays them out, on one line of the
  // cache (FetchSibling).
  VTNode* parent_ = nullptr;
  int publishedChildren_ = 0;
  std::vector<std::unique_ptr<VTNode>> children_;
  // Children by key, made once a node has more than a few children, so a
  // refresh of a long flat list finds each row in constant time.
  std::unique_ptr<TKeyIndex> keyIndex_;
  // Where the row moved to (KeepRow); null while it has not moved. Read
  // only while the map of movable rows that moved it stands.
  VTNode* movedTo_ = nullptr;
  // The map of movable rows (VTRowTree::movableMade_) whose rows moved in
  // are left out of keyIndex_, which then holds every other child: while
  // the map stands it finds them. 0 when the index (or, for a few
  // children, the list) holds every child.
  uint64_t movedInUnder_ = 0;
  // A digest of the row's model data as the observer last read it, made
  // when the row is found again (a row is never digested in the batch that
  // added it).
  uint64_t reportedData_ = 0;
  // The batch update that told the observer of the row.
  uint64_t publishedIn_ = 0;
  // The batch update that kept the row as it stood (KeepRow), unless its
  // data changed after (DataChanged): its digest need not be made again.
  uint64_t keptIn_ = 0;
  // Mutable: the position is counted again when asked for after a removal.
  mutable int index_ = 0;
  // The children from this position on may hold a position too high: rows
  // before them were removed. (A removed row only lowers the positions
  // after it, so a child whose position is below this one is right.)
  mutable int staleFrom_ = std::numeric_limits<int>::max();
  bool published_ = false;
  // reportedData_ holds the digest.
  bool digested_ = false;
  // Taken out of the tree by a deletion, and freed once it is done.
  bool removed_ = false;
  // The map of movable rows (its number, cut to 32 bits) that stood when
  // a child was last added other than by a move.
  uint32_t addedUnder_ = 0;

  // Its row moved to another node (KeepRow): no key finds it.
  bool Moved() const { return movedTo_ != nullptr; }
};

// What the tree tells the Qt model. Each Begin is followed by its End, with
// the tree changed in between.
class IRowTreeObserver {
 public:
  virtual ~IRowTreeObserver() = default;
  virtual void BeginInsertRows(const VTNode& parent, int first, int last) = 0;
  virtual void EndInsertRows() = 0;
  virtual void BeginRemoveRows(const VTNode& parent, int first, int last) = 0;
  virtual void EndRemoveRows() = 0;
  // Siblings change their order (the sort); no row is added or removed.
  virtual void BeginLayoutChange() = 0;
  virtual void EndLayoutChange() = 0;
  // The rows first..last of parent changed their data.
  virtual void RowsChanged(const VTNode& parent, int first, int last) = 0;
  // The header is set up again: between the two calls its count of visible
  // columns goes from oldCount to newCount.
  virtual void BeginHeaderChange(int oldCount, int newCount) = 0;
  virtual void EndHeaderChange(int oldCount, int newCount) = 0;
  // The outermost batch update begins and ends: everything reported in
  // between is one refresh. After it the rows a view shows are to be
  // painted again.
  virtual void UpdateBegun() {}
  virtual void UpdateEnded() {}
};

class VTRowTree {
 public:
  VTRowTree();
  ~VTRowTree();
  VTRowTree(const VTRowTree&) = delete;
  VTRowTree& operator=(const VTRowTree&) = delete;

  // The model listening to the tree; null for none. Not owned.
  void SetObserver(IRowTreeObserver* observer) { observer_ = observer; }

  VTNode& Root() { return *root_; }
  const VTNode& Root() const { return *root_; }
  // Every row of the tree (the root not counted).
  size_t RowCount() const;

  // --- The header ---

  const VTHeader& Header() const { return header_; }
  // Rebuilds the header from the view's column settings (VTHeader::Setup);
  // the rows take the new columns at the next refresh.
  void SetupHeader(const std::vector<Settings::TColumn>& columns, uint32_t sortColumnNumber);
  // The sort column (a header column index) and direction; Sort applies them.
  void SetSort(int column, bool ascending) { header_.SetSort(column, ascending); }
  // A width the user gave a column, and one the view gave it itself.
  void SetColumnWidth(int column, int32_t width) { header_.SetWidth(column, width); }
  void SetShownColumnWidth(int column, int32_t width) { header_.SetShownWidth(column, width); }
  // Period groups run from the earliest day when set, from the latest when
  // clear, in both directions of the column sort (the register's day order).
  bool DaysAscending = true;

  // --- The refresh ---

  // One in-place refresh: a batch update around ClearKeepMarks(Root()),
  // fill, sums, DeleteUnmarkedRows(Root()), Sort and UpdateStripes(Root(), true).
  void Refresh(const std::function<void()>& fill, const std::function<void()>& sums);

  // Batch updates nest; the outermost EndUpdate tells the observer of the
  // rows added meanwhile and of the rows whose data changed.
  void BeginUpdate();
  void EndUpdate();
  bool InUpdate() const { return updateDepth_ > 0; }
  // Within a batch: every row shows just what it showed before it (its
  // cells and what the list paints beside them), so the views need not
  // paint the rows again when it ends. Rows added, removed, moved or
  // marked as changed still reach them as such.
  void KeepRowsPainted() { keptPainted_ = true; }
  // Whether the last batch kept its rows as they were painted.
  bool RowsKeptPainted() const { return keptPainted_; }

  // The child of parent with the key, added at the end of its children when
  // missing; marks it kept, sets its kind, and gives it fresh empty cells and
  // the tag map of the header (so every cell must be set again). With the
  // same result as taking the first child with the key, in constant time.
  VTNode& FindOrAddRow(VTNode& parent, uint64_t key, uint32_t rowKind);
  // FindOrAddRow, unless the batch found, added or kept that row already:
  // null then, and the row is left as it is (other threads may be building
  // its cells).
  VTNode* FindOrAddNewRow(VTNode& parent, uint64_t key, uint32_t rowKind);
  // The child of parent with the key and kind whose row was built from the
  // source (VTRow::Source, not 0) under the header as it is set up now, kept
  // as it stands: its keep mark set, its cells and fields untouched. Null
  // when there is none; the builder then finds or adds the row and builds it
  // again. A builder whose rows show only what their source and the fill's
  // settings say keeps the unchanged rows of a refill this way.
  // Inside a batch update that misses many rows under their parents (the
  // rows were regrouped), or once it gathered the rows that may move
  // (GatherMovableRows), a childless row with the key built so elsewhere in
  // the tree and not kept by the batch moves: a new child of parent takes
  // its row, and the old node, left with a row without cells that no key
  // finds, goes with the rows the batch does not keep (DeleteUnmarkedRows).
  // A row the batch found, added or kept already is not kept again.
  VTNode* KeepRow(VTNode& parent, uint64_t key, uint32_t rowKind, uint64_t source);
  // Has what KeepRow reads of a row that may move fetched into the cache:
  // a builder keeping many rows in order asks for the row it keeps a few
  // rows later (its place among the rows that may move), and for the row a
  // few after that (where to look for it). The rows of a long list lie all
  // over the heap. Nothing until the rows that may move are gathered.
  void FetchMovableRow(uint64_t key) const;
  void FetchMovableSlot(uint64_t key) const;
  // Inside a batch update: the builder regroups the rows, so most will
  // move; they are gathered for KeepRow now rather than after the first
  // rows it misses.
  void GatherMovableRows();
  // The builder changed the model data of a row it kept as it stood (a cell
  // set again): the end of the batch compares it with what the observer
  // read. A builder that changes a kept row without telling leaves the
  // observer with the old data.
  void DataChanged(VTNode& node) { node.keptIn_ = 0; }
  // Clears the keep mark of the node's row and of every row below it.
  void ClearKeepMarks(VTNode& node);
  // Deletes every row below the node whose keep mark is clear, with its
  // subtree; an unmarked node other than the root is deleted itself. Rows
  // added in the batch and not yet told of go without a notice.
  void DeleteUnmarkedRows(VTNode& node);
  // Deletes one row with its subtree.
  void DeleteRow(VTNode& node);
  // Deletes every row.
  void Clear();
  // Sorts the siblings of every level by the header's sort column and
  // direction (a stable sort with CompareRows, ties by key). Siblings all
  // kept as they stood (KeepRow) keep their order when the last sort sorted
  // the same way.
  void Sort();
  // Sets the stripe of every row below the node: siblings alternate, the
  // first child taking the opposite of the running value, which starts at
  // start and, below a row, at that row's own stripe.
  void UpdateStripes(VTNode& node, bool start);

  // Tells the observer that a row changed outside a batch update.
  void RowChanged(const VTNode& node);

  // Frees the rows with their subtrees, on any thread: rows let go of by a
  // tree go to TRowReaper.
  static void FreeRows(std::vector<std::unique_ptr<VTNode>>& rows);

 private:
  // A new last child of parent with the key, its row otherwise empty.
  VTNode& AddNode(VTNode& parent, uint64_t key);
  // Makes the node the last child of parent; indexed unless it moved in.
  VTNode& Attach(VTNode& parent, std::unique_ptr<VTNode> added, bool movedIn);
  // The child of parent with the key, rows moved in included.
  VTNode* FindChild(VTNode& parent, uint64_t key);
  // Marks the row kept, of the kind, with fresh cells (FindOrAddRow).
  void RenewRow(VTNode& node, uint32_t rowKind);
  bool BuiltAsNow(const VTRow& row, uint32_t rowKind, uint64_t source) const;
  // KeepRow of a row that is not under parent: moved from elsewhere.
  VTNode* MoveRow(VTNode& parent, uint64_t key, uint32_t rowKind, uint64_t source);
  void MakeMovableRows();
  void Publish(VTNode& parent);
  void PublishPending();
  void MarkSubtreePublished(VTNode& node) const;
  // Takes the children first..last out of the parent, telling the observer
  // of those it was told of; they are freed by FreeRemoved.
  void RemoveChildren(VTNode& parent, int first, int last);
  void RemoveRun(VTNode& parent, int first, int last);
  void FreeRemoved();
  // Has the rows after position i fetched: nodes four ahead, their cells two
  // ahead, the texts of the next.
  static void FetchAhead(const std::vector<std::unique_ptr<VTNode>>& nodes, size_t i);
  // Calls visit on every row below the node, each parent's children in
  // order, the rows ahead fetched: a long list's rows lie all over the heap.
  static void ForEachBelow(VTNode& node, const std::function<void(VTNode&)>& visit);
  void DeleteUnmarkedChildren(VTNode& parent);
  // Moves the unmarked rows the observer was told of after the marked ones
  // (a layout change) when they stand in many runs.
  void GatherUnmarkedRows(VTNode& parent);
  void ReportChangedRows();

  std::unique_ptr<VTNode> root_;
  VTHeader header_;
  // The order of the last sort.
  struct TSortOrder {
    int column = 0;
    bool ascending = true;
    bool daysAscending = true;
    bool operator==(const TSortOrder&) const = default;
  };
  // Unset when rows were built after it outside a batch that sorted.
  std::optional<TSortOrder> lastSort_;
  // The sort's memory, kept for the next sort.
  std::shared_ptr<TSortScratch> sortScratch_;
  uint64_t sortedIn_ = 0;
  IRowTreeObserver* observer_ = nullptr;
  int updateDepth_ = 0;
  // Counts the outermost batch updates.
  uint64_t batch_ = 0;
  bool keptPainted_ = false;
  // Published parents that gained children inside the batch update.
  std::vector<VTNode*> pendingParents_;
  // Rows taken out of the tree, kept until the deletion is done.
  std::vector<std::unique_ptr<VTNode>> removed_;
  // The rows KeepRow missed under their parent in this batch, and once
  // they are many, the rows that may move, by key (forgotten when rows are
  // removed).
  size_t rowsMissed_ = 0;
  struct TMovableRows;
  std::unique_ptr<TMovableRows> movable_;
  // Counts the maps of movable rows made.
  uint64_t movableMade_ = 0;
};

// The first child of the node whose keep mark is set and whose GroupText is
// the text, compared exactly; null when there is none or node is null.
VTNode* FindChildRowByText(VTNode* node, const QString& text);
// Appends the key of the node's row (unless it is the root), then the keys
// of its subtree, depth first in child order. Nothing for a null node.
void CollectRowKeys(const VTNode* node, std::vector<uint64_t>& keys);
// Appends the node when selected, then the selected nodes of its subtree,
// depth first in child order. The view tells which nodes are selected.
void CollectSelectedNodes(VTNode* node, const std::function<bool(const VTNode&)>& isSelected,
                          std::vector<VTNode*>& nodes);

}  // namespace VTUtils
