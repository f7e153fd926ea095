/*
 * Builds the event editor dialog. Kind buttons sit over a splitter, with title, date, task status,
 * priority and comment on the left, collapsible category, file and schedule panels on the right,
 * and an access bar below. The Execute methods pass the dialog itself, with the database, to a
 * fresh TEventEditorFlow. Prepare, Show, Run, Collect and ShowMessage are the public steps for
 * showing a form and reading it back. Init builds texts, child frames and the saved size once, and
 * each Execute method and Prepare runs it first. Sizes and the right panel's state are read in
 * Init and showEvent and written back in done.
 */
#include "ui/events/form_edit_event.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/entries/account.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/date_field.h"
#include "ui/common/frame_access_restrictions.h"
#include "ui/common/frame_schedule.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/schedule_kinds.h"
#include "ui/common/task_texts.h"
#include "ui/editor/attached_files.h"
#include "ui/editor/frame_category_selector.h"
#include "ui/editor/frame_file_selector.h"
#include "ui/events/event_form_sizes.h"
#include "ui/events/event_icons.h"
#include "ui/events/event_side_panel.h"

const QString TFormEditEvent::kSection = QStringLiteral("EventForm");

namespace {

constexpr int kMinWidth = 600;
constexpr int kMinHeight = 340;
// Tags given to each side panel and matched in PanelExpanding to tell which panel is opening.
constexpr int kCategoriesTag = 0;
constexpr int kFilesTag = 1;
constexpr int kScheduleTag = 2;

QToolButton* KindButton(QWidget* parent, const char* name, int icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setCheckable(true);
  button->setIcon(EventButtonIcon(icon));
  button->setIconSize(QSize(24, 24));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setMinimumHeight(30);
  return button;
}

// A grid of a label column (40 %, right-aligned) and a field column (60 %).
QGridLayout* LabelGrid(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(0, 40);
  grid->setColumnStretch(1, 60);
  return grid;
}

QLabel* AddRow(QGridLayout* grid, int row, const char* labelName, QWidget* field) {
  // The label is created on the grid's own widget. As the field's buddy it passes focus to the
  // field and, through SetLabel, its text as the field's accessible name.
  auto* label = new QLabel(grid->parentWidget());
  label->setObjectName(QString::fromLatin1(labelName));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  return label;
}

void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  // The buddy takes the label text as its accessible name, so a screen reader names the field.
  if (QWidget* buddy = label->buddy()) buddy->setAccessibleName(text);
}

}  // namespace

