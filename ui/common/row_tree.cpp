#include "ui/common/row_tree.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

#include "db/core/flat_id_map.h"
#include "db/entries/prefetch.h"
#include "ui/common/digest.h"
#include "ui/common/row_compare.h"
#include "ui/common/row_reaper.h"

namespace VTUtils {

namespace {

// Below this many children a linear walk finds a key as fast as a hash.
constexpr size_t kIndexThreshold = 8;

// A batch builds this many rows it missed under their parents again before
// it looks for them across the tree: a refill that adds a few rows does not
// pay for the look.
constexpr size_t kRowsMissedBeforeMoving = 16;

// Removing a run of rows moves the rows after it: more runs than this among
// the rows of one parent are gathered into one first.
constexpr size_t kMostRunsRemoved = 16;

// A batch that changes the data of more rows than this reports a layout
// change instead: a view looks every changed row up among the rows it lays
// out, which for many rows costs more than laying them all out once.
constexpr size_t kMostRowsChanged = 32;

// What the model shows of a row: the cells' texts (a progress cell's value),
// sub-texts, tags and alignment, what a screen reader hears of them (their
// pictures, their spoken texts), and the row kind, which decides its height.
uint64_t ModelDataDigest(const VTRow& row) {
  uint64_t digest = MixDigest(kDigestStart, uint64_t(row.RowKind));
  for (const VTColumn& cell : row.Cells) {
    digest = MixDigest(digest, cell.Text);
    const uint64_t shape = uint64_t(uint32_t(cell.Tag)) | uint64_t(cell.Type) << 32 |
                           uint64_t(cell.RightAligned) << 40 | uint64_t(cell.HasSubTexts) << 41 |
                           uint64_t(cell.Icons.size()) << 42;
    digest = MixDigest(digest, shape);
    for (const uint32_t icon : cell.Icons) digest = MixDigest(digest, uint64_t(icon));
    if (cell.Type == ctProgress) digest = MixDigest(digest, cell.Value);
    if (cell.HasSubTexts) {
      digest = MixDigest(digest, cell.SubText1());
      digest = MixDigest(digest, cell.SubText2());
    }
    if (!cell.SpokenText().isEmpty()) digest = MixDigest(digest, cell.SpokenText());
  }
  return digest;
}

// Calls visit on the node and every node below it, parents before children.
template <class Visit>
void ForEachInSubtree(VTNode& node, const Visit& visit) {
  std::vector<VTNode*> stack{&node};
  while (!stack.empty()) {
    VTNode* current = stack.back();
    stack.pop_back();
    visit(*current);
    for (int i = current->ChildCount() - 1; i >= 0; --i) stack.push_back(&current->Child(i));
  }
}

// Orders the nodes by their addresses: a radix sort on the bits in which
// the addresses differ (two or three passes where the rows lie within a few
// hundred megabytes, as a list's do) rather than comparisons, since a year
// of rows is a hundred thousand nodes in random order.
void OrderByAddress(std::vector<std::unique_ptr<VTNode>>& nodes) {
  constexpr size_t kFewNodes = 256;
  constexpr int kDigitBits = 11;
  constexpr size_t kDigits = size_t(1) << kDigitBits;
  if (nodes.size() < kFewNodes) {
    std::sort(nodes.begin(), nodes.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.get(), b.get()); });
    return;
  }
  std::vector<uintptr_t> addresses(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i)
    addresses[i] = reinterpret_cast<uintptr_t>(nodes[i].release());
  const auto [lowest, highest] = std::minmax_element(addresses.begin(), addresses.end());
  const uintptr_t base = *lowest;
  const int bits = std::bit_width(*highest - base);
  std::vector<uintptr_t> sorted(addresses.size());
  std::vector<size_t> counts(kDigits);
  for (int shift = 0; shift < bits; shift += kDigitBits) {
    std::fill(counts.begin(), counts.end(), 0);
    for (uintptr_t address : addresses) ++counts[((address - base) >> shift) & (kDigits - 1)];
    size_t start = 0;
    for (size_t& count : counts) start += std::exchange(count, start);
    for (uintptr_t address : addresses)
      sorted[counts[((address - base) >> shift) & (kDigits - 1)]++] = address;
    addresses.swap(sorted);
  }
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i].reset(reinterpret_cast<VTNode*>(addresses[i]));
}

}  // namespace

