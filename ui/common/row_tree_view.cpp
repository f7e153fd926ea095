/*
 * Joins a QTreeView to a TRowTreeModel over the tree, a TRowDelegate that paints its rows and a
 * TColumnFitter that sizes its columns. The model's signals drive the view: HeaderSetUp applies
 * the tree header's hidden columns, widths and sort indicator, while RefreshBegun and RefreshEnded
 * bracket a refresh so the top row is remembered, restored, painted and fitted. Section resizes
 * flow back into the tree's header, either as the person's widths or as widths only shown. Typed
 * text lives in typed_ and is searched with FindTypedRow. TLayoutHold counts nested holds, and the
 * last one to end runs the layout and fit they deferred.
 */
#include "ui/common/row_tree_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>

#include "services/process_services.h"
#include "ui/common/caption_header.h"
#include "ui/common/column_fitter.h"
#include "ui/common/item_view_accessible.h"
#include "ui/common/list_header.h"
#include "ui/common/list_printer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_compare.h"
#include "ui/common/row_delegate.h"
#include "ui/common/row_tree_model.h"
#include "ui/common/scroll_bar_style.h"

namespace VTUtils {

// The model is set before ApplyHeader, which walks its columns. Sorting is enabled only after the
// header carries the tree's sort column, so the view's first sort uses it. The sort-indicator
// handler is connected last.
TRowTreeView::TRowTreeView(VTRowTree& tree, QWidget* parent)
    : QTreeView(parent),
      tree_(tree),
      model_(new TRowTreeModel(tree, this)),
      delegate_(new TRowDelegate(this)),
      fitter_(new TColumnFitter(*this)) {
  AnswerTicks(this);
  setHeader(new TCaptionHeader(this));
  setModel(model_);
  setItemDelegate(delegate_);
  setUniformRowHeights(true);
  verticalScrollBar()->setStyle(&TScrollBarStyle::Instance());
  horizontalScrollBar()->setStyle(&TScrollBarStyle::Instance());
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAllColumnsShowFocus(true);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setMinimumSectionSize(1);
  // Without settings the list keeps the font it inherits.
  if (HasSettings()) SetListFontSize(GetSettings().FontSize);

  connect(model_, &TRowTreeModel::HeaderSetUp, this, &TRowTreeView::ApplyHeader);
  connect(model_, &TRowTreeModel::RefreshBegun, this, &TRowTreeView::RememberTopRow);
  connect(model_, &TRowTreeModel::RefreshEnded, this, &TRowTreeView::RowsRefreshed);
  // Opening a row can show wider cells, so the fit runs again. Both opening and closing change the
  // rows shown.
  connect(this, &QTreeView::expanded, fitter_, &TColumnFitter::Schedule);
  connect(this, &QTreeView::expanded, this, [this] { ++shownRowsChanges_; });
  connect(this, &QTreeView::collapsed, this, [this] { ++shownRowsChanges_; });
  connect(header(), &QHeaderView::sectionResized, this, &TRowTreeView::SectionResized);
  ApplyHeader();
  setSortingEnabled(true);
  // A focus the search did not move forgets the typed text.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // RevealRow sets revealing_ around its own focus move, so a find keeps its text and any other
    // focus move drops it.
    if (!revealing_) typed_.clear();
  });
  connect(header(), &QHeaderView::sortIndicatorChanged, this,
          [this](int section, Qt::SortOrder order) {
            // Indicator changes made by ApplyHeader are not the user's choice and must not reach
            // SortChanged.
            if (applyingHeader_) return;
            const auto& columns = tree_.Header().Columns();
            // The section is -1 when no indicator is shown, and past the columns for the empty
            // placeholder column.
            if (section >= 0 && size_t(section) < columns.size()) {
              emit SortChanged(columns[size_t(section)].Tag, order == Qt::AscendingOrder);
            }
          });
}

TRowTreeView::~TRowTreeView() = default;

void TRowTreeView::SetRowHeights(std::function<int(const VTNode* node)> heightOf) {
  // Uniform heights let Qt measure one row for all, which is only right when no row has a height
  // of its own. The delayed layout measures the rows again.
  setUniformRowHeights(!heightOf);
  delegate_->SetRowHeightOf(std::move(heightOf));
  scheduleDelayedItemsLayout();
}

void TRowTreeView::SetupHeader(const std::vector<Settings::TColumn>& columns,
                               uint32_t sortColumnNumber) {
  tree_.SetupHeader(columns, sortColumnNumber);
}