TFormEditEvent::TFormEditEvent(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("FormEditEvent"));
  setMinimumSize(kMinWidth, kMinHeight);
  setSizeGripEnabled(true);
  // The receiver is handed to the schedule, category and file frames in Init; a rebuild notice
  // reaching it runs Relayout.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == Notices::kRebuild) Relayout();
  });

  transactionType_ = new QWidget(this);
  transactionType_->setObjectName(QStringLiteral("TransactionType"));
  auto* bar = new QHBoxLayout(transactionType_);
  bar->setContentsMargins(0, 0, 0, 0);
  btTask_ = KindButton(transactionType_, "BtTask", EventButton::kTask);
  btEvent_ = KindButton(transactionType_, "BtEvent", EventButton::kEvent);
  kinds_ = new QButtonGroup(this);
  // Exclusive: checking one kind unchecks the other, so Collect reads the kind from btTask_ alone.
  kinds_->setExclusive(true);
  kinds_->addButton(btTask_);
  kinds_->addButton(btEvent_);
  // Made like a kind button and checkable, but kept out of the group; it toggles the right panel.
  btExSettings_ = KindButton(transactionType_, "BtExSettings", EventButton::kAdvanced);
  bar->addWidget(btTask_);
  bar->addWidget(btEvent_);
  bar->addStretch(1);
  bar->addWidget(btExSettings_);
  connect(btTask_, &QToolButton::clicked, this, &TFormEditEvent::KindClicked);
  connect(btEvent_, &QToolButton::clicked, this, &TFormEditEvent::KindClicked);
  connect(btExSettings_, &QToolButton::clicked, this, [this] {
    rightPanelVisible_ = !rightPanelVisible_;
    ApplyRightPanel();
  });

  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("LeftPanel"));
  // The left side keeps 250 px; Init also gives it at least 250 when sizing the splitter.
  left->setMinimumWidth(250);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* interval = new QWidget(left);
  interval->setObjectName(QStringLiteral("IntervalPanel"));
  QGridLayout* intervalGrid = LabelGrid(interval);
  edName_ = new QLineEdit(interval);
  edName_->setObjectName(QStringLiteral("EdName"));
  lbName_ = AddRow(intervalGrid, 0, "LbName", edName_);
  edDate_ = new QDateEdit(interval);
  edDate_->setObjectName(QStringLiteral("EdDate"));
  edDate_->setCalendarPopup(true);
  ShowLongDates(edDate_);
  lbDate_ = AddRow(intervalGrid, 1, "LbDate", edDate_);
  leftLayout->addWidget(interval);

  statusPanel_ = new QWidget(left);
  statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
  QGridLayout* statusGrid = LabelGrid(statusPanel_);
  cbStatus_ = new QComboBox(statusPanel_);
  cbStatus_->setObjectName(QStringLiteral("CBStatus"));
  // Three status and five priority items, indexed by value, matching the clamps in Show; their
  // texts are filled in Init.
  for (uint32_t i = 0; i < 3; ++i) cbStatus_->addItem(IconOf(StatusIconList(), i), QString());
  lbStatus_ = AddRow(statusGrid, 0, "LbStatus", cbStatus_);
  cbPriority_ = new QComboBox(statusPanel_);
  cbPriority_->setObjectName(QStringLiteral("CBPriority"));
  for (uint32_t i = 0; i < 5; ++i) cbPriority_->addItem(IconOf(PriorityIconList(), i), QString());
  lbPriority_ = AddRow(statusGrid, 1, "LbPriority", cbPriority_);
  leftLayout->addWidget(statusPanel_);

  auto* commentPanel = new QWidget(left);
  commentPanel->setObjectName(QStringLiteral("GridPanel2"));
  QGridLayout* commentGrid = LabelGrid(commentPanel);
  edComment_ = new QPlainTextEdit(commentPanel);
  edComment_->setObjectName(QStringLiteral("EdComment"));
  // Tab moves the focus on instead of inserting a tab, so the tab order passes through the
  // comment.
  edComment_->setTabChangesFocus(true);
  lbComment_ = AddRow(commentGrid, 0, "LbComment", edComment_);
  // The comment label sits at the top, beside the first line of the tall comment box.
  lbComment_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  // Stretch 1: the comment panel takes the spare height of the left side.
  leftLayout->addWidget(commentPanel, 1);

  auto* panels = new QWidget(this);
  panels->setObjectName(QStringLiteral("PanelGroup"));
  auto* panelLayout = new QVBoxLayout(panels);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(2);
  categories_ = new TFrameCategorySelector(session_, panels);
  categories_->setObjectName(QStringLiteral("FrameCategorySelector1"));
  files_ = new TFrameFileSelector(panels);
  files_->setObjectName(QStringLiteral("FrameFileSelector1"));
  schedule_ = new TFrameSchedule(panels);
  schedule_->setObjectName(QStringLiteral("FrameSchedule1"));
  auto addPanel = [&](const char* name, int tag, int icon, QWidget* content) {
    auto* panel =
        new TEventSidePanel(QString::fromLatin1(name), tag, EventButtonIcon(icon), panels);
    panel->SetContent(content);
    connect(panel, &TEventSidePanel::Expanding, this, &TFormEditEvent::PanelExpanding);
    panelLayout->addWidget(panel);
    return panel;
  };
  categoriesPanel_ =
      addPanel("CategoriesPanel", kCategoriesTag, EventButton::kCategories, categories_);
  filesPanel_ = addPanel("FilesPanel", kFilesTag, EventButton::kFiles, files_);
  schedulePanel_ = addPanel("SchedulePanel", kScheduleTag, EventButton::kSchedule, schedule_);
  // The stretch after the panels keeps them at the top when they are collapsed.
  panelLayout->addStretch(1);
  advanced_ = new QScrollArea(this);
  advanced_->setObjectName(QStringLiteral("AdvancedSettingsPanel"));
  advanced_->setWidget(panels);
  advanced_->setWidgetResizable(true);
  advanced_->setMinimumWidth(100);
  advanced_->setFrameShape(QFrame::NoFrame);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("RightSplitter"));
  splitter_->addWidget(left);
  splitter_->addWidget(advanced_);
  // Dragging cannot collapse either side; the right side is hidden only through ApplyRightPanel.
  splitter_->setChildrenCollapsible(false);
  // Only the left side grows when the dialog is resized.
  splitter_->setStretchFactor(0, 1);
  splitter_->setHandleWidth(8);

  bar_ = new TFrameAccessRestrictions(this);
  bar_->setObjectName(QStringLiteral("FrameAccessRestrictions1"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 0);
  layout->addWidget(transactionType_);
  layout->addWidget(splitter_, 1);
  layout->addWidget(bar_);

  // The tab order runs down the left side, from title to comment.
  setTabOrder(edName_, edDate_);
  setTabOrder(edDate_, cbStatus_);
  setTabOrder(cbStatus_, cbPriority_);
  setTabOrder(cbPriority_, edComment_);
}