// Keys are unique among siblings (FindOrAddRow never adds a second child
// with a key), so the index maps each key to its one child. The flat map
// cannot hold 0, which gets a slot of its own.
struct VTNode::TKeyIndex {
  dalvo::TFlatIdMap<VTNode*> byKey;
  VTNode* zeroKey = nullptr;
};

VTNode::VTNode() = default;

VTNode::VTNode(VTRow&& row) : Row(std::move(row)) {}

VTNode::~VTNode() {
  // Deep trees are freed level by level, not by recursion.
  std::vector<std::unique_ptr<VTNode>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<VTNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
  }
}

VTNode* VTNode::FindChild(uint64_t key) const {
  if (keyIndex_) {
    if (key == 0) return keyIndex_->zeroKey;
    VTNode* const* found = keyIndex_->byKey.Find(key);
    return found && !(*found)->Moved() ? *found : nullptr;
  }
  for (const auto& child : children_) {
    if (child->Row.Key == key && !child->Moved()) return child.get();
  }
  return nullptr;
}

void VTNode::CountPositions() const {
  const int count = ChildCount();
  for (int i = staleFrom_; i < count; ++i) {
    if (i + 8 < count) dalvo::PrefetchForWrite(&children_[size_t(i) + 8]->index_);
    children_[size_t(i)]->index_ = i;
  }
  staleFrom_ = std::numeric_limits<int>::max();
}

void VTNode::IndexChild(VTNode& child) {
  if (keyIndex_) {
    AddToIndex(child);
  } else if (children_.size() > kIndexThreshold) {
    IndexChildren();
  }
}

void VTNode::IndexChildren(bool evenFew) {
  keyIndex_.reset();
  movedInUnder_ = 0;
  if (!evenFew && children_.size() <= kIndexThreshold) return;
  keyIndex_ = std::make_unique<TKeyIndex>();
  keyIndex_->byKey.Reserve(children_.size());
  // The children lie all over the heap: those a few on are fetched, and
  // the slots of their keys.
  constexpr size_t kNodeAhead = 16, kSlotAhead = 8;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (i + kNodeAhead < children_.size()) dalvo::Prefetch(&children_[i + kNodeAhead]->Row.Key);
    if (i + kSlotAhead < children_.size())
      keyIndex_->byKey.Prefetch(children_[i + kSlotAhead]->Row.Key);
    AddToIndex(*children_[i]);
  }
}

void VTNode::LeaveMovedInOut(uint64_t map) {
  if (movedInUnder_ == map) return;
  // Rows moved in under an earlier map are indexed first, and a few
  // children are indexed too: a list walk would read the rows moved in.
  if (movedInUnder_ != 0 || !keyIndex_) IndexChildren(true);
  movedInUnder_ = map;
}

void VTNode::AddToIndex(VTNode& child) {
  if (child.Moved()) return;
  if (child.Row.Key == 0) {
    keyIndex_->zeroKey = &child;
  } else {
    // A row moved away leaves its key to the child added after it.
    const auto [slot, added] = keyIndex_->byKey.TryEmplace(child.Row.Key, &child);
    if (!added && (*slot)->Moved()) *slot = &child;
  }
}

void VTNode::UnindexChild(const VTNode& child) {
  if (!keyIndex_) return;
  if (child.Row.Key == 0) {
    if (keyIndex_->zeroKey == &child) keyIndex_->zeroKey = nullptr;
  } else {
    VTNode* const* found = keyIndex_->byKey.Find(child.Row.Key);
    if (found && *found == &child) keyIndex_->byKey.Erase(child.Row.Key);
  }
}

