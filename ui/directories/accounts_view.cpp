/*
 * Sets up the account tree view. A delegate hands each row's node to the owner's paint callback
 * and gives every row a fixed height. A tool-tip window, created on first use, draws a per-row
 * hint through the owner's size and paint callbacks. viewportEvent turns tool-tip events into
 * ShowHintAt and hides the window on leave, button press or mouse move. A model refresh also hides
 * it, because the window's paint closure holds a raw node pointer. Until SetHint supplies both
 * callbacks, ShowHintAt shows nothing and returns false.
 */
#include "ui/directories/accounts_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>

#include "ui/common/row_tree_model.h"

using VTUtils::VTNode;

namespace {

// The height sizeHint reports for every row; the width follows the option rectangle, so the
// stretched column decides it.
constexpr int kRowHeight = 44;

class TAccountRowDelegate : public QStyledItemDelegate {
 public:
  TAccountRowDelegate(TAccountsView::TPaint paint, QObject* parent)
      : QStyledItemDelegate(parent), paint_(std::move(paint)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
    // An index the model maps to no node is left unpainted.
    if (!node) return;
    // Saving and restoring around the clip keeps the owner's callback from leaking pen, brush or
    // clip changes into the next row, and the clip keeps its drawing inside its own row.
    painter->save();
    painter->setClipRect(option.rect);
    paint_(*painter, option, *node);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), kRowHeight);
  }

 private:
  TAccountsView::TPaint paint_;
};

// A borderless window that paints one hint.
class THintWindow : public QWidget {
 public:
  explicit THintWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip) {
    setObjectName(QStringLiteral("AccountHint"));
    // The hint takes no mouse input, so moves and clicks under it still reach the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  std::function<void(QPainter&, const QRect&)> paint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (paint) paint(painter, rect());
  }
};

}  // namespace

TAccountsView::TAccountsView(VTUtils::VTRowTree& rows, TPaint paint, QWidget* parent)
    : TDragTreeView(rows, parent) {
  setItemDelegate(new TAccountRowDelegate(std::move(paint), this));
  setHeaderHidden(true);
  setIndentation(14);
  setSortingEnabled(false);
  // One column that always fills the view: the rows draw their balance at the
  // right edge, which a wider column would push out of sight.
  header()->setSectionResizeMode(QHeaderView::Stretch);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  // A hint paints a row's node, which a refresh may delete.
  connect(&RowModel(), &VTUtils::TRowTreeModel::RefreshBegun, this, [this] {
    // The window is only hidden, not deleted, so ShowHintAt can reuse it.
    if (hint_) hint_->hide();
  });
}

void TAccountsView::SetHint(THintSize size, THintPaint paint) {
  hintSize_ = std::move(size);
  hintPaint_ = std::move(paint);
}

bool TAccountsView::ShowHintAt(const QPoint& point) {
  const VTNode* node = NodeAt(point);
  // A missing size callback gives an empty QSize, which counts the same as a row without a hint.
  const QSize size = node && hintSize_ ? hintSize_(*node) : QSize();
  if (!node || size.isEmpty() || !hintPaint_) {
    if (hint_) hint_->hide();
    return false;
  }
  // Created once with the view as its Qt parent and reused for every later hint.
  if (!hint_) hint_ = new THintWindow(this);
  auto* window = static_cast<THintWindow*>(hint_);
  // The closure keeps the node pointer only until the next refresh, which is why the RefreshBegun
  // handler hides the window.
  window->paint = [this, node](QPainter& painter, const QRect& rect) {
    hintPaint_(painter, rect, *node);
  };
  window->resize(size);
  // The window is a top-level tool tip, so the point is mapped to global coordinates and shifted
  // 12 right and 16 down from the cursor.
  window->move(viewport()->mapToGlobal(point) + QPoint(12, 16));
  window->show();
  // Forces a repaint when the window is already shown at the same size but now paints a different
  // node.
  window->update();
  return true;
}

bool TAccountsView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      ShowHintAt(static_cast<QHelpEvent*>(event)->pos());
      // Returning true marks the event handled, so the base view never shows a text tool tip, even
      // when the row has no hint.
      return true;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
      if (hint_) hint_->hide();
      break;
    case QEvent::MouseMove:
      // Any move hides a visible hint; the next tool-tip event shows it again at the new point.
      if (hint_ && hint_->isVisible()) hint_->hide();
      break;
    default:
      break;
  }
  return TDragTreeView::viewportEvent(event);
}
