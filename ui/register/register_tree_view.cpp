/*
 * Draws and drives the register's tree of rows. The delegate paints a check box in the first
 * kBoxWidth pixels of column 0 for each row the list gives one, then hands the rest of the cell to
 * the shared row drawing. The view toggles those boxes on a left press over them or on Space, and
 * reports each change through CheckToggled. It also shows a frameless hint window for the row
 * under a resting mouse, built from the HintLines callback, and closes it on a press, a key, a
 * wheel turn, leaving the viewport or moving onto another row; hint_ and hintNode_ are always set
 * and cleared together.
 */
#include "ui/register/register_tree_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "services/process_services.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_drawing.h"
#include "ui/common/row_tree_model.h"
#include "ui/register/register_list.h"

using VTUtils::VTNode;

const char* const TRegisterTreeView::kDragMimeType = "application/x-orvella-register-rows";

namespace {

constexpr int kGroupRowHeight = 29;
constexpr int kGroupRowWithGapHeight = 49;
constexpr int kDirectoryRowHeight = 29;
constexpr int kRowHeight = 27;
// Side of the drawn check box, centred in the kBoxWidth (20) column: in a 27-pixel row it starts
// (20 - 14) / 2 = 3 pixels right and (27 - 14) / 2 = 6 pixels down.
constexpr int kBoxSize = 14;

// The hint of one row: a window without a frame that draws the lines.
class TRowHintWindow : public QWidget {
 public:
  TRowHintWindow(std::vector<THintLine> lines, double captionSize, double valueSize,
                 QWidget* parent)
      : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint),
        lines_(std::move(lines)),
        captionSize_(captionSize),
        valueSize_(valueSize) {
    setObjectName(QStringLiteral("RowHint"));
    // Closing the hint destroys it, and the view's QPointer hint_ then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    // The hint never takes focus from the view, so keys keep reaching keyPressEvent, which closes
    // it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The size comes from the same lines paintEvent draws, so the window fits the drawing.
    setFixedSize(kHintWidth, HintHeight(lines_));
    QStringList texts;
    // One "caption: text" entry per part, so a line with several parts repeats its caption; gap
    // lines have no parts and add nothing.
    for (const THintLine& line : lines_) {
      for (const auto& part : line.Parts)
        texts << line.Caption + QStringLiteral(": ") + part.second;
    }
    setAccessibleName(texts.join(u'\n'));
  }

  const std::vector<THintLine>& Lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    VTUtils::TPainterCanvas canvas(painter, font());
    DrawHint(canvas, {0, 0, width(), height()}, lines_, captionSize_, valueSize_);
  }

 private:
  std::vector<THintLine> lines_;
  double captionSize_;
  double valueSize_;
};

}  // namespace

// --- Delegate ---

TRegisterRowDelegate::TRegisterRowDelegate(const TRegisterList& list, QObject* parent)
    : VTUtils::TRowDelegate(parent), list_(list) {}

void TRegisterRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
  // Rows without a box and every other column get the shared drawing unchanged.
  if (!node || index.column() != 0 || !list_.HasCheckBox(*node)) {
    TRowDelegate::paint(painter, option, index);
    return;
  }
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  // The box column is filled with the row's own top colour, which depends on the selection, so the
  // box sits on the row's background.
  const VTUtils::TRowColors colors = VTUtils::ScreenRowColors(node->Row, selected);
  QRect box = option.rect;
  box.setWidth(kBoxWidth);
  painter->fillRect(box, VTUtils::ToQColor(colors.top));
  QStyleOptionButton check;
  check.rect = QRect(box.left() + (kBoxWidth - kBoxSize) / 2,
                     box.top() + (box.height() - kBoxSize) / 2, kBoxSize, kBoxSize);
  check.state =
      QStyle::State_Enabled | (list_.IsChecked(*node) ? QStyle::State_On : QStyle::State_Off);
  const QWidget* widget = option.widget;
  // Falls back to the application style when the option carries no widget.
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, widget);
  // The shared drawing gets the cell minus the box column, so it does not paint over the box.
  QStyleOptionViewItem rest(option);
  rest.rect.setLeft(option.rect.left() + kBoxWidth);
  TRowDelegate::paint(painter, rest, index);
}

QSize TRegisterRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  // Only the height depends on the row; the width is the option's.
  return QSize(option.rect.width(),
               TRegisterTreeView::RowHeightOf(VTUtils::TRowTreeModel::NodeOf(index)));
}

// --- View ---

TRegisterTreeView::TRegisterTreeView(TRegisterList& list, QWidget* parent)
    : VTUtils::TListTreeViewBase(list.Tree(), kDragMimeType, parent), list_(list) {
  setItemDelegate(new TRegisterRowDelegate(list, this));
  // A screen reader hears the boxes of the check-box mode as ticks of the
  // first column, and ticks them as a click does.
  RowModel().SetTicks({[&list](const VTNode& node, int column) -> std::optional<bool> {
                         // No tick unless the column is 0, the list is in check-box mode and the
                         // row has a box.
                         if (column != 0 || !list.Options.CheckBoxes || !list.HasCheckBox(node)) {
                           return std::nullopt;
                         }
                         return list.IsChecked(node);
                       },
                       [this](VTNode& node, int, bool) { ToggleCheck(&node); }});
}

// Closes any open hint before the view goes away.
TRegisterTreeView::~TRegisterTreeView() { HideHint(); }

