#pragma once

#include <QDialog>
#include <cstdint>

class QActionGroup;
class QToolBar;
class TFrameCategories;
class TNoticeReceiver;
class TSession;

// The directories window: the eight directories (transaction, event, budget
// and loan categories, family members, payees, projects and tags), one at a
// time in the directory tree frame in management mode, chosen on its tool
// bar. The main window runs it from its directory commands:
//
//   TFormTypes window(session, mainWindow);
//   window.Execute(7);     // payees first; 0 or 4: the categories
//
// Its size is kept in section "CategoriesForm".
class TFormTypes : public QDialog {
  Q_OBJECT

 public:
  TFormTypes(TSession& session, QWidget* owner);
  ~TFormTypes() override;

  void Execute(uint64_t kind);
  // Shows a directory and presses its button alone.
  void ShowDirectory(uint64_t kind);

  TFrameCategories* Frame() const { return frame_; }
  QToolBar* ToolBar() const { return toolBar_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TSession& session_;
  QToolBar* toolBar_;
  QActionGroup* buttons_;
  TFrameCategories* frame_;
  TNoticeReceiver* receiver_;
};

// The main window's entry point: runs the directories window modally on a
// directory kind (4 transaction categories, 5 tags, 6 family members, 7
// payees, 8 loan, 9 budget and 10 event categories, 11 projects; 0 counts
// as 4).
void RunDirectoriesWindow(QWidget* owner, TSession& session, uint64_t kind);
