#pragma once

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/common/row_tree.h"
#include "ui/directories/directory_items.h"

namespace dalvo {
class TDalvoDB;
}

// What a row of a directory tree shows and keeps of its item.
struct TCategoryNodeData {
  uint64_t id = 0;        // 0 for the "none" row
  uint64_t parentId = 0;  // the parent the item is shown below; 0 for the "none" row
  bool item = false;      // a directory item; false for the "none" row
  bool expanded = false;  // the stored state as loaded, then as the user set it
  bool stripe = false;    // picks the darker or lighter band
  uint32_t position = 0;  // the stored position as loaded, then the row's number
  int32_t icon = 0;
  QString name;
  QString comment;
};

// The rows of one directory (categories, tags, family members, payees,
// projects, or the categories of loans, budgets and events) as a tree, and
// the orders and numbers the directory tree frame keeps: the plain logic
// behind TFrameCategories, which tests reach without a screen.
//
// The rows live in a VTUtils::VTRowTree (column tag 0 the name, 1 the
// comment) refreshed in place, so the view keeps selection, focus and
// expansion. Siblings stand by the user's stored position (unsigned), equal
// positions keeping their order, rows new to the tree after the others; each
// refresh then numbers every row (children before their parent) and stores
// the numbers and expanded states for the logged-in user, outside the undo
// history. While a search filters the tree nothing is numbered or stored,
// so searching never reorders the user's directory.
class TCategoryTree {
 public:
  static constexpr int32_t kNameTag = 0;
  static constexpr int32_t kCommentTag = 1;

  explicit TCategoryTree(dalvo::TDalvoDB& db);
  TCategoryTree(const TCategoryTree&) = delete;
  TCategoryTree& operator=(const TCategoryTree&) = delete;

  VTUtils::VTRowTree& Rows() { return rows_; }
  const VTUtils::VTRowTree& Rows() const { return rows_; }
  // Sets the header's two columns: the first one's width as the person left
  // it, or none (0 or less) to fit both to their rows.
  void SetupHeader(const QString& nameCaption, const QString& commentCaption,
                   int32_t firstColumnWidth);

  // Empties the tree for a directory; with noneRow a first row stands for no
  // item at all, captioned noneText.
  void Reset(uint64_t rootId, bool noneRow, const QString& noneText);
  uint64_t RootId() const { return rootId_; }
  bool HasNoneRow() const { return noneRow_; }

  // The refresh in place: rows found again keep their nodes, new items get
  // rows, rows of items gone are deleted. A search text keeps the items
  // whose name or comment holds it (in any case) and the items above them.
  void Fill(const QString& searchText);
  bool Searching() const { return !search_.isEmpty(); }

  // The record of a row, or null for the root and unknown nodes.
  const TCategoryNodeData* Data(const VTUtils::VTNode& node) const;
  TCategoryNodeData* Data(const VTUtils::VTNode& node);
  // The row of an item (0: the "none" row), depth first; null when absent.
  VTUtils::VTNode* FindNode(uint64_t id);
  // Whether the row stands for a directory item (not the root, not "none").
  bool IsItem(const VTUtils::VTNode* node) const;

  // Numbers every row in the order shown and sets the bands: siblings
  // alternate, the first child of a row taking the other band than its
  // parent. The numbers stay in the rows (unless a search is active); only
  // StoreOrder writes them, so a tree that is only looked at stores nothing.
  void Renumber();
  // Stores the position and expanded state of every item row for the
  // logged-in user, outside the undo history; an order that already holds
  // them is left alone. Nothing while a search shows part of the tree.
  void StoreOrder();
  // Keeps a row's opened or closed state in the tree; the caller stores it
  // with StoreOrder when the person did it.
  void SetExpanded(const VTUtils::VTNode& node, bool expanded);
  // Orders every level by name (code units, case-sensitive; "none" first),
  // numbers the rows anew and stores the order.
  void SortByName();
  // Swaps the positions of a row and its neighbour (offset -1 the previous
  // sibling, +1 the next) and stores the order; false when there is none.
  // Fill shows it.
  bool SwapWithSibling(const VTUtils::VTNode& node, int offset);

  // The enabled states of the frame's buttons.
  struct TButtons {
    bool ok = false;
    bool addChild = false;
    bool edit = false;
    bool remove = false;
    bool up = false;
    bool down = false;
  };
  TButtons ButtonStates(const VTUtils::VTNode* focused, size_t selectedCount) const;

  // Drag and drop: a drag starts on item rows; a drop is refused on the
  // "none" row and on a row that is dragged or lies below a dragged one; a
  // drop below the rows (no target) is accepted.
  bool CanDrag(const VTUtils::VTNode* node) const { return IsItem(node); }
  bool CanDrop(const VTUtils::VTNode* target, const std::vector<VTUtils::VTNode*>& dragged) const;
  // The parent a drop gives the dragged items: the target's item, or the
  // directory's root without a target.
  uint64_t DropParent(const VTUtils::VTNode* target) const;
  // The item ids among rows, in the order given ("none" left out).
  std::vector<uint64_t> ItemIds(const std::vector<VTUtils::VTNode*>& nodes) const;

 private:
  void FillChildren(VTUtils::VTNode& parent, uint64_t parentId, int depth);
  bool KeepMatching(VTUtils::VTNode& node);
  void ForgetUnkept(VTUtils::VTNode& node);
  // Orders the children of every level as `before` says (stable), through
  // the ranks the row tree sorts by.
  template <class Before>
  void OrderLevels(const Before& before);
  void RenumberChildren(VTUtils::VTNode& node, uint32_t& counter, bool stripe);

  dalvo::TDalvoDB& db_;
  VTUtils::VTRowTree rows_;
  TDirectoryItems items_;
  std::unordered_map<const VTUtils::VTNode*, TCategoryNodeData> data_;
  uint64_t rootId_ = 0;
  bool noneRow_ = false;
  QString noneText_;
  QString search_;  // upper case
};
