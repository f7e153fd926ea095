/*
 * Builds and keeps the rows of one directory tree from the items TDirectoryItems loads. Fill
 * refreshes the row tree in place, filters it by the search text, orders each level and numbers
 * the rows; the frame's button, drag and drop queries then read the result. Each row's record
 * lives in data_, keyed by the node's address, so a record must be erased before its node is
 * deleted. Positions and expanded states stay in the records until StoreOrder writes them through
 * StoreTreeOrder, and while a search is active neither renumbering nor storing changes positions.
 */
#include "ui/directories/category_tree.h"

#include <QLocale>
#include <algorithm>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "services/settings_column.h"
#include "ui/directories/tree_order.h"

using VTUtils::VTNode;

namespace {

// Visits every node below top in pre-order, a parent before its children and siblings left to
// right, leaving out the root itself. Children are pushed last to first so the first child is
// popped first.
template <class Visit>
void ForEachNode(VTNode& top, const Visit& visit) {
  std::vector<VTNode*> stack{&top};
  while (!stack.empty()) {
    VTNode* node = stack.back();
    stack.pop_back();
    if (!node->IsRoot()) visit(*node);
    for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
  }
}

}  // namespace

TCategoryTree::TCategoryTree(dalvo::TDalvoDB& db) : db_(db) {
  SetupHeader(GetLocalizedText(401, QStringLiteral("Name")),
              GetLocalizedText(405, QStringLiteral("Comment")), 0);
}

void TCategoryTree::SetupHeader(const QString& nameCaption, const QString& commentCaption,
                                int32_t firstColumnWidth) {
  std::vector<Settings::TColumn> columns(2);
  columns[0].Column = kNameTag;
  columns[0].Order = 0;
  columns[0].Visible = true;
  // The name column is never narrower than 150: a given width of 90 still shows as 150, with
  // WidthStored recording that a width was given, while 0 or less gives 150 with WidthStored
  // false.
  columns[0].Width = std::max(firstColumnWidth, 150);
  columns[0].WidthStored = firstColumnWidth > 0;
  columns[0].Caption = nameCaption;
  columns[1].Column = kCommentTag;
  columns[1].Order = 1;
  columns[1].Visible = true;
  columns[1].Width = 110;
  columns[1].Caption = commentCaption;
  rows_.SetupHeader(columns, kNameTag);
}

// Drops every row and record; nothing is read from the database until the next Fill.
void TCategoryTree::Reset(uint64_t rootId, bool noneRow, const QString& noneText) {
  rows_.Clear();
  data_.clear();
  rootId_ = rootId;
  noneRow_ = noneRow;
  noneText_ = noneText;
}

void TCategoryTree::Fill(const QString& searchText) {
  // The search text is upper-cased once with the current locale, and FillChildren upper-cases each
  // name and comment the same way, so matching ignores case.
  search_ = QLocale().toUpper(searchText);
  // Reads every item in one pass; FillChildren then asks it for the children of each row instead
  // of asking the database.
  items_.Load(db_);
  VTNode& root = rows_.Root();
  rows_.BeginUpdate();
  rows_.ClearKeepMarks(root);
  if (noneRow_) {
    // The none row has id 0 and a default record, so its item flag is false; the ordering below
    // puts it first.
    VTNode& none = rows_.FindOrAddRow(root, 0, VTUtils::rkEntry);
    TCategoryNodeData& data = data_[&none];
    data = TCategoryNodeData{};
    data.name = noneText_;
    VTUtils::SetTextCell(none.Row, kNameTag, noneText_);
  }
  FillChildren(root, rootId_, 0);
  // A row whose own text failed the search is kept again when any row below it matches.
  KeepMatching(root);
  // Records are erased while their nodes still exist, because data_ is keyed by node address and
  // DeleteUnmarkedRows removes the nodes.
  ForgetUnkept(root);
  rows_.DeleteUnmarkedRows(root);
  // The "none" row first, then by position as unsigned numbers; rows of
  // equal position keep their order, and rows new to the tree were added
  // after the others in the database's order.
  OrderLevels([](const TCategoryNodeData& a, const TCategoryNodeData& b) {
    // When exactly one of the two is an item, a comes first only if it is the non-item, that is,
    // the none row.
    if (a.item != b.item) return !a.item;
    return a.position < b.position;
  });
  // Counting starts at 1 with stripe true, so the first top-level row gets stripe false.
  uint32_t counter = 1;
  RenumberChildren(root, counter, true);
  rows_.EndUpdate();
}

