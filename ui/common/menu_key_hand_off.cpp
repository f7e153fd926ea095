/*
 * Closes a watched menu and hands a typed character on to its edit field when no item of the menu
 * uses that key as its mnemonic. The filter object is a child of the menu, so it lives as long as
 * the menu does, and WatchMenuKeys can find it and replace it.
 */
#include "ui/common/menu_key_hand_off.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

TMenuKeyHandOff::TMenuKeyHandOff(QMenu* menu, QWidget* edit)
    : QObject(menu), menu_(menu), edit_(edit) {
  setObjectName(QStringLiteral("MenuKeyHandOff"));
  menu->installEventFilter(this);
}

bool TMenuKeyHandOff::IsForEdit(const QMenu& menu, const QKeyEvent& key) {
  const QString text = key.text();
  // Keys with no text, with several characters or with a non-printable one stay with the menu.
  if (text.size() != 1 || !text.front().isPrint()) return false;
  // Shortcut chords stay with the menu; Shift does not count.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QChar typed = text.front().toUpper();
  for (const QAction* action : menu.actions()) {
    if (!action->isVisible() || !action->isEnabled() || action->isSeparator()) continue;
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (mnemonic.isEmpty()) continue;
    // The mnemonic comes as Alt and the key; the key of a letter is its upper case.
    if (static_cast<int>(mnemonic[0].key()) == typed.unicode()) return false;
  }
  return true;
}

bool TMenuKeyHandOff::eventFilter(QObject* watched, QEvent* event) {
  // edit_ becomes null once the field is destroyed, and the menu then handles every key itself.
  if (watched == menu_ && event->type() == QEvent::KeyPress && edit_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsForEdit(*menu_, *key)) {
      menu_->close();
      // The key reaches the field once the menu has gone.
      QCoreApplication::postEvent(
          edit_, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers(), key->text()));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WatchMenuKeys(QMenu* menu, QWidget* edit) {
  // A menu holds at most one hand-off: the old one is deleted before the new one is made.
  if (auto* existing = menu->findChild<TMenuKeyHandOff*>(QString(), Qt::FindDirectChildrenOnly)) {
    delete existing;
  }
  new TMenuKeyHandOff(menu, edit);
}