void TRowTreeView::ApplyHeader() {
  // Set during the loop so that SectionResized keeps these widths as shown rather than chosen.
  applyingHeader_ = true;
  const VTHeader& header = tree_.Header();
  // The model holds the visible columns alone (a list without any keeps one
  // empty column, hidden).
  for (int i = 0; i < model_->columnCount(); ++i) {
    // The model has at least one column even with no visible header column. That placeholder stays
    // hidden. Model column i is read as header column i.
    if (i >= header.VisibleCount()) {
      setColumnHidden(i, true);
      continue;
    }
    const VTHeaderColumn& column = header.Columns()[size_t(i)];
    setColumnHidden(i, false);
    // A stored width below the column's minimum is raised to it.
    this->header()->resizeSection(i, std::max(column.Width, column.MinWidth));
  }
  this->header()->setSortIndicator(
      header.SortColumn(), header.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  applyingHeader_ = false;
  // Columns without a width of their own are fitted after the header changes.
  fitter_->Schedule();
}

void TRowTreeView::SetStretchColumn(int32_t tag) { fitter_->SetStretchTag(tag); }

void TRowTreeView::SetCellWidth(std::function<int(const VTNode& node, int column)> width) {
  fitter_->SetCellWidth(std::move(width));
  fitter_->Schedule();
}

void TRowTreeView::FitColumns() { fitter_->Fit(); }

void TRowTreeView::SectionResized(int section, int oldSize, int newSize) {
  (void)oldSize;
  const VTHeader& header = tree_.Header();
  // The placeholder column has no header column and keeps nothing.
  if (section < 0 || section >= header.Count()) return;
  const VTHeaderColumn& column = header.Columns()[size_t(section)];
  if (!column.Visible) return;
  if (newSize < column.MinWidth) {
    // Resizing back to the minimum calls this again with MinWidth, which is then stored.
    this->header()->resizeSection(section, column.MinWidth);
    return;
  }
  // Only a width the person gives a column is theirs to keep.
  if (applyingHeader_ || fitter_->Resizing()) {
    tree_.SetShownColumnWidth(section, newSize);
  } else {
    tree_.SetColumnWidth(section, newSize);
  }
}

TRowTreeView::TLayoutHold::TLayoutHold(TRowTreeView& view) : view_(view) { ++view_.layoutHolds_; }

TRowTreeView::TLayoutHold::~TLayoutHold() {
  // Holds nest, so only the outermost one's end runs the deferred layout and fit, each at most
  // once.
  if (--view_.layoutHolds_ > 0) return;
  if (view_.layoutHeld_) {
    view_.layoutHeld_ = false;
    view_.updateGeometries();
  }
  if (view_.fitHeld_) {
    view_.fitHeld_ = false;
    view_.fitter_->Fit();
  }
}

void TRowTreeView::doItemsLayout() {
  // Counted so the accessibility interface walks the shown rows again.
  ++shownRowsChanges_;
  QTreeView::doItemsLayout();
}

void TRowTreeView::updateGeometries() {
  // Rows opened or closed all at once (expandAll, collapseAll) are laid out
  // without a signal, and then the view's geometry is updated.
  ++shownRowsChanges_;
  // Under a hold the update is only noted, and TLayoutHold's end runs it.
  if (layoutHolds_ > 0) {
    layoutHeld_ = true;
    return;
  }
  QTreeView::updateGeometries();
}

void TRowTreeView::ColumnsFitted(const std::vector<int>& sections) {
  // The fitter resized with the header's signals held, so SectionResized never saw these sizes.
  // They are replayed with the current width, and oldSize is unused.
  for (int section : sections) SectionResized(section, 0, header()->sectionSize(section));
  updateGeometries();
  viewport()->update();
}

void TRowTreeView::StoreColumnWidths(Settings::CSettingsStorage& settings,
                                     const QString& section) const {
  VTUtils::StoreColumnWidths(tree_.Header(), settings, section);
}

void TRowTreeView::SetListFontSize(int points) {
  QFont listFont = font();
  listFont.setPointSize(points);
  setFont(listFont);
}

QModelIndex TRowTreeView::IndexOf(const VTNode* node, int column) const {
  return model_->IndexOf(node, column);
}

bool TRowTreeView::IsExpanded(const VTNode& node) const { return isExpanded(IndexOf(&node)); }

bool TRowTreeView::IsSelected(const VTNode& node) const {
  const QModelIndex index = IndexOf(&node);
  // The root and nodes the model does not know give an invalid index, which counts as not
  // selected.
  return index.isValid() && selectionModel()->isSelected(index);
}

VTNode* TRowTreeView::FocusedNode() const { return TRowTreeModel::NodeOf(currentIndex()); }

void TRowTreeView::SetFocusedNode(const VTNode* node) {
  const QModelIndex index = IndexOf(node);
  // A null node, the root or a node the model does not know leaves the focus where it is.
  if (!index.isValid()) return;
  setCurrentIndex(index);
  scrollTo(index);
}

std::vector<VTNode*> TRowTreeView::SelectedNodes() const {
  std::vector<VTNode*> nodes;
  CollectSelectedNodes(
      &tree_.Root(), [this](const VTNode& node) { return IsSelected(node); }, nodes);
  return nodes;
}

void TRowTreeView::ExpandAll() {
  const VTNode* focused = FocusedNode();
  // Three cases: no focus opens the whole tree, a focused parent opens its subtree, and a focused
  // leaf opens every top-level subtree.
  if (!focused) {
    expandAll();
  } else if (focused->HasChildren()) {
    expandRecursively(IndexOf(focused));
  } else {
    const VTNode& root = tree_.Root();
    for (int i = 0; i < root.ChildCount(); ++i) expandRecursively(IndexOf(&root.Child(i)));
  }
}

void TRowTreeView::CollapseAll() {
  const VTNode* focused = FocusedNode();
  // Read before collapsing, because collapsing changes it. The focused row is then opened alone,
  // so its children show closed.
  const bool wasExpanded = focused && IsExpanded(*focused);
  if (focused && focused->HasChildren()) {
    CollapseSubtree(*focused);
  } else {
    collapseAll();
  }
  if (wasExpanded) expand(IndexOf(focused));
}

void TRowTreeView::CollapseSubtree(const VTNode& node) {
  // An explicit stack walks the subtree without recursion. Every row with children is closed, also
  // below closed rows, so none reopens expanded later.
  std::vector<const VTNode*> stack{&node};
  while (!stack.empty()) {
    const VTNode* current = stack.back();
    stack.pop_back();
    if (!current->HasChildren()) continue;
    collapse(IndexOf(current));
    for (int i = 0; i < current->ChildCount(); ++i) stack.push_back(&current->Child(i));
  }
}

void TRowTreeView::Print(QPrinter& printer, bool withTitle,
                         const Settings::TFormatSettings& formats) {
  QPainter painter(&printer);
  // The painter is inactive when the printer could not begin, and then nothing is printed.
  if (!painter.isActive()) return;
  TPainterCanvas canvas(painter, font(), &printer);
  PrintList(
      canvas, tree_, [this](const VTNode& node) { return IsExpanded(node); }, withTitle, formats);
  painter.end();
}

QString TRowTreeView::SearchTextOf(const VTNode& node) const { return TypedSearchText(node); }

void TRowTreeView::keyboardSearch(const QString& search) {
  // Keys that yield no printable character, such as control characters, are not searched.
  if (search.isEmpty() || !search.front().isPrint()) return;
  const auto textOf = [this](const VTNode& node) { return SearchTextOf(node); };
  QString text = typed_ + search;
  VTNode* found = FindTypedRow(tree_.Root(), FocusedNode(), !typed_.isEmpty(), text, textOf);
  // The same letter again moves on to the next row it begins.
  if (!found && text.count(text.front()) == text.size()) {
    text = search;
    found = FindTypedRow(tree_.Root(), FocusedNode(), false, text, textOf);
  }
  // A character that finds nothing leaves typed_ as it was, so it is not kept.
  if (!found) return;
  typed_ = text;
  RevealRow(found);
}

void TRowTreeView::RevealRow(VTNode* node) {
  // The root has no row and is not shown.
  if (!node || node->IsRoot()) return;
  revealing_ = true;
  // Each ancestor below the root is opened so the row is visible.
  for (VTNode* up = node->Parent(); up && !up->IsRoot(); up = up->Parent()) expand(IndexOf(up));
  const QModelIndex index = IndexOf(node);
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
  revealing_ = false;
}

void TRowTreeView::keyPressEvent(QKeyEvent* event) {
  // Escape and Backspace act on the find only while a text is typed, and otherwise reach
  // QTreeView.
  if (!typed_.isEmpty() && event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_Escape) {
      typed_.clear();
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Backspace) {
      typed_.chop(1);
      VTNode* found = FindTypedRow(tree_.Root(), FocusedNode(), true, typed_,
                                   [this](const VTNode& node) { return SearchTextOf(node); });
      if (found) RevealRow(found);
      event->accept();
      return;
    }
  }
  QTreeView::keyPressEvent(event);
}