TFormEditEvent::~TFormEditEvent() = default;

void TFormEditEvent::Init() {
  // Guarded, so the Execute methods and Prepare can each call it.
  if (initialized_) return;
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(34014, QStringLiteral("Event")));
  const QString task = GetLocalizedText(34015, QStringLiteral("Task"));
  const QString event = GetLocalizedText(34014, QStringLiteral("Event"));
  const QString advanced = GetLocalizedText(50, QStringLiteral("Advanced settings"));
  // Each button's text is also its accessible name.
  const std::pair<QToolButton*, QString> buttons[] = {
      {btTask_, task}, {btEvent_, event}, {btExSettings_, advanced}};
  for (const auto& [button, text] : buttons) {
    button->setText(text);
    button->setAccessibleName(text);
  }
  SetLabel(lbName_, GetLocalizedText(34003, QStringLiteral("Title")));
  SetLabel(lbDate_, GetLocalizedText(2010, QStringLiteral("Date")));
  SetLabel(lbStatus_, GetLocalizedText(414, QStringLiteral("Status")));
  SetLabel(lbPriority_, GetLocalizedText(428, QStringLiteral("Priority")));
  SetLabel(lbComment_, GetLocalizedText(2008, QStringLiteral("Comment")));
  categoriesPanel_->SetCaption(GetLocalizedText(2069, QStringLiteral("Categorize")));
  // The combo box items are in value order, so item i gets the text of status or priority i.
  const std::array<QString, 3> statuses = TaskStatusTexts();
  for (int i = 0; i < 3; ++i) cbStatus_->setItemText(i, statuses[size_t(i)]);
  const std::array<QString, 5> priorities = TaskPriorityTexts();
  for (int i = 0; i < 5; ++i) cbPriority_->setItemText(i, priorities[size_t(i)]);

  schedule_->Init(receiver_);
  categories_->Init(receiver_, dalvo::TCategory::kRootEventCategories);
  files_->Init(receiver_, AttachedFiles::PlacesFor(session_.Path()));
  bar_->Init(this, session_.Database());

  Settings::CSettingsStorage& settings = GetSettings();
  QSize available(kMinWidth, kMinHeight);
  // Without a primary screen the available size stays the minimum size.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    available = screen->availableGeometry().size();
  // Saved sizes go to ClampEventFormSizes with the minimum size and the screen's available size.
  // The defaults are the minimum size and a right panel of 300.
  const TEventFormSizes sizes =
      ClampEventFormSizes(settings.ReadInteger(kSection, QStringLiteral("Width"), kMinWidth),
                          settings.ReadInteger(kSection, QStringLiteral("Height"), kMinHeight),
                          settings.ReadInteger(kSection, QStringLiteral("RightPanelWidth"), 300),
                          QSize(kMinWidth, kMinHeight), available);
  resize(sizes.dialog);
  rightPanelWidth_ = sizes.rightPanel;
  // The left side gets the rest of the width, but at least 250. A 600 px dialog with a 300 px
  // right panel gives 300 and 300; with a 500 px right panel it gives 250 and 500.
  splitter_->setSizes({std::max(250, sizes.dialog.width() - rightPanelWidth_), rightPanelWidth_});
  initialized_ = true;
}