// Adds or refreshes a row for each child of parentId in the order Children gives, then recurses
// into it, so the tree is filled depth first.
void TCategoryTree::FillChildren(VTNode& parent, uint64_t parentId, int depth) {
  // TDirectoryItems keeps chains shorter than this; the bound only guards
  // the recursion.
  if (depth > TDirectoryItems::kMaxDirectoryDepth) return;
  const QLocale locale;
  for (const dalvo::TCategory* item : items_.Children(parentId)) {
    const uint64_t id = item->header.id;
    VTNode& node = rows_.FindOrAddRow(parent, id, VTUtils::rkEntry);
    // operator[] creates a default record for a node seen for the first time, whose item flag is
    // false; the next line relies on that to tell a new row from one already shown.
    TCategoryNodeData& data = data_[&node];
    // A row shown before keeps the state it has in this tree, which the
    // person or the frame may have changed without storing it.
    if (!data.item) data.expanded = item->expanded != 0;
    data.id = id;
    // The shown parent can differ from the stored parent link when TDirectoryItems rehung the item
    // at a root.
    data.parentId = items_.ShownParent(id);
    data.item = true;
    data.position = static_cast<uint32_t>(item->position);
    data.icon = static_cast<int32_t>(item->iconIndex);
    data.name = QString::fromStdU16String(item->name);
    data.comment = QString::fromStdU16String(item->comment);
    VTUtils::SetTextCell(node.Row, kNameTag, data.name);
    VTUtils::SetTextCell(node.Row, kCommentTag, data.comment);
    if (!search_.isEmpty() && !locale.toUpper(data.name).contains(search_) &&
        !locale.toUpper(data.comment).contains(search_)) {
      // Only the row's own text clears Keep here; KeepMatching later sets it again on the
      // ancestors of matching rows.
      node.Row.Keep = false;
    }
    FillChildren(node, id, depth + 1);
  }
}

// A row that does not match stays while a row below it does.
bool TCategoryTree::KeepMatching(VTNode& node) {
  bool below = false;
  // The call comes before || so every child's subtree is updated even after one child has matched.
  for (int i = 0; i < node.ChildCount(); ++i) below = KeepMatching(node.Child(i)) || below;
  // The root's own Keep mark is never changed.
  if (below && !node.IsRoot()) node.Row.Keep = true;
  return node.Row.Keep;
}

// Descends only into kept rows; an unkept child goes with its whole subtree, so the records of the
// child and of every node below it are erased.
void TCategoryTree::ForgetUnkept(VTNode& node) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    if (child.Row.Keep) {
      ForgetUnkept(child);
    } else {
      ForEachNode(child, [this](VTNode& gone) { data_.erase(&gone); });
      data_.erase(&child);
    }
  }
}

template <class Before>
void TCategoryTree::OrderLevels(const Before& before) {
  std::vector<std::pair<const TCategoryNodeData*, VTNode*>> order;
  auto rank = [&](VTNode& parent) {
    order.clear();
    for (int i = 0; i < parent.ChildCount(); ++i) {
      VTNode& child = parent.Child(i);
      order.emplace_back(Data(child), &child);
    }
    // Stable, so rows the comparison ranks equal keep their current order, which for new rows is
    // the order Fill added them.
    std::stable_sort(order.begin(), order.end(),
                     [&](const auto& a, const auto& b) { return before(*a.first, *b.first); });
    for (size_t i = 0; i < order.size(); ++i) {
      VTUtils::SetIntCell(order[i].second->Row, kNameTag, static_cast<int32_t>(i));
    }
  };
  // ForEachNode leaves out the root, so the top-level rows are ranked by this call.
  rank(rows_.Root());
  ForEachNode(rows_.Root(), rank);
  rows_.Sort();
}

void TCategoryTree::Renumber() {
  rows_.BeginUpdate();
  uint32_t counter = 1;
  RenumberChildren(rows_.Root(), counter, true);
  rows_.EndUpdate();
}

// Numbers children before their parent. Example: root children A, which has child A1, and B. A
// gets stripe false and A1, one level down, stripe true; A1 is numbered 1, A 2, and B, with stripe
// true again, 3.
void TCategoryTree::RenumberChildren(VTNode& node, uint32_t& counter, bool stripe) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    stripe = !stripe;
    RenumberChildren(child, counter, stripe);
    TCategoryNodeData* data = Data(child);
    if (!data) continue;
    data->stripe = stripe;
    child.Row.Stripe = stripe;
    // While searching, the counter still advances but positions stay as loaded from the database.
    if (!Searching()) data->position = counter;
    ++counter;
  }
}

const TCategoryNodeData* TCategoryTree::Data(const VTNode& node) const {
  auto found = data_.find(&node);
  return found == data_.end() ? nullptr : &found->second;
}