void TRowTreeView::focusOutEvent(QFocusEvent* event) {
  typed_.clear();
  QTreeView::focusOutEvent(event);
}

void TRowTreeView::RememberTopRow() {
  // The old row is dropped first. An unscrolled list keeps none and so stays at the top after the
  // refresh. The persistent index follows its row through the model's inserts, removals and sorts.
  topRow_ = QPersistentModelIndex();
  if (verticalScrollBar()->value() == 0) return;
  topRow_ = indexAt(QPoint(0, 0));
}

void TRowTreeView::RowsRefreshed() {
  RestoreTopRow();
  // The refresh kept the rows as painted: no paint and no fit.
  if (tree_.RowsKeptPainted()) return;
  // The rows' stripes, colours and marks are drawn from the tree, not read
  // from the model: the rows in sight are painted again. The columns are
  // fitted to them at once, before that paint: fitted later, the rows would
  // be painted twice, first at the old widths.
  viewport()->update();
  // Under a layout hold the rows may still open or close: fitted when it
  // ends.
  if (layoutHolds_ > 0) {
    // TLayoutHold's end fits once the rows have stopped opening or closing.
    fitHeld_ = true;
    return;
  }
  fitter_->Fit();
}

void TRowTreeView::RestoreTopRow() {
  const QModelIndex top = topRow_;
  // Cleared before use, so each remembered row is restored once. An invalid index means the row
  // was removed, and the list then stays where Qt left it.
  topRow_ = QPersistentModelIndex();
  if (!top.isValid() || indexAt(QPoint(0, 0)) == top) return;
  scrollTo(top, QAbstractItemView::PositionAtTop);
}

}  // namespace VTUtils
