#pragma once

#include <QPersistentModelIndex>
#include <QTreeView>
#include <cstdint>
#include <functional>
#include <vector>

#include "services/format_settings.h"
#include "services/settings_column.h"
#include "ui/common/row_tree.h"

class QPrinter;

namespace Settings {
class CSettingsStorage;
}

namespace VTUtils {

class TColumnFitter;
class TRowDelegate;
class TRowTreeModel;

// The list view every page embeds: a QTreeView over a TRowTreeModel of the
// page's row tree, painted by a TRowDelegate.
//
// - The header follows the tree's header (SetupHeader from the stored column
//   settings): hidden columns hidden, widths, per-column minimum widths, the
//   sort indicator; widths the user drags are kept in the tree's header and
//   written back with StoreColumnWidths. Columns without a stored or dragged
//   width fit their captions and rows, and the name column takes the spare
//   room (TColumnFitter).
// - A click on a column header sorts by it (again: the other direction);
//   SortChanged tells the page, which stores the choice.
// - Refreshes of the tree (VTRowTree::Refresh) keep expansion, selection,
//   focus and, when the list is scrolled, the top row in place.
// - Typing finds a row (FindTypedRow): every row is searched, also below
//   collapsed rows, and the row found is shown, focused and selected. The
//   typed text is kept while the person types, without a time-out; a
//   character that finds nothing is not kept, and typing the same letter
//   again moves on to the next row it begins. Backspace takes the last
//   character back; Escape, moving the focus another way or leaving the
//   list forgets the text.
// - ExpandAll and CollapseAll act on the focused part of the tree.
// - A screen reader finds the rows and the visible columns as shown, each
//   cell's spoken text, and the ticks the owner gives the model, which it
//   may set (TItemViewAccessible).
//
// The tree must outlive the view.
class TRowTreeView : public QTreeView {
  Q_OBJECT

 public:
  explicit TRowTreeView(VTRowTree& tree, QWidget* parent = nullptr);
  ~TRowTreeView() override;

  VTRowTree& Tree() const { return tree_; }
  TRowTreeModel& RowModel() const { return *model_; }
  TRowDelegate& RowDelegate() const { return *delegate_; }

  // Builds the header from the column settings (VTRowTree::SetupHeader).
  void SetupHeader(const std::vector<Settings::TColumn>& columns, uint32_t sortColumnNumber);
  // Writes the widths of the visible columns to the settings section.
  void StoreColumnWidths(Settings::CSettingsStorage& settings, const QString& section) const;
  // The column, by its tag, that takes the room the others leave when it
  // has no width of its own; the column tagged 0 unless set.
  void SetStretchColumn(int32_t tag);
  // How wide a cell of a row painted by the view's own delegate must be
  // (node, header column index), so such columns fit their rows too.
  void SetCellWidth(std::function<int(const VTNode& node, int column)> width);
  // Fits the columns to their rows now rather than after the next events.
  void FitColumns();
  // The list font size in points (the settings' list font size).
  void SetListFontSize(int points);
  // Gives the rows heights of their own (a node's height in pixels; 0 or
  // less: the font's height); null makes every row the font's height again.
  void SetRowHeights(std::function<int(const VTNode* node)> heightOf);

  QModelIndex IndexOf(const VTNode* node, int column = 0) const;
  bool IsExpanded(const VTNode& node) const;
  bool IsSelected(const VTNode& node) const;
  // The focused (current) row, or null.
  VTNode* FocusedNode() const;
  void SetFocusedNode(const VTNode* node);
  // The selected rows, depth first in tree order.
  std::vector<VTNode*> SelectedNodes() const;

  // Expands the focused row's subtree, or every top-level subtree when the
  // focused row has no children, or the whole tree when none is focused.
  void ExpandAll();
  // Collapses the focused row's subtree (the whole tree when the focused row
  // has no children or none is focused); an expanded focused row stays
  // expanded, showing its children collapsed.
  void CollapseAll();

  // Prints the rows the view shows on the printer (PrintList), with the
  // printer's document name as the title when withTitle.
  void Print(QPrinter& printer, bool withTitle, const Settings::TFormatSettings& formats);

  void keyboardSearch(const QString& search) override;
  // The text typed to find a row so far.
  const QString& TypedText() const { return typed_; }
  // Shows a row: expands the rows above it, focuses and selects it alone.
  void RevealRow(VTNode* node);
  // The column fitter resized these header sections with the header's
  // signals held: keeps their widths as shown ones and lays the view out.
  void ColumnsFitted(const std::vector<int>& sections);

  // Counts the times the rows the view shows may have changed (laid out
  // again, rows opened or closed), so that what walks them as shown (the
  // accessibility interface) counts them again.
  uint64_t ShownRowsChanges() const { return shownRowsChanges_; }
  void doItemsLayout() override;

  // While one stands, the view's scroll bars and header are laid out, and
  // the columns fitted after a refresh, once, when the last one goes, for
  // what the changes in between left rather than for each state in between:
  // a fill that opens its group rows one by one hid and showed the scroll
  // bars as the rows came, fitted the columns to the closed rows first, and
  // each time the whole view was laid out and painted again. Nothing may
  // paint meanwhile.
  class TLayoutHold {
   public:
    explicit TLayoutHold(TRowTreeView& view);
    ~TLayoutHold();
    TLayoutHold(const TLayoutHold&) = delete;
    TLayoutHold& operator=(const TLayoutHold&) = delete;

   private:
    TRowTreeView& view_;
  };

 signals:
  // The user chose the sort column (its tag) or direction.
  void SortChanged(int32_t columnTag, bool ascending);

 protected:
  // The text a row is found by when typed; the first cell's by default.
  virtual QString SearchTextOf(const VTNode& node) const;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void updateGeometries() override;

 private:
  void ApplyHeader();
  void SectionResized(int section, int oldSize, int newSize);
  void RememberTopRow();
  // After a refresh: the top row shown again, the rows painted and the
  // columns fitted, unless the refresh kept the rows as painted.
  void RowsRefreshed();
  void RestoreTopRow();
  void CollapseSubtree(const VTNode& node);

  VTRowTree& tree_;
  TRowTreeModel* model_;
  TRowDelegate* delegate_;
  TColumnFitter* fitter_;
  bool applyingHeader_ = false;
  QPersistentModelIndex topRow_;
  QString typed_;
  bool revealing_ = false;
  // Layout holds standing (TLayoutHold), and whether the view was to be
  // laid out meanwhile.
  int layoutHolds_ = 0;
  bool layoutHeld_ = false;
  // A refresh under a layout hold left the columns to be fitted.
  bool fitHeld_ = false;
  uint64_t shownRowsChanges_ = 0;
};

}  // namespace VTUtils
