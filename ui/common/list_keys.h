#pragma once

#include <QObject>
#include <functional>

// The entry keys of a list: Insert adds, Ctrl+C copies, Enter edits and
// Delete deletes, handed to a callback as the main tool bar's codes 1 to 4.
// They act only while the list itself has the focus, so the same keys in a
// search field keep their usual meaning; while it has, the list owns them
// over every shortcut of its window (the main window's Edit menu holds the
// same keys), so each key acts exactly once, on the list the person is in.
class TListKeys : public QObject {
  Q_OBJECT

 public:
  using TAction = std::function<void(int code)>;

  // Watches the list widget; deleted with it.
  TListKeys(QObject* list, TAction action);

  // The code of a key press, 0 for other keys.
  static int CodeOf(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TAction action_;
};