// The childless rows built from a source, by key; a key held twice keeps
// its first row. A row that moves stays in the map: its node tells where
// it went.
struct VTRowTree::TMovableRows {
  dalvo::TFlatIdMap<VTNode*> byKey;
  // The keys of the other rows when the map was made (rows with children
  // or without a source) and the keys held twice: only for these may a
  // parent hold a row the map does not point to.
  dalvo::TFlatIdMap<uint8_t> otherKeys;
};

VTRowTree::VTRowTree() : root_(new VTNode()) { root_->published_ = true; }

VTRowTree::~VTRowTree() = default;

size_t VTRowTree::RowCount() const {
  size_t count = 0;
  ForEachInSubtree(*root_, [&](VTNode& node) { count += node.children_.size(); });
  return count;
}

void VTRowTree::SetupHeader(const std::vector<Settings::TColumn>& columns,
                            uint32_t sortColumnNumber) {
  const int oldCount = header_.VisibleCount();
  const int newCount = static_cast<int>(std::count_if(
      columns.begin(), columns.end(), [](const Settings::TColumn& c) { return c.Visible; }));
  if (observer_) observer_->BeginHeaderChange(oldCount, newCount);
  header_.Setup(columns, sortColumnNumber);
  if (observer_) observer_->EndHeaderChange(oldCount, newCount);
}

void VTRowTree::Refresh(const std::function<void()>& fill, const std::function<void()>& sums) {
  BeginUpdate();
  ClearKeepMarks(*root_);
  if (fill) fill();
  if (sums) sums();
  DeleteUnmarkedRows(*root_);
  Sort();
  UpdateStripes(*root_, true);
  EndUpdate();
}

void VTRowTree::BeginUpdate() {
  if (updateDepth_++ > 0) return;
  ++batch_;
  keptPainted_ = false;
  rowsMissed_ = 0;
  if (observer_) observer_->UpdateBegun();
}

void VTRowTree::EndUpdate() {
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  // Rows built in a batch that did not sort may stand out of order.
  if (sortedIn_ != batch_) lastSort_.reset();
  movable_.reset();
  FreeRemoved();
  PublishPending();
  ReportChangedRows();
  if (observer_) observer_->UpdateEnded();
}

VTNode& VTRowTree::AddNode(VTNode& parent, uint64_t key) {
  auto added = std::unique_ptr<VTNode>(new VTNode());
  added->Row.Key = key;
  parent.addedUnder_ = uint32_t(movableMade_);
  return Attach(parent, std::move(added), false);
}

VTNode& VTRowTree::Attach(VTNode& parent, std::unique_ptr<VTNode> added, bool movedIn) {
  VTNode& node = *added;
  node.parent_ = &parent;
  node.index_ = parent.ChildCount();
  node.Row.Node = &node;
  parent.children_.push_back(std::move(added));
  if (!movedIn) parent.IndexChild(node);
  if (parent.published_) {
    if (parent.publishedChildren_ + 1 == parent.ChildCount()) pendingParents_.push_back(&parent);
    if (updateDepth_ == 0) PublishPending();
  }
  return node;
}

VTNode* VTRowTree::FindChild(VTNode& parent, uint64_t key) {
  if (movable_ && key != 0) {
    // While the map of movable rows stands, it tells where the row with
    // the key is (where it moved to), unless another row held the key too:
    // the parent's index, which may be large and leaves out the rows moved
    // in, is looked in only for a row added since the map was made (the
    // index holds those).
    if (VTNode* const* movable = movable_->byKey.Find(key)) {
      VTNode& row = (*movable)->Moved() ? *(*movable)->movedTo_ : **movable;
      if (row.parent_ == &parent) return &row;
    }
    if (!movable_->otherKeys.Contains(key))
      return parent.addedUnder_ == uint32_t(movableMade_) ? parent.FindChild(key) : nullptr;
    // The rows moved in that the index leaves out were looked for above.
    if (parent.movedInUnder_ == movableMade_) return parent.FindChild(key);
  }
  // Rows moved in under a map that is gone are indexed now.
  if (parent.movedInUnder_ != 0) parent.IndexChildren();
  return parent.FindChild(key);
}

