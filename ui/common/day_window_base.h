#pragma once

#include <QDialog>
#include <QString>

#include "ui/common/posted_notice.h"

class QShowEvent;
class QVBoxLayout;

// A modal window of a day range's list under its tool bar (the calendar's
// transactions and events windows). The base lays the window out (the tool
// bar and the list go into Layout()), gives it Alt+Left, Alt+Right and Ctrl+F
// for the tool bar (ToolBarAction 5, 6 and 7), restores the size kept in its
// section ("WindowWidth", "WindowHeight") and, when the window closes, keeps
// the size and calls StoreSettings, once. Notices::kRebuild calls Rebuild;
// every other notice goes to OnNotice.
class TDayWindowBase : public QDialog {
  Q_OBJECT

 public:
  ~TDayWindowBase() override;

  // The list again from the tool bar's choices; nothing once closed.
  virtual void Rebuild() = 0;

  const QString& Section() const { return section_; }

 protected:
  // What the window returns when the list's Close button closes it.
  static constexpr int kCloseResult = 11;

  TDayWindowBase(QWidget* owner, const QString& section);

  void SetSection(const QString& section) { section_ = section; }
  // The shortcuts of the period and of the filter side bar.
  void AddToolBarShortcuts();
  // Before the window shows: the interface font, the title and the kept size.
  void Prepare(const QString& title);

  bool IsClosed() const { return closed_; }
  QVBoxLayout* Layout() const { return layout_; }
  TNoticeReceiver* Receiver() const { return receiver_; }

  // The list's tree, which has the focus when the window shows.
  virtual QWidget* ListTree() const = 0;
  virtual void ToolBarAction(int code) = 0;
  virtual void OnNotice(const TNotice& notice) = 0;
  // The tool bar's and the list's settings, when the window closes.
  virtual void StoreSettings() = 0;

  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QString section_;
  bool closed_ = false;
  TNoticeReceiver* receiver_;
  QVBoxLayout* layout_;
};
