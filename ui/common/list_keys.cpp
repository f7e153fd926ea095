/*
 * Turns Insert, Ctrl+C, Enter and Delete on a watched list widget into command codes 1 to 4 and
 * passes them to a callback through an event filter.
 */
#include "ui/common/list_keys.h"

#include <QKeyEvent>

TListKeys::TListKeys(QObject* list, TAction action) : QObject(list), action_(std::move(action)) {
  list->installEventFilter(this);
}

int TListKeys::CodeOf(int key, Qt::KeyboardModifiers modifiers) {
  // The keypad flag is dropped, so keypad Enter, Insert and Delete count the same as the main
  // keys.
  const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier) {
    switch (key) {
      case Qt::Key_Insert:
        return 1;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return 3;
      case Qt::Key_Delete:
        return 4;
      default:
        return 0;
    }
  }
  if (mods == Qt::ControlModifier && key == Qt::Key_C) return 2;
  return 0;
}

bool TListKeys::eventFilter(QObject* watched, QEvent* event) {
  // ShortcutOverride is accepted so the window's shortcuts do not take the key. The action runs
  // only on KeyPress, so each press acts once.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = CodeOf(key->key(), key->modifiers());
    if (code != 0) {
      key->accept();
      if (event->type() == QEvent::KeyPress && action_) action_(code);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
