/*
 * Key and mouse handling for the split grid's overlay controls. The edit field holds back Up and
 * Down presses when it sits two levels below a window, and reports their release to that window's
 * notice receiver. The button adds the clicks the toolkit itself does not make.
 */
#include "ui/register/grid_editors.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

bool IsArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent) {
  // Changed therefore fires on every text change, and also on key releases while ChangeOnKeyUp is
  // set.
  connect(this, &QLineEdit::textChanged, this, &TMyEdit::Changed);
}

QWidget* TMyEdit::GridWindow() const {
  QWidget* parent = parentWidget();
  return parent ? parent->parentWidget() : nullptr;
}

void TMyEdit::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  // The arrow is cleared before any handler sees it, so OnKeyDown gets 0 and the field's own
  // handling never runs. Only a handler that sets 0 stops that handling; any other value lets the
  // original event through.
  if (IsArrow(key) && GridWindow()) key = 0;
  // Space goes to OnSpace ahead of OnKeyDown, which then never hears of it.
  if (key == Qt::Key_Space && OnSpace) {
    OnSpace(this);
    event->accept();
    return;
  }
  if (OnKeyDown) OnKeyDown(key, event->modifiers());
  if (key == 0) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TMyEdit::keyReleaseEvent(QKeyEvent* event) {
  int key = event->key();
  if (OnKeyUp) OnKeyUp(key, event->modifiers());
  QLineEdit::keyReleaseEvent(event);
  if (ChangeOnKeyUp) emit Changed();
  if (!IsArrow(key)) return;
  // A held arrow repeats its press; the grid hears of the release alone.
  if (QWidget* grid = GridWindow(); grid && !event->isAutoRepeat()) {
    const int code = key == Qt::Key_Up ? kVirtualKeyUp : kVirtualKeyDown;
    // The target is the grid window's first direct-child notice receiver.
    TNoticeTarget target = grid->findChild<TNoticeReceiver*>(QString(), Qt::FindDirectChildrenOnly);
    PostNotice(target, kGridArrowKey, uint64_t(code), code);
  }
  event->accept();
}

TMyBitBtn::TMyBitBtn(QWidget* parent) : QPushButton(parent) {}

void TMyBitBtn::mouseReleaseEvent(QMouseEvent* event) {
  // The toolkit clicks a button pressed and released inside with the left
  // button itself; every other release inside clicks it here.
  const QPoint at = event->position().toPoint();
  // These states are read before the base handler runs, since the base release takes the button
  // out of its pressed state.
  const bool toolkitClicks = event->button() == Qt::LeftButton && isDown() && hitButton(at);
  QPushButton::mouseReleaseEvent(event);
  // The bounds are inclusive, so a release on the far edge still counts as inside.
  const bool inside = at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
  if (inside && !toolkitClicks) click();
}

void TMyBitBtn::keyReleaseEvent(QKeyEvent* event) {
  int key = event->key();
  // Space pressed on the button leaves it down, and the toolkit clicks that release itself.
  // Auto-repeated releases never click.
  const bool toolkitClicks = key == Qt::Key_Space && isDown();
  if (OnKeyUp) OnKeyUp(key, event->modifiers());
  QPushButton::keyReleaseEvent(event);
  if (key == Qt::Key_Space && !toolkitClicks && !event->isAutoRepeat()) click();
}