VTNode& VTRowTree::FindOrAddRow(VTNode& parent, uint64_t key, uint32_t rowKind) {
  if (updateDepth_ == 0) lastSort_.reset();
  VTNode* node = FindChild(parent, key);
  if (!node) node = &AddNode(parent, key);
  RenewRow(*node, rowKind);
  return *node;
}

VTNode* VTRowTree::FindOrAddNewRow(VTNode& parent, uint64_t key, uint32_t rowKind) {
  if (updateDepth_ == 0) lastSort_.reset();
  VTNode* node = FindChild(parent, key);
  if (!node) {
    node = &AddNode(parent, key);
  } else if (node->Row.Keep) {
    return nullptr;
  }
  RenewRow(*node, rowKind);
  return node;
}

void VTRowTree::RenewRow(VTNode& node, uint32_t rowKind) {
  VTRow& row = node.Row;
  // What the observer read of a row told of in an earlier batch, before it
  // is built again: the end of the batch tells whether it changed.
  if (!node.digested_ && node.published_ && node.publishedIn_ != batch_ && observer_) {
    node.reportedData_ = ModelDataDigest(row);
    node.digested_ = true;
  }
  row.Keep = true;
  row.RowKind = rowKind;
  row.Source = 0;
  row.TagMap = header_.TagMap();
  const std::vector<VTColumn>& cells = header_.CellTemplate();
  row.Cells.assign(cells.begin(), cells.end());
}

VTNode* VTRowTree::KeepRow(VTNode& parent, uint64_t key, uint32_t rowKind, uint64_t source) {
  if (source == 0) return nullptr;
  VTNode* node = FindChild(parent, key);
  if (!node) return MoveRow(parent, key, rowKind, source);
  VTRow& row = node->Row;
  if (row.Keep || !BuiltAsNow(row, rowKind, source)) return nullptr;
  row.Keep = true;
  node->keptIn_ = batch_;
  return node;
}

bool VTRowTree::BuiltAsNow(const VTRow& row, uint32_t rowKind, uint64_t source) const {
  // Cells laid out under another header set-up are not those of this one.
  return row.Source == source && row.RowKind == rowKind && row.TagMap == header_.TagMap();
}

VTNode* VTRowTree::MoveRow(VTNode& parent, uint64_t key, uint32_t rowKind, uint64_t source) {
  if (updateDepth_ == 0 || key == 0) return nullptr;
  if (!movable_) {
    if (++rowsMissed_ <= kRowsMissedBeforeMoving) return nullptr;
    MakeMovableRows();
  }
  VTNode* const* found = movable_->byKey.Find(key);
  if (!found) return nullptr;
  VTNode& from = **found;
  if (from.Moved() || from.Row.Keep || from.HasChildren() || !BuiltAsNow(from.Row, rowKind, source))
    return nullptr;
  // The rows of a switched grouping all move, each to a parent whose index
  // would miss it first and then grow by it: the map finds them instead.
  parent.LeaveMovedInOut(movableMade_);
  // The old node keeps what the observer reads of it but its cells, until
  // the rows the batch did not keep are deleted.
  VTNode& to = Attach(parent, std::unique_ptr<VTNode>(new VTNode(std::move(from.Row))), true);
  to.Row.Keep = true;
  from.movedTo_ = &to;
  return &to;
}

void VTRowTree::GatherMovableRows() {
  if (updateDepth_ > 0 && !movable_) MakeMovableRows();
}