int TRegisterTreeView::RowHeightOf(const VTNode* node) {
  // A null or root node gets the plain 27-pixel height.
  if (!node || node->IsRoot()) return kRowHeight;
  switch (node->Row.RowKind) {
    case VTUtils::rkGroup:
      // The first group header (index 0) is 29 pixels; each later one is 49, the extra 20 being
      // the gap above it.
      return node->Index() == 0 ? kGroupRowHeight : kGroupRowWithGapHeight;
    case VTUtils::rkDirectory:
      return kDirectoryRowHeight;
    default:
      return kRowHeight;
  }
}

QRect TRegisterTreeView::CheckBoxRect(const VTNode& node) const {
  if (!list_.HasCheckBox(node)) return {};
  QRect cell = visualRect(IndexOf(&node, 0));
  // An invalid visual rect, as for a row not laid out on screen, gives no box.
  if (!cell.isValid()) return {};
  // Keeps the cell's left edge and height and narrows it to the column the delegate paints the box
  // into.
  cell.setWidth(TRegisterRowDelegate::kBoxWidth);
  return cell;
}

void TRegisterTreeView::ToggleCheck(VTNode* node) {
  if (!node || !list_.HasCheckBox(*node)) return;
  list_.SetChecked(*node, !list_.IsChecked(*node));
  // The model is told the tick changed, so accessibility sees the new state.
  RowModel().TickChanged(*node, 0);
  emit CheckToggled(node);
}

void TRegisterTreeView::mousePressEvent(QMouseEvent* event) {
  HideHint();
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
  // Reset on every press so a flag from an earlier press cannot leak into this one.
  checkPress_ = false;
  if (node && event->button() == Qt::LeftButton && CheckBoxRect(*node).contains(at)) {
    RecordPress(at, true);
    // Keeps PressMayDrag false for this press and makes mouseReleaseEvent swallow the matching
    // release.
    checkPress_ = true;
    // Moves the current row to the clicked one without running the base class's press handling.
    setCurrentIndex(index);
    ToggleCheck(node);
    event->accept();
    return;
  }
  TListTreeViewBase::mousePressEvent(event);
}

// The release of a press that toggled a box ends here so the base class does not finish it as a
// selection click.
void TRegisterTreeView::mouseReleaseEvent(QMouseEvent* event) {
  if (checkPress_) {
    checkPress_ = false;
    event->accept();
    return;
  }
  TListTreeViewBase::mouseReleaseEvent(event);
}

void TRegisterTreeView::keyPressEvent(QKeyEvent* event) {
  HideHint();
  // Only an unmodified Space on a focused row with a box toggles; every other key goes to
  // TRowTreeView's handling.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    VTNode* focused = FocusedNode();
    if (focused && list_.HasCheckBox(*focused)) {
      ToggleCheck(focused);
      event->accept();
      return;
    }
  }
  TRowTreeView::keyPressEvent(event);
}

bool TRegisterTreeView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The default tooltip is replaced by the rich hint, and returning true stops Qt from showing
    // its own.
    ShowHintAt(static_cast<QHelpEvent*>(event)->pos());
    return true;
  }
  if (event->type() == QEvent::MouseMove && hint_) {
    const auto* move = static_cast<QMouseEvent*>(event);
    // Moving within the row that owns the hint keeps it open; moving onto another row or empty
    // space closes it.
    if (VTUtils::TRowTreeModel::NodeOf(indexAt(move->position().toPoint())) != hintNode_)
      HideHint();
  }
  if (event->type() == QEvent::Leave || event->type() == QEvent::Wheel) HideHint();
  return TRowTreeView::viewportEvent(event);
}

void TRegisterTreeView::leaveEvent(QEvent* event) {
  HideHint();
  TRowTreeView::leaveEvent(event);
}

void TRegisterTreeView::ShowHintAt(const QPoint& viewportPoint) {
  const VTNode* node = VTUtils::TRowTreeModel::NodeOf(indexAt(viewportPoint));
  // A repeated tooltip event over the same row leaves the shown hint alone.
  if (hint_ && node == hintNode_) return;
  HideHint();
  if (!node || !HintLines) return;
  std::vector<THintLine> lines = HintLines(*node);
  // An empty answer from HintLines means the row has no hint.
  if (lines.empty()) return;
  const double valueSize = font().pointSizeF();
  // Captions use the settings' font size when settings exist; values always use the view's font.
  const double captionSize = HasSettings() ? GetSettings().GetFontSize() : valueSize;
  auto* window = new TRowHintWindow(std::move(lines), captionSize, valueSize, this);
  QPoint at = viewport()->mapToGlobal(viewportPoint) + QPoint(12, 18);
  if (const QScreen* screen = this->screen()) {
    const QRect room = screen->availableGeometry();
    // Clamped to the screen's right edge; past the bottom it flips above the pointer, e.g. pointer
    // at y 900, height 200, bottom 1000: 900 + 18 + 200 > 1000, so y = 900 - 200 - 4 = 696.
    if (at.x() + window->width() > room.right()) at.setX(room.right() - window->width());
    if (at.y() + window->height() > room.bottom())
      at.setY(viewport()->mapToGlobal(viewportPoint).y() - window->height() - 4);
  }
  window->move(at);
  window->show();
  hint_ = window;
  hintNode_ = node;
}

void TRegisterTreeView::HideHint() {
  // Closing deletes the window; clearing hintNode_ too keeps ShowHintAt's same-row check from
  // matching a gone hint.
  if (hint_) hint_->close();
  hint_ = nullptr;
  hintNode_ = nullptr;
}
