#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenu;
class QWidget;

// Lets the user keep typing while a suggestion menu is open under an edit
// field: a character that the menu cannot use (no item has it as its
// mnemonic) closes the menu and is typed into the edit field. The key goes to
// the field inside the program, as an event to that widget; no input is ever
// made up at the system level. Other menus handle their keys as usual.
//
//   WatchMenuKeys(suggestionsMenu, descriptionEdit);  // once, before showing
class TMenuKeyHandOff : public QObject {
  Q_OBJECT

 public:
  // Watches the menu (and belongs to it) on behalf of the edit field.
  TMenuKeyHandOff(QMenu* menu, QWidget* edit);

  // Whether a key typed in the menu is one for the edit field: a printable
  // character that is no mnemonic of a visible, enabled item.
  static bool IsForEdit(const QMenu& menu, const QKeyEvent& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMenu* menu_;
  QPointer<QWidget> edit_;
};

// Installs the hand-off on a menu; a second call for the same menu replaces
// the edit field.
void WatchMenuKeys(QMenu* menu, QWidget* edit);