TCategoryNodeData* TCategoryTree::Data(const VTNode& node) {
  auto found = data_.find(&node);
  return found == data_.end() ? nullptr : &found->second;
}

bool TCategoryTree::IsItem(const VTNode* node) const {
  if (!node) return false;
  const TCategoryNodeData* data = Data(*node);
  return data && data->item;
}

// Searches depth first, pre-order, and returns the first match; id 0 finds the none row.
VTNode* TCategoryTree::FindNode(uint64_t id) {
  std::vector<VTNode*> stack{&rows_.Root()};
  while (!stack.empty()) {
    VTNode* node = stack.back();
    stack.pop_back();
    if (!node->IsRoot()) {
      const TCategoryNodeData* data = Data(*node);
      if (data && data->id == id) return node;
    }
    for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
  }
  return nullptr;
}

// Only item rows are stored; the none row has no entry of its own.
void TCategoryTree::StoreOrder() {
  if (Searching()) return;
  ForEachNode(rows_.Root(), [this](VTNode& node) {
    const TCategoryNodeData* data = Data(node);
    if (data && data->item) StoreTreeOrder(db_, data->id, data->position, data->expanded);
  });
}

void TCategoryTree::SetExpanded(const VTNode& node, bool expanded) {
  // Records of the none row and of unknown nodes are left alone.
  if (TCategoryNodeData* data = Data(node); data && data->item) data->expanded = expanded;
}

void TCategoryTree::SortByName() {
  rows_.BeginUpdate();
  OrderLevels([](const TCategoryNodeData& a, const TCategoryNodeData& b) {
    if (a.item != b.item) return !a.item;
    // QString's operator< compares code units, so "a" sorts after "Z".
    return a.name < b.name;  // UTF-16 code units
  });
  uint32_t counter = 1;
  RenumberChildren(rows_.Root(), counter, true);
  rows_.EndUpdate();
  // The order is stored at once, since sorting by name replaces the user's positions.
  StoreOrder();
}

// Only the two records' positions are exchanged; the rows stay where they are until the next Fill
// orders them by the swapped numbers. Example: siblings numbered 3 and 7 trade numbers, so the row
// that had 7 comes first. Fails without a parent, for a non-item, past either end, or when the
// neighbour is the none row.
bool TCategoryTree::SwapWithSibling(const VTNode& node, int offset) {
  const VTNode* parent = node.Parent();
  const int index = node.Index() + offset;
  if (!parent || !IsItem(&node) || index < 0 || index >= parent->ChildCount()) return false;
  const VTNode& sibling = parent->Child(index);
  if (!IsItem(&sibling)) return false;
  std::swap(Data(node)->position, Data(sibling)->position);
  StoreOrder();
  return true;
}

TCategoryTree::TButtons TCategoryTree::ButtonStates(const VTNode* focused,
                                                    size_t selectedCount) const {
  TButtons buttons;
  // OK is enabled for any focused row, the none row included; the other buttons need an item row.
  buttons.ok = focused != nullptr;
  if (!IsItem(focused)) return buttons;
  const bool single = selectedCount == 1;
  buttons.addChild = single;
  buttons.edit = single;
  buttons.remove = selectedCount >= 1;
  const VTNode* parent = focused->Parent();
  const int index = focused->Index();
  // Up and down also need the neighbour to be an item, so the first item after the none row cannot
  // move up.
  buttons.up = single && parent && index > 0 && IsItem(&parent->Child(index - 1));
  buttons.down =
      single && parent && index + 1 < parent->ChildCount() && IsItem(&parent->Child(index + 1));
  return buttons;
}

// Walks from the target up through its ancestors; example: dropping item A onto A's grandchild is
// refused because A is met on the way up.
bool TCategoryTree::CanDrop(const VTNode* target, const std::vector<VTNode*>& dragged) const {
  if (!target) return true;
  if (!IsItem(target)) return false;
  for (const VTNode* above = target; above && !above->IsRoot(); above = above->Parent()) {
    if (std::find(dragged.begin(), dragged.end(), above) != dragged.end()) return false;
  }
  return true;
}

uint64_t TCategoryTree::DropParent(const VTNode* target) const {
  // A null target or the none row gives the directory's root.
  if (!IsItem(target)) return rootId_;
  return Data(*target)->id;
}

std::vector<uint64_t> TCategoryTree::ItemIds(const std::vector<VTNode*>& nodes) const {
  std::vector<uint64_t> ids;
  for (const VTNode* node : nodes) {
    if (IsItem(node)) ids.push_back(Data(*node)->id);
  }
  return ids;
}