void VTRowTree::MakeMovableRows() {
  movable_ = std::make_unique<TMovableRows>();
  ++movableMade_;
  // Gathered first, so that the map is made at its size at once, and the
  // slots of the keys a few on are fetched as each is stored.
  std::vector<std::pair<uint64_t, VTNode*>> rows;
  dalvo::TFlatIdMap<uint8_t>& otherKeys = movable_->otherKeys;
  ForEachBelow(*root_, [&](VTNode& node) {
    if (node.Moved() || node.Row.Key == 0) return;
    if (!node.HasChildren() && node.Row.Source != 0) {
      rows.emplace_back(node.Row.Key, &node);
    } else {
      otherKeys.TryEmplace(node.Row.Key, 1);
    }
  });
  dalvo::TFlatIdMap<VTNode*>& byKey = movable_->byKey;
  byKey.Reserve(rows.size());
  constexpr size_t kSlotAhead = 16;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i + kSlotAhead < rows.size()) byKey.Prefetch(rows[i + kSlotAhead].first);
    if (!byKey.TryEmplace(rows[i].first, rows[i].second).second)
      otherKeys.TryEmplace(rows[i].first, 1);
  }
}

void VTRowTree::FetchMovableSlot(uint64_t key) const {
  if (movable_) movable_->byKey.Prefetch(key);
}

void VTRowTree::FetchMovableRow(uint64_t key) const {
  if (!movable_) return;
  VTNode* const* found = movable_->byKey.Find(key);
  if (!found) return;
  // MoveRow reads the node's marks and moves its whole row.
  dalvo::PrefetchWhole(**found);
}

void VTRowTree::ForEachBelow(VTNode& node, const std::function<void(VTNode&)>& visit) {
  std::vector<VTNode*> parents{&node};
  while (!parents.empty()) {
    const auto& children = parents.back()->children_;
    parents.pop_back();
    for (size_t i = 0; i < children.size(); ++i) {
      // The rows lie all over the heap: fetched ahead, both ends of them.
      if (i + 8 < children.size()) {
        dalvo::Prefetch(children[i + 8].get());
        dalvo::Prefetch(&children[i + 8]->children_);
      }
      VTNode& child = *children[i];
      visit(child);
      if (child.HasChildren()) parents.push_back(&child);
    }
  }
}

void VTRowTree::ClearKeepMarks(VTNode& node) {
  node.Row.Keep = false;
  ForEachBelow(node, [](VTNode& each) { each.Row.Keep = false; });
}

void VTRowTree::DeleteUnmarkedRows(VTNode& node) {
  if (!node.IsRoot() && !node.Row.Keep) {
    DeleteRow(node);
    return;
  }
  DeleteUnmarkedChildren(node);
  FreeRemoved();
}

void VTRowTree::GatherUnmarkedRows(VTNode& parent) {
  const int told = parent.published_ ? parent.publishedChildren_ : 0;
  auto begin = parent.children_.begin();
  size_t runs = 0;
  for (int i = 0; i < told; ++i) {
    if (!parent.children_[size_t(i)]->Row.Keep &&
        (i == 0 || parent.children_[size_t(i) - 1]->Row.Keep))
      ++runs;
  }
  if (runs <= kMostRunsRemoved) return;
  if (observer_) observer_->BeginLayoutChange();
  std::stable_partition(begin, begin + told, [](const auto& child) { return child->Row.Keep; });
  parent.staleFrom_ = 0;
  if (observer_) observer_->EndLayoutChange();
}

void VTRowTree::DeleteUnmarkedChildren(VTNode& parent) {
  GatherUnmarkedRows(parent);
  // The rows lie all over the heap: those a walk reads next are fetched
  // ahead.
  const auto& children = parent.children_;
  const auto fetch = [&children](int i) {
    if (i >= 0 && size_t(i) < children.size()) dalvo::Prefetch(children[size_t(i)].get());
  };
  // Runs of unmarked children from the last to the first, so the positions
  // of the runs still to come stay as they are.
  int last = parent.ChildCount() - 1;
  while (last >= 0) {
    fetch(last - 8);
    if (parent.Child(last).Row.Keep) {
      --last;
      continue;
    }
    int first = last;
    while (first > 0 && !parent.Child(first - 1).Row.Keep) {
      fetch(first - 9);
      --first;
    }
    RemoveChildren(parent, first, last);
    last = first - 1;
  }
  parent.CountPositions();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    if (size_t(i) + 8 < children.size()) dalvo::Prefetch(&children[size_t(i) + 8]->children_);
    DeleteUnmarkedChildren(parent.Child(i));
  }
}

