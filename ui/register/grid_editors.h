#pragma once

// Two small controls the split editor lays over the cells of its grid: an
// edit field that hands the Up and Down keys to the window holding the grid
// (so editing moves to the row above or below), runs a handler of its own on
// Space and tells of a change on every key release; and a button that clicks
// on any mouse release inside it and on a Space release.

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "ui/common/posted_notice.h"

// The notice an edit field posts to the window two levels above it when Up
// (38) or Down (40) is released; both parameters are the key code.
constexpr uint32_t kGridArrowKey = kWmUser + 18;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyDown = 40;

// Handlers of the key events; they may change the key or clear it (0).
using TKeyHandler = std::function<void(int& key, Qt::KeyboardModifiers modifiers)>;

class TMyEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TMyEdit(QWidget* parent = nullptr);

  // Changed() after every key release, whatever the key (on by default);
  // off, Changed() follows the text's changes alone.
  bool ChangeOnKeyUp = true;
  // Runs instead of the key's usual handling when Space is pressed.
  std::function<void(QObject* sender)> OnSpace;
  TKeyHandler OnKeyDown;
  TKeyHandler OnKeyUp;

 signals:
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The window holding the grid: the parent's parent.
  QWidget* GridWindow() const;
};

class TMyBitBtn : public QPushButton {
  Q_OBJECT

 public:
  explicit TMyBitBtn(QWidget* parent = nullptr);

  TKeyHandler OnKeyUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};
