#include "ui/common/column_fitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <numeric>

#include "ui/common/column_widths.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_delegate.h"
#include "ui/common/row_drawing.h"
#include "ui/common/row_tree_model.h"
#include "ui/common/row_tree_view.h"

namespace VTUtils {

namespace {

// How many rows are measured: the first rows of the list in display order,
// and at most this many rows on screen.
constexpr int kFirstRows = 200;
constexpr int kShownRows = 200;
// When the columns do not all fit the view, no fitted column's contents take
// more than this share of it (in fifths), nor less than kLeastCap pixels.
constexpr int kCapFifths = 2;
constexpr int kLeastCap = 150;

// The first rows in display order, through open rows only. Only the rows
// taken are visited, however long the list.
void AddFirstRows(const TRowTreeView& view, std::vector<const VTNode*>& rows) {
  struct TStep {
    const VTNode* parent;
    int next;
  };
  std::vector<TStep> stack{{&view.Tree().Root(), 0}};
  int taken = 0;
  while (!stack.empty() && taken < kFirstRows) {
    TStep& step = stack.back();
    if (step.next >= step.parent->PublishedChildCount()) {
      stack.pop_back();
      continue;
    }
    const VTNode& node = step.parent->Child(step.next++);
    rows.push_back(&node);
    ++taken;
    if (node.PublishedChildCount() > 0 && view.IsExpanded(node)) stack.push_back({&node, 0});
  }
}

void AddShownRows(const TRowTreeView& view, std::vector<const VTNode*>& rows) {
  const int bottom = view.viewport()->height();
  QModelIndex index = view.indexAt(QPoint(0, 0));
  for (int n = 0; index.isValid() && n < kShownRows; ++n) {
    if (view.visualRect(index).top() >= bottom) break;
    if (const VTNode* node = TRowTreeModel::NodeOf(index)) rows.push_back(node);
    index = view.indexBelow(index);
  }
}

int Depth(const VTNode& node) {
  int depth = 0;
  for (const VTNode* parent = node.Parent(); parent && !parent->IsRoot();
       parent = parent->Parent()) {
    ++depth;
  }
  return depth;
}

}  // namespace

TColumnFitter::TColumnFitter(TRowTreeView& view)
    : QObject(&view), view_(view), viewport_(view.viewport()) {
  viewport_->installEventFilter(this);
}

void TColumnFitter::SetStretchTag(int32_t tag) {
  stretchTag_ = tag;
  Apply();
}

void TColumnFitter::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (scheduled_) Fit();
  });
}

void TColumnFitter::Fit() {
  scheduled_ = false;
  Measure();
  Apply();
}

bool TColumnFitter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == viewport_ && !resizing_) Apply();
  return QObject::eventFilter(watched, event);
}

void TColumnFitter::Measure() {
  const VTHeader& header = view_.Tree().Header();
  contents_.assign(size_t(header.Count()), 0);
  // Rows the view's own painter draws are measured by the view's measure;
  // without one only the captions and the spare room count for them.
  const bool ownRows = qobject_cast<TRowDelegate*>(view_.itemDelegate()) != nullptr;
  if (!ownRows && !cellWidth_) return;
  bool anyFitted = false;
  for (int i = 0; i < header.VisibleCount(); ++i) anyFitted |= header.Columns()[size_t(i)].Fitted;
  if (!anyFitted) return;

  std::vector<const VTNode*> rows;
  AddShownRows(view_, rows);
  AddFirstRows(view_, rows);
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  TPainterCanvas canvas(painter, view_.font());
  const int decoration = view_.rootIsDecorated() ? 1 : 0;
  for (const VTNode* node : rows) {
    for (int i = 0; i < header.VisibleCount(); ++i) {
      if (!header.Columns()[size_t(i)].Fitted) continue;
      int width = ownRows ? TRowDelegate::kTextMargin + CellWidth(canvas, node->Row, i)
                          : cellWidth_(*node, i);
      // The tree's lines and the open mark sit in the first column.
      if (i == 0) width += view_.indentation() * (Depth(*node) + decoration);
      contents_[size_t(i)] = std::max(contents_[size_t(i)], width);
    }
  }
}

void TColumnFitter::Apply() {
  const VTHeader& header = view_.Tree().Header();
  QHeaderView& sections = *view_.header();
  if (contents_.size() != size_t(header.Count())) contents_.assign(size_t(header.Count()), 0);
  std::vector<TColumnNeed> needs;
  std::vector<int> shown;
  int stretch = -1;
  for (int i = 0; i < header.VisibleCount(); ++i) {
    if (sections.isSectionHidden(i)) continue;
    const VTHeaderColumn& column = header.Columns()[size_t(i)];
    TColumnNeed need;
    need.width = sections.sectionSize(i);
    need.minWidth = column.MinWidth;
    need.caption = sections.isHidden() ? 0 : std::max(0, sections.sectionSizeHint(i));
    need.contents = contents_[size_t(i)];
    need.fitted = column.Fitted;
    if (column.Tag == stretchTag_) stretch = int(needs.size());
    needs.push_back(need);
    shown.push_back(i);
  }
  if (needs.empty()) return;
  if (stretch < 0) stretch = 0;
  const int available = view_.viewport()->width();
  // The cap keeps one long column from crowding the others out of view; when
  // every column fits whole, none is cut.
  std::vector<int> widths =
      FitColumnWidths(needs, stretch, available, std::numeric_limits<int>::max());
  if (std::accumulate(widths.begin(), widths.end(), 0) > available) {
    widths =
        FitColumnWidths(needs, stretch, available, std::max(kLeastCap, available * kCapFifths / 5));
  }
  const QScopedValueRollback<bool> own(resizing_, true);
  std::vector<int> resized;
  {
    // The view is told once, below, rather than by a signal per section: a
    // resized section would have the view repaint what lies right of it
    // once more after the next paint.
    const QSignalBlocker quiet(sections);
    for (size_t k = 0; k < shown.size(); ++k) {
      if (sections.sectionSize(shown[k]) == widths[k]) continue;
      sections.resizeSection(shown[k], widths[k]);
      resized.push_back(shown[k]);
    }
  }
  if (!resized.empty()) view_.ColumnsFitted(resized);
}

}  // namespace VTUtils