void VTRowTree::DeleteRow(VTNode& node) {
  if (node.IsRoot()) return;
  RemoveChildren(*node.parent_, node.Index(), node.Index());
  FreeRemoved();
}

void VTRowTree::Clear() {
  if (root_->HasChildren()) RemoveChildren(*root_, 0, root_->ChildCount() - 1);
  FreeRemoved();
}

void VTRowTree::RemoveChildren(VTNode& parent, int first, int last) {
  // The children told of come first; those added since follow them and go
  // without a notice.
  const int told = parent.published_ ? parent.publishedChildren_ : 0;
  if (last >= told) {
    const int firstUntold = std::max(first, told);
    RemoveRun(parent, firstUntold, last);
    last = firstUntold - 1;
  }
  if (first <= last) RemoveRun(parent, first, last);
}

void VTRowTree::RemoveRun(VTNode& parent, int first, int last) {
  movable_.reset();
  const bool told = parent.published_ && last < parent.publishedChildren_;
  if (observer_ && told) observer_->BeginRemoveRows(parent, first, last);
  auto begin = parent.children_.begin() + first;
  auto end = parent.children_.begin() + last + 1;
  // Most of them: the index is made again for the children that stay,
  // rather than unmade key by key.
  const bool most = 2 * size_t(last - first + 1) > parent.children_.size();
  if (most) parent.keyIndex_.reset();
  // Freed once the observer has finished with them and no pending parent
  // can point into them.
  for (auto it = begin; it != end; ++it) {
    if (end - it > 8) dalvo::Prefetch(&(*(it + 8))->removed_);
    if (!most) parent.UnindexChild(**it);
    (*it)->removed_ = true;
    removed_.push_back(std::move(*it));
  }
  parent.children_.erase(begin, end);
  if (most) parent.IndexChildren();
  // The siblings after the run move up: their positions are counted again
  // when next asked for, so deleting many runs of one parent walks its
  // children once rather than once per run.
  parent.staleFrom_ = std::min(parent.staleFrom_, first);
  if (told) parent.publishedChildren_ -= last - first + 1;
  if (observer_ && told) observer_->EndRemoveRows();
}

void VTRowTree::FreeRemoved() {
  if (removed_.empty()) return;
  // A parent that gained rows may have gone with a deleted row.
  std::erase_if(pendingParents_, [](const VTNode* parent) {
    for (const VTNode* node = parent; node != nullptr; node = node->parent_) {
      if (node->removed_) return true;
    }
    return false;
  });
  std::vector<std::unique_ptr<VTNode>> rows = std::move(removed_);
  removed_.clear();
  TRowReaper::Instance().Free(std::move(rows));
}

void VTRowTree::FreeRows(std::vector<std::unique_ptr<VTNode>>& rows) {
  // Every row, freed in the order of their addresses: a node lies beside
  // the cells built with it, and the rows of a sorted list lie all over the
  // heap, so freeing them in tree order reads the heap at random (a year of
  // rows took nearly twice as long to free). The texts, made elsewhere, are
  // still fetched ahead.
  for (size_t i = 0; i < rows.size(); ++i) {
    VTNode& node = *rows[i];
    for (auto& child : node.children_) rows.push_back(std::move(child));
    node.children_.clear();
  }
  OrderByAddress(rows);
  for (size_t i = 0; i < rows.size(); ++i) {
    FetchAhead(rows, i);
    rows[i].reset();
  }
}

