#pragma once

#include <QList>
#include <QObject>

class QToolBar;
class QToolButton;
class QWidget;

// Drops the captions of a tool bar's Filters buttons when the panel that
// holds the bar is narrower than the bar with them, and brings them back
// only once more than 10 pixels are spare, so the bar does not flicker while
// the window is resized. Follows the panel's size by itself.
class TFiltersToolBarCaptions : public QObject {
  Q_OBJECT

 public:
  // A child of panel, which holds bar.
  TFiltersToolBarCaptions(QWidget* panel, QToolBar* bar);

  void AddButton(QToolButton* button);
  // Checks the panel's width now.
  void Fit();

  // Whether the captions stay (or come back) at this panel width, given
  // the bar's width with its captions when they were last shown.
  static bool KeepCaptions(bool captioned, int panelWidth, int captionedWidth);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* panel_;
  QToolBar* bar_;
  QList<QToolButton*> buttons_;
  int captionedWidth_ = 0;
};