// --- The operations ---

uint64_t TFormEditEvent::ExecuteAdd(bool scheduledMode, dalvo::ADate proposed) {
  Init();
  // Each operation makes a fresh flow with the last entry date from the settings.
  TEventEditorFlow flow(session_.Database(), *this, GetSettings().LastEntryDate);
  return flow.ExecuteAdd(scheduledMode, proposed);
}

uint64_t TFormEditEvent::ExecuteEdit(bool scheduled, uint64_t id) {
  Init();
  TEventEditorFlow flow(session_.Database(), *this, GetSettings().LastEntryDate);
  return flow.ExecuteEdit(scheduled, id);
}

uint64_t TFormEditEvent::ExecuteCopy(bool scheduledSource, uint64_t sourceId, dalvo::ADate proposed,
                                     uint64_t categoryId, uint64_t familyMemberId, uint64_t payeeId,
                                     uint64_t projectId) {
  Init();
  TEventEditorFlow flow(session_.Database(), *this, GetSettings().LastEntryDate);
  return flow.ExecuteCopy(scheduledSource, sourceId, proposed, categoryId, familyMemberId, payeeId,
                          projectId);
}

// --- The form ---

void TFormEditEvent::Prepare(bool scheduledMode, bool dateShown, bool scheduleOffered) {
  Init();
  // Kept for showEvent, which reads it at the first show to choose the open panels.
  scheduledMode_ = scheduledMode;
  lbDate_->setVisible(dateShown);
  edDate_->setVisible(dateShown);
  schedulePanel_->setVisible(scheduleOffered);
}

void TFormEditEvent::Show(const TEventForm& form) {
  shown_ = form;
  (form.isTask ? btTask_ : btEvent_)->setChecked(true);
  statusPanel_->setVisible(form.isTask);
  bar_->SetRights(form.readOnly, form.hidden, form.ownerId);
  // The four directory ids and the tags go to the category selector in one call.
  categories_->SetValues({form.ids[0], form.ids[1], form.ids[2], form.ids[3]}, form.tagIds);
  files_->SetFiles(form.files);
  schedule_->SetRule(form.rule);
  edName_->setText(form.title);
  edComment_->setPlainText(form.comment);
  edDate_->setDate(ScheduleKinds::ToQDate(form.date));
  // Out-of-range values are clamped into the item ranges, 0..2 and 0..4.
  cbStatus_->setCurrentIndex(std::clamp(form.status, 0, 2));
  cbPriority_->setCurrentIndex(std::clamp(form.priority, 0, 4));
  // Relayout after filling, so the captions and panel heights match the new rule and files.
  Relayout();
}

bool TFormEditEvent::Run() { return exec() == QDialog::Accepted; }

TEventForm TFormEditEvent::Collect() {
  // Starting from the shown form keeps every field the dialog has no control for.
  TEventForm form = shown_;
  form.readOnly = bar_->ReadOnly();
  form.hidden = bar_->Hidden();
  form.ownerId = bar_->OwnerId();
  TFrameCategorySelector::TIds ids{};
  categories_->GetValues(ids, form.tagIds);
  form.ids = {ids[0], ids[1], ids[2], ids[3]};
  form.files = files_->GetFiles();
  schedule_->GetRule(form.rule);
  form.title = edName_->text();
  form.comment = edComment_->toPlainText();
  form.isTask = btTask_->isChecked();
  // A date the picker cannot show (a damaged entry) is kept as it was.
  if (edDate_->date().isValid()) form.date = ScheduleKinds::FromQDate(edDate_->date());
  // Status and priority are read for an event too; the status panel is only hidden.
  form.status = cbStatus_->currentIndex();
  form.priority = cbPriority_->currentIndex();
  return form;
}