void VTRowTree::FetchAhead(const std::vector<std::unique_ptr<VTNode>>& nodes, size_t i) {
  if (i + 4 < nodes.size()) dalvo::Prefetch(nodes[i + 4].get());
  if (i + 2 < nodes.size()) dalvo::Prefetch(nodes[i + 2]->Row.Cells.data());
  if (i + 1 < nodes.size()) {
    for (const VTColumn& cell : nodes[i + 1]->Row.Cells) dalvo::Prefetch(cell.Text.constData());
  }
}

void VTRowTree::Sort() {
  PublishPending();
  const int column = header_.SortColumn();
  const bool ascending = header_.SortAscending();
  // Siblings all kept as they stood were sorted by the last sort, which
  // sorted as this one does: their order stands.
  const TSortOrder order{column, ascending, DaysAscending};
  const bool sameOrder = lastSort_ == order;
  lastSort_ = order;
  sortedIn_ = batch_;
  const auto allKept = [this](const VTNode& parent) {
    return std::all_of(parent.children_.begin(), parent.children_.end(),
                       [this](const auto& child) { return child->keptIn_ == batch_; });
  };
  // Every level is sorted aside first, so the observer hears of one layout
  // change only when some order really changes.
  if (!sortScratch_) sortScratch_ = MakeSortScratch();
  std::vector<VTNode*> parents;
  std::vector<std::vector<VTNode*>> lists;
  const auto gather = [&](VTNode& parent) {
    if (parent.ChildCount() < 2 || (sameOrder && allKept(parent))) return;
    parents.push_back(&parent);
    std::vector<VTNode*>& siblings = lists.emplace_back();
    siblings.reserve(parent.children_.size());
    for (auto& child : parent.children_) siblings.push_back(child.get());
  };
  gather(*root_);
  ForEachBelow(*root_, gather);
  const std::vector<uint8_t> changed =
      SortSiblingLists(lists, column, ascending, DaysAscending, sortScratch_.get());
  if (std::find(changed.begin(), changed.end(), 1) == changed.end()) return;
  if (observer_) observer_->BeginLayoutChange();
  for (size_t k = 0; k < parents.size(); ++k) {
    if (!changed[k]) continue;
    // The same nodes in their new order: ownership passes from the old
    // slots to the new ones.
    VTNode* parent = parents[k];
    const std::vector<VTNode*>& sorted = lists[k];
    for (auto& child : parent->children_) (void)child.release();
    for (size_t i = 0; i < sorted.size(); ++i) {
      parent->children_[i].reset(sorted[i]);
      sorted[i]->index_ = static_cast<int>(i);
    }
  }
  if (observer_) observer_->EndLayoutChange();
}

void VTRowTree::UpdateStripes(VTNode& node, bool start) {
  bool stripe = start;
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    stripe = !stripe;
    child.Row.Stripe = stripe;
    UpdateStripes(child, stripe);
  }
}

void VTRowTree::RowChanged(const VTNode& node) {
  if (updateDepth_ > 0 || node.IsRoot() || !observer_) return;
  const VTNode& parent = *node.parent_;
  if (node.Index() < parent.publishedChildren_) {
    observer_->RowsChanged(parent, node.Index(), node.Index());
  }
}

void VTRowTree::Publish(VTNode& parent) {
  const int first = parent.publishedChildren_;
  const int last = parent.ChildCount() - 1;
  if (first > last) return;
  if (observer_) observer_->BeginInsertRows(parent, first, last);
  parent.publishedChildren_ = parent.ChildCount();
  // The rows lie all over the heap: those a few on are fetched.
  constexpr int kAhead = 8;
  for (int i = first; i <= last; ++i) {
    if (i + kAhead <= last) {
      const VTNode& ahead = parent.Child(i + kAhead);
      dalvo::PrefetchForWrite(&ahead.publishedChildren_);
      dalvo::PrefetchForWrite(&ahead.publishedIn_);
    }
    MarkSubtreePublished(parent.Child(i));
  }
  if (observer_) observer_->EndInsertRows();
}

