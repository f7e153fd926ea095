#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "db/entries/adate.h"
#include "ui/common/posted_notice.h"
#include "ui/events/event_editor_flow.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QToolButton;
class QWidget;
class TEventSidePanel;
class TFrameAccessRestrictions;
class TFrameCategorySelector;
class TFrameFileSelector;
class TFrameSchedule;
class TSession;

// The event editor: the modal dialog that enters, edits or copies one event
// or task, optionally with a recurrence rule. The events list creates one
// per command with itself as owner, runs one of the three operations and
// deletes it:
//
//   TFormEditEvent editor(session, this);
//   const uint64_t id = editor.ExecuteAdd(scheduledMode, proposedDay);
//   if (id != 0) ... rebuild
//
// What each operation loads and stores is TEventEditorFlow's
// (event_editor_flow.h); this class is the form: the Task/Event buttons
// (one group, exactly one down), title, date, status and priority of a task,
// comment, and the right-hand group of collapsible panels (Categorize,
// Files, Schedule; at most one open) shown by "Advanced settings", with the
// access bar (OK, Cancel, access menu) along the bottom. Its size, the right
// panel's width and whether it is shown are kept in the section
// "EventForm", limited to the screen when read.
//
// Object names: "TransactionType" ("BtTask", "BtEvent", "BtExSettings"),
// "EdName", "EdDate", "StatusPanel" ("CBStatus", "CBPriority"), "EdComment",
// "RightSplitter", "AdvancedSettingsPanel" ("CategoriesPanel",
// "FilesPanel", "SchedulePanel"), "FrameAccessRestrictions1".
class TFormEditEvent : public QDialog, public IEventDialog {
  Q_OBJECT

 public:
  TFormEditEvent(TSession& session, QWidget* owner);
  ~TFormEditEvent() override;

  uint64_t ExecuteAdd(bool scheduledMode, dalvo::ADate proposed);
  uint64_t ExecuteEdit(bool scheduled, uint64_t id);
  uint64_t ExecuteCopy(bool scheduledSource, uint64_t sourceId, dalvo::ADate proposed,
                       uint64_t categoryId, uint64_t familyMemberId, uint64_t payeeId,
                       uint64_t projectId);

  // --- IEventDialog ---
  void Prepare(bool scheduledMode, bool dateShown, bool scheduleOffered) override;
  void Show(const TEventForm& form) override;
  bool Run() override;
  TEventForm Collect() override;
  void ShowMessage(const QString& text) override;

  // --- For tests ---
  TEventSidePanel* CategoriesPanel() const { return categoriesPanel_; }
  TEventSidePanel* FilesPanel() const { return filesPanel_; }
  TEventSidePanel* SchedulePanel() const { return schedulePanel_; }
  TFrameSchedule* Schedule() const { return schedule_; }
  TFrameFileSelector* Files() const { return files_; }
  bool RightPanelVisible() const { return rightPanelVisible_; }

  static const QString kSection;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Init();
  void Relayout();
  void PanelExpanding(TEventSidePanel* panel);
  void ApplyRightPanel();
  void KindClicked();

  TSession& session_;
  TNoticeReceiver* receiver_;
  bool initialized_ = false;
  bool scheduledMode_ = false;
  bool rightPanelVisible_ = false;
  bool shownOnce_ = false;
  int rightPanelWidth_ = 300;
  TEventForm shown_;

  QWidget* transactionType_;
  QButtonGroup* kinds_;
  QToolButton* btTask_;
  QToolButton* btEvent_;
  QToolButton* btExSettings_;
  QLabel* lbName_;
  QLineEdit* edName_;
  QLabel* lbDate_;
  QDateEdit* edDate_;
  QWidget* statusPanel_;
  QLabel* lbStatus_;
  QComboBox* cbStatus_;
  QLabel* lbPriority_;
  QComboBox* cbPriority_;
  QLabel* lbComment_;
  QPlainTextEdit* edComment_;
  QSplitter* splitter_;
  QScrollArea* advanced_;
  TEventSidePanel* categoriesPanel_;
  TEventSidePanel* filesPanel_;
  TEventSidePanel* schedulePanel_;
  TFrameCategorySelector* categories_;
  TFrameFileSelector* files_;
  TFrameSchedule* schedule_;
  TFrameAccessRestrictions* bar_;
};