void TFormEditEvent::ShowMessage(const QString& text) {
  // The warning shows over the parent window when there is one.
  TMessageBox::Warning(parentWidget() ? parentWidget() : this, text);
}

void TFormEditEvent::KindClicked() { statusPanel_->setVisible(btTask_->isChecked()); }

void TFormEditEvent::Relayout() {
  // The date can be edited only while no schedule rule is chosen.
  edDate_->setEnabled(schedule_->Kind() == dalvo::TScheduleRule::kNone);
  schedulePanel_->SetContentHeight(schedule_->GetRequiredHeight());
  schedule_->AdjustListHeight();
  categoriesPanel_->SetContentHeight(categories_->GetPreferredHeight());
  filesPanel_->SetContentHeight(files_->GetPreferredHeight());
  schedulePanel_->SetCaption(ScheduleKinds::SchedulePanelCaption(schedule_->Kind()));
  // The files caption carries the count, for example "Files (3)" for three files.
  filesPanel_->SetCaption(GetLocalizedText(2057, QStringLiteral("Files")) + QStringLiteral(" (") +
                          QString::number(files_->Count()) + QLatin1Char(')'));
}

void TFormEditEvent::PanelExpanding(TEventSidePanel* panel) {
  if (!panel) return;
  switch (panel->Tag()) {
    case kCategoriesTag:
      categoriesPanel_->SetContentHeight(categories_->GetPreferredHeight());
      break;
    case kFilesTag:
      filesPanel_->SetContentHeight(files_->GetPreferredHeight());
      break;
    case kScheduleTag:
      schedulePanel_->SetContentHeight(schedule_->GetRequiredHeight());
      schedule_->AdjustListHeight();
      break;
    default:
      break;
  }
  // One panel open at most.
  for (TEventSidePanel* other : {categoriesPanel_, filesPanel_, schedulePanel_})
    if (other != panel) other->SetExpanded(false);
}

void TFormEditEvent::ApplyRightPanel() {
  advanced_->setVisible(rightPanelVisible_);
  btExSettings_->setChecked(rightPanelVisible_);
}

void TFormEditEvent::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows and every show after the first leave the panels as the user left them.
  if (event->spontaneous() || shownOnce_) return;
  shownOnce_ = true;
  // Scheduled mode always opens the right panel, where the schedule panel is; otherwise the saved
  // choice decides.
  rightPanelVisible_ = scheduledMode_ || GetSettings().ReadInteger(
                                             kSection, QStringLiteral("RightPanelVisible"), 0) == 1;
  ApplyRightPanel();
  // The categories panel opens for a plain event, the schedule panel in scheduled mode.
  categoriesPanel_->SetExpanded(!scheduledMode_);
  filesPanel_->SetExpanded(false);
  schedulePanel_->SetExpanded(scheduledMode_);
  edName_->setFocus();
}

void TFormEditEvent::done(int result) {
  Settings::CSettingsStorage& settings = GetSettings();
  // A minimized window's size is not saved.
  if (!isMinimized()) {
    settings.WriteInteger(kSection, QStringLiteral("Width"), width());
    settings.WriteInteger(kSection, QStringLiteral("Height"), height());
  }
  // A hidden right panel saves the width read in Init again instead of the widget's width.
  const int right = advanced_->isVisible() ? advanced_->width() : rightPanelWidth_;
  settings.WriteInteger(kSection, QStringLiteral("RightPanelWidth"), right);
  settings.WriteInteger(kSection, QStringLiteral("RightPanelVisible"), rightPanelVisible_ ? 1 : 0);
  // The settings are written before QDialog::done closes the dialog, on accept and reject alike.
  QDialog::done(result);
}
