#pragma once

#include <QObject>
#include <functional>

// The keys of a day window's list: Insert adds, Ctrl+C copies, Enter edits
// and Delete deletes, handed to a callback as the main tool bar's codes 1 to
// 4. They act only while the list itself has the focus, so the same keys in
// a search field keep their usual meaning; they take precedence over
// shortcuts the list may carry itself, so each key acts exactly once.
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