void VTRowTree::PublishPending() {
  // A parent listed here is published: it was when its first pending child
  // came, and published nodes stay so until they are deleted, which happens
  // only after this list is emptied.
  std::vector<VTNode*> parents;
  parents.swap(pendingParents_);
  for (VTNode* parent : parents) Publish(*parent);
}

void VTRowTree::MarkSubtreePublished(VTNode& node) const {
  if (!node.HasChildren()) {
    node.published_ = true;
    node.publishedIn_ = batch_;
    node.publishedChildren_ = 0;
    return;
  }
  ForEachInSubtree(node, [this](VTNode& each) {
    each.published_ = true;
    each.publishedIn_ = batch_;
    each.publishedChildren_ = each.ChildCount();
  });
}

void VTRowTree::ReportChangedRows() {
  if (!observer_) return;
  // The rows told of before this batch whose data differs now (or is not
  // known), in runs of neighbours. Rows this batch inserted, and the rows
  // below them, are read afresh anyway.
  struct TRun {
    const VTNode* parent;
    int first;
    int last;
  };
  std::vector<TRun> runs;
  size_t changedRows = 0;
  std::vector<VTNode*> parents{root_.get()};
  while (!parents.empty()) {
    VTNode& parent = *parents.back();
    parents.pop_back();
    const int count = parent.publishedChildren_;
    const auto& children = parent.children_;
    // Rows this batch inserted, and rows kept as they stood with the digest
    // of the data the observer read, are not digested.
    const auto toDigest = [this](const VTNode& node) {
      return node.publishedIn_ != batch_ && !(node.keptIn_ == batch_ && node.digested_);
    };
    for (int i = 0; i < count; ++i) {
      // The rows ahead are fetched while this one is read: the marks of
      // each, and the cells and texts of those digested.
      if (i + 8 < count) {
        dalvo::Prefetch(&children[size_t(i) + 8]->publishedIn_);
        dalvo::Prefetch(&children[size_t(i) + 8]->keptIn_);
      }
      if (i + 2 < count && toDigest(*children[size_t(i) + 2])) FetchAhead(children, size_t(i));
      VTNode& child = *children[size_t(i)];
      if (child.publishedIn_ == batch_) continue;
      if (child.HasChildren()) parents.push_back(&child);
      if (!toDigest(child)) continue;
      const uint64_t digest = ModelDataDigest(child.Row);
      const bool changed = !child.digested_ || digest != child.reportedData_;
      child.reportedData_ = digest;
      child.digested_ = true;
      if (!changed) continue;
      ++changedRows;
      if (!runs.empty() && runs.back().parent == &parent && runs.back().last == i - 1) {
        runs.back().last = i;
      } else if (changedRows <= kMostRowsChanged) {
        runs.push_back({&parent, i, i});
      }
    }
  }
  if (changedRows > kMostRowsChanged) {
    observer_->BeginLayoutChange();
    observer_->EndLayoutChange();
    return;
  }
  for (const TRun& run : runs) observer_->RowsChanged(*run.parent, run.first, run.last);
}

VTNode* FindChildRowByText(VTNode* node, const QString& text) {
  if (!node) return nullptr;
  for (int i = 0; i < node->ChildCount(); ++i) {
    VTNode& child = node->Child(i);
    if (child.Row.Keep && child.Row.GroupText == text) return &child;
  }
  return nullptr;
}

void CollectRowKeys(const VTNode* node, std::vector<uint64_t>& keys) {
  if (!node) return;
  ForEachInSubtree(const_cast<VTNode&>(*node), [&](VTNode& each) {
    if (!each.IsRoot()) keys.push_back(each.Row.Key);
  });
}

void CollectSelectedNodes(VTNode* node, const std::function<bool(const VTNode&)>& isSelected,
                          std::vector<VTNode*>& nodes) {
  if (!node) return;
  ForEachInSubtree(*node, [&](VTNode& each) {
    if (!each.IsRoot() && isSelected(each)) nodes.push_back(&each);
  });
}

}  // namespace VTUtils
