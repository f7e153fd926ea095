/*
 * Edits one schedule rule through a kind list, a week-parity list, a day-of-month list, an
 * every-N-days spin box, a grey hint, a check list of weekdays or months, a virtual box and a
 * start/end date panel. The working copy rule_ is the shared state: SetRule loads it into the
 * controls, ticks write straight back into its flags, and GetRule reads the other controls into it
 * and copies it out. ShowKind shows the rows that RowsOf(kind) asks for and rebuilds the check
 * list from the stored flags. The showing_ flag mutes the kind list while SetRule moves it, so
 * SetRule posts Notices::kRebuild once.
 */
#include "ui/common/frame_schedule.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "services/calendar_names.h"
#include "services/process_services.h"
#include "ui/common/date_field.h"
#include "ui/common/item_view_accessible.h"
#include "ui/common/schedule_kinds.h"

using namespace ScheduleKinds;

namespace {

// Upper bound of the day-count spin box; with its lower bound of 1, every count GetRule reads fits
// the uint16_t interval.
constexpr int kMaxEveryDays = 10000;

// Layouts cache their sizes; after rows were shown or hidden the frame asks
// them afresh.
void InvalidateLayouts(QWidget* root) {
  // findChildren searches the whole tree, so layouts nested inside panels and rows are reached as
  // well.
  for (QLayout* layout : root->findChildren<QLayout*>()) layout->invalidate();
  // The frame's top layout is invalidated too, so the sizeHint that GetRequiredHeight reads is
  // computed afresh.
  if (root->layout() != nullptr) root->layout()->invalidate();
}

}  // namespace

TFrameSchedule::TFrameSchedule(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FrameSchedule"));

  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("CBType"));
  // Four blank entries, one per kind; Translate gives them their texts by the kEntry indexes, and
  // KindOfEntry maps an index back to a rule kind.
  for (int i = 0; i < 4; ++i) type_->addItem(QString());

  everyWeek_ = new QComboBox(this);
  everyWeek_->setObjectName(QStringLiteral("CBEveryWeek"));
  for (int i = 0; i < 3; ++i) everyWeek_->addItem(QString());

  dayOfMonth_ = new QComboBox(this);
  dayOfMonth_->setObjectName(QStringLiteral("CBDayOfMonth"));
  dayOfMonth_->setMaxVisibleItems(15);
  // Entries 1 to 32; Translate renames the one at index 31 to the localized "Last", and
  // DayOfMonthEntry and DayOfMonthOf convert between these indexes and the rule's interval.
  for (int day = 1; day <= 32; ++day) dayOfMonth_->addItem(QString::number(day));
  monthly_ = new QLabel(this);
  monthly_->setObjectName(QStringLiteral("LbMonthly"));
  monthly_->setBuddy(dayOfMonth_);

  everyDay1_ = new QLabel(this);
  everyDay1_->setObjectName(QStringLiteral("LbEveryDay1"));
  everyDay_ = new QSpinBox(this);
  everyDay_->setObjectName(QStringLiteral("EdEveryDay"));
  everyDay_->setRange(1, kMaxEveryDays);
  everyDay_->setValue(1);
  everyDay1_->setBuddy(everyDay_);
  everyDay2_ = new QLabel(this);
  everyDay2_->setObjectName(QStringLiteral("LbEveryDay2"));

  currentWeek_ = new QLabel(this);
  currentWeek_->setObjectName(QStringLiteral("LbCurrentWeek"));
  // The parity hint is drawn small and in the palette's disabled text colour, so it reads as a
  // note rather than a control.
  QFont small = currentWeek_->font();
  small.setPointSize(8);
  currentWeek_->setFont(small);
  QPalette grey = currentWeek_->palette();
  grey.setColor(QPalette::WindowText, grey.color(QPalette::Disabled, QPalette::WindowText));
  currentWeek_->setPalette(grey);

  checkList_ = new QListWidget(this);
  checkList_->setObjectName(QStringLiteral("CheckBoxList"));
  // A screen reader ticks the days and months as a click on their boxes does.
  VTUtils::AnswerTicks(checkList_);

  ghostPanel_ = new QWidget(this);
  ghostPanel_->setObjectName(QStringLiteral("GhostPanel"));
  ghost_ = new QCheckBox(ghostPanel_);
  ghost_->setObjectName(QStringLiteral("CBGhost"));
  auto* ghostLayout = new QHBoxLayout(ghostPanel_);
  ghostLayout->setContentsMargins(0, 4, 0, 4);
  ghostLayout->addWidget(ghost_);

  activityPanel_ = new QWidget(this);
  activityPanel_->setObjectName(QStringLiteral("ActivityPanel"));
  start_ = new QLabel(activityPanel_);
  start_->setObjectName(QStringLiteral("LbStart"));
  start_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  beginDate_ = NewDateField(activityPanel_, QStringLiteral("EdBeginDate"));
  start_->setBuddy(beginDate_);
  ends_ = new QLabel(activityPanel_);
  ends_->setObjectName(QStringLiteral("LbEnds"));
  ends_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  endChecked_ = new QCheckBox(activityPanel_);
  endChecked_->setObjectName(QStringLiteral("CBEndDate"));
  endDate_ = NewDateField(activityPanel_, QStringLiteral("EdEndDate"));
  // The end date stays disabled until the end box is ticked; the toggled connection below keeps
  // the two in step.
  endDate_->setEnabled(false);
  ends_->setBuddy(endDate_);
  auto* activity = new QGridLayout(activityPanel_);
  activity->setContentsMargins(0, 0, 0, 0);
  activity->addWidget(start_, 0, 0);
  activity->addWidget(beginDate_, 0, 1, 1, 2);
  activity->addWidget(ends_, 1, 0);
  activity->addWidget(endChecked_, 1, 1);
  activity->addWidget(endDate_, 1, 2);
  // The label column takes 30 parts of the spare width and the date column 70; the end check box
  // column takes none.
  activity->setColumnStretch(0, 30);
  activity->setColumnStretch(2, 70);

  auto* secondRow = new QHBoxLayout;
  secondRow->addWidget(everyWeek_, 1);
  secondRow->addWidget(dayOfMonth_);
  secondRow->addWidget(monthly_, 1);
  secondRow->addWidget(everyDay1_);
  secondRow->addWidget(everyDay_);
  secondRow->addWidget(everyDay2_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(type_);
  layout->addLayout(secondRow);
  layout->addWidget(currentWeek_);
  layout->addWidget(checkList_);
  layout->addWidget(ghostPanel_);
  layout->addWidget(activityPanel_);
  layout->addStretch(1);

  setTabOrder(type_, everyWeek_);
  setTabOrder(everyWeek_, dayOfMonth_);
  setTabOrder(dayOfMonth_, everyDay_);
  setTabOrder(everyDay_, checkList_);
  setTabOrder(checkList_, ghost_);
  setTabOrder(ghost_, beginDate_);
  setTabOrder(beginDate_, endChecked_);
  setTabOrder(endChecked_, endDate_);

  // setCheckState on a list item also emits itemChanged, so ShowKind blocks the list's signals
  // while it refills the list.
  connect(type_, &QComboBox::currentIndexChanged, this, &TFrameSchedule::CBTypeChange);
  connect(everyWeek_, &QComboBox::currentIndexChanged, this, &TFrameSchedule::CBEveryWeekChange);
  connect(checkList_, &QListWidget::itemChanged, this, &TFrameSchedule::CheckBoxListClickCheck);
  connect(endChecked_, &QCheckBox::toggled, endDate_, &QDateEdit::setEnabled);

  // Translate runs first because ShowKind reads item names by index from weekdays_ and months_,
  // which stay empty until Translate fills them.
  Translate();
  ShowKind(rule_.kind);
  beginDate_->setDate(ToQDate(rule_.firstDay));
  endDate_->setDate(ToQDate(rule_.lastDay));
}

void TFrameSchedule::Translate() {
  weekdays_ = LocalizedDayNames();
  months_ = LocalizedMonthNames();
  type_->setItemText(kEntryNotSet, GetLocalizedText(17001, QStringLiteral("Not set")));
  type_->setItemText(kEntryWeekly, GetLocalizedText(17003, QStringLiteral("Weekly")));
  type_->setItemText(kEntryMonthly,
                     GetLocalizedText(17004, QStringLiteral("Monthly")) + QStringLiteral(" (") +
                         GetLocalizedText(17011, QStringLiteral("Annually")) + QLatin1Char(')'));
  type_->setItemText(kEntryRegular, GetLocalizedText(17002, QStringLiteral("Regular")));
  type_->setAccessibleName(GetLocalizedText(2040, QStringLiteral("Schedule")));
  everyWeek_->setItemText(0, GetLocalizedText(17018, QStringLiteral("Every week")));
  everyWeek_->setItemText(1, GetLocalizedText(17019, QStringLiteral("Every odd week")));
  everyWeek_->setItemText(2, GetLocalizedText(17020, QStringLiteral("Every even week")));
  everyWeek_->setAccessibleName(GetLocalizedText(17003, QStringLiteral("Weekly")));
  dayOfMonth_->setItemText(31, GetLocalizedText(17023, QStringLiteral("Last")));
  monthly_->setText(GetLocalizedText(17010, QStringLiteral("day of the month(s)")));
  dayOfMonth_->setAccessibleName(monthly_->text());
  everyDay1_->setText(GetLocalizedText(17013, QStringLiteral("Every")));
  everyDay2_->setText(GetLocalizedText(17014, QStringLiteral("day(s)")));
  everyDay_->setAccessibleName(everyDay1_->text());
  start_->setText(GetLocalizedText(17017, QStringLiteral("Start")));
  beginDate_->setAccessibleName(start_->text());
  ends_->setText(GetLocalizedText(17016, QStringLiteral("End")));
  endDate_->setAccessibleName(ends_->text());
  endChecked_->setAccessibleName(ends_->text());
  ghost_->setText(GetLocalizedText(17027, QStringLiteral("Virtual (don't create entries)")));
  // The hint is worked out from today's date each time the texts are set.
  currentWeek_->setText(CurrentWeekHint(dalvo::ADate::Today()));
  // The ticks stay; the names follow the language.
  const QStringList& names = rule_.kind == dalvo::TScheduleRule::kWeekly ? weekdays_ : months_;
  // The loop stops at the shorter of the list and the names, so a list left over from another kind
  // is never read past its end.
  for (int i = 0; i < checkList_->count() && i < names.size(); ++i)
    checkList_->item(i)->setText(names[i]);
  checkList_->setAccessibleName(ScheduleKinds::KindCaption(rule_.kind));
}

void TFrameSchedule::Init(const TNoticeTarget& host) {
  host_ = host;
  const dalvo::ADate today = dalvo::ADate::Today();
  rule_.firstDay = today;
  // Until SetRule replaces it, the working rule ends 31 days after today by day number.
  rule_.lastDay = dalvo::ADate(today.DayNumber() + 31);
  Translate();
}

// Shows the rows that suit the kind and, for kinds with a check list, rebuilds that list from the
// stored flags; the other kind's ticks stay in rule_ untouched.
void TFrameSchedule::ShowKind(uint8_t kind) {
  rule_.kind = kind;
  const TRows rows = RowsOf(kind);
  activityPanel_->setVisible(rows.startAndEnd);
  ghostPanel_->setVisible(rows.startAndEnd);
  everyWeek_->setVisible(rows.parity);
  checkList_->setVisible(rows.checkList);
  dayOfMonth_->setVisible(rows.dayOfMonth);
  monthly_->setVisible(rows.dayOfMonth);
  everyDay1_->setVisible(rows.everyDays);
  everyDay_->setVisible(rows.everyDays);
  everyDay2_->setVisible(rows.everyDays);
  ShowHint();

  if (rows.checkItems > 0) {
    // Seven items means weekdays, and any other positive count means months, e.g. 12 takes months_
    // and rule_.months.
    const bool weekly = rows.checkItems == 7;
    const QStringList& names = weekly ? weekdays_ : months_;
    const uint8_t* flags = weekly ? rule_.weekdays : rule_.months;
    // Without the blocker, itemChanged would fire while items are half set up, and
    // CheckBoxListClickCheck would write their unfinished states into rule_'s flags.
    const QSignalBlocker quiet(checkList_);
    checkList_->clear();
    for (int i = 0; i < rows.checkItems; ++i) {
      auto* item = new QListWidgetItem(names[i], checkList_);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setCheckState(flags[i] != 0 ? Qt::Checked : Qt::Unchecked);
    }
    checkList_->setAccessibleName(ScheduleKinds::KindCaption(kind));
  }
  InvalidateLayouts(this);
}

void TFrameSchedule::ShowHint() {
  // The hint shows only where the parity row is visible and a parity other than every week is
  // chosen, e.g. "Every odd week" on a weekly rule.
  currentWeek_->setVisible(RowsOf(rule_.kind).parity &&
                           everyWeek_->currentIndex() != dalvo::TScheduleRule::kEveryWeek);
}

void TFrameSchedule::CBTypeChange(int entry) {
  // SetRule sets showing_ while it moves this list, so its setCurrentIndex calls neither reshow
  // the rows nor post a second kRebuild.
  if (showing_) return;
  ShowKind(KindOfEntry(entry));
  // The visible rows changed, so the host is told to ask for the new height.
  PostNotice(host_, Notices::kRebuild);
}

void TFrameSchedule::CBEveryWeekChange() {
  ShowHint();
  InvalidateLayouts(this);
}

void TFrameSchedule::CheckBoxListClickCheck() {
  uint8_t* flags = nullptr;
  int count = 0;
  // Copies every tick of the list into the current kind's flags, 1 for ticked and 0 otherwise;
  // kinds without a list leave all flags alone.
  if (rule_.kind == dalvo::TScheduleRule::kMonthly) {
    flags = rule_.months;
    count = 12;
  } else if (rule_.kind == dalvo::TScheduleRule::kWeekly) {
    flags = rule_.weekdays;
    count = 7;
  } else {
    return;
  }
  // Bounded by both the flag count and the list size, so a shorter list leaves the remaining flags
  // as they were.
  for (int i = 0; i < count && i < checkList_->count(); ++i)
    flags[i] = checkList_->item(i)->checkState() == Qt::Checked ? 1 : 0;
}

void TFrameSchedule::SetRule(const dalvo::TScheduleRule& rule) {
  // showing_ stays set until every control is filled, muting CBTypeChange for each setCurrentIndex
  // below.
  showing_ = true;
  rule_ = rule;
  // ShowKind runs before the other controls are set, so the check list is rebuilt from the new
  // rule's flags.
  ShowKind(rule_.kind);
  // The switch below sets the kind list only for the three other kinds, so the not-set case is
  // done here.
  if (rule_.kind == dalvo::TScheduleRule::kNone) type_->setCurrentIndex(kEntryNotSet);
  beginDate_->setDate(ToQDate(rule_.firstDay));
  endDate_->setDate(ToQDate(rule_.lastDay));
  // setChecked emits toggled only when the state changes, so the end date's enabled state is also
  // set directly.
  endChecked_->setChecked(rule_.hasEnd != 0);
  endDate_->setEnabled(rule_.hasEnd != 0);
  ghost_->setChecked(rule_.isVirtual != 0);
  switch (rule_.kind) {
    case dalvo::TScheduleRule::kWeekly:
      type_->setCurrentIndex(kEntryWeekly);
      break;
    case dalvo::TScheduleRule::kMonthly:
      type_->setCurrentIndex(kEntryMonthly);
      dayOfMonth_->setCurrentIndex(DayOfMonthEntry(rule_.interval));
      break;
    case dalvo::TScheduleRule::kEveryNDays:
      type_->setCurrentIndex(kEntryRegular);
      // QSpinBox clamps to 1..10000, so an interval outside that range is shown, and later read
      // back, clamped.
      everyDay_->setValue(rule_.interval);
      break;
    default:
      break;
  }
  // The parity is shown whatever the kind, so switching to weekly later finds the stored parity.
  everyWeek_->setCurrentIndex(ParityEntry(rule_.weekParity));
  ShowHint();
  InvalidateLayouts(this);
  showing_ = false;
  // One kRebuild reaches the host per SetRule, after showing_ is cleared.
  PostNotice(host_, Notices::kRebuild);
}

void TFrameSchedule::GetRule(dalvo::TScheduleRule& rule) {
  // Dates and the end flag are read for every kind, even where the date panel is hidden.
  rule_.firstDay = FromQDate(beginDate_->date());
  rule_.lastDay = FromQDate(endDate_->date());
  rule_.hasEnd = endChecked_->isChecked() ? 1 : 0;
  // Only the current kind's fields are read back; the others keep their stored values, so
  // switching away from a kind and back loses nothing.
  switch (rule_.kind) {
    case dalvo::TScheduleRule::kEveryNDays:
      rule_.interval = static_cast<uint16_t>(everyDay_->value());
      break;
    case dalvo::TScheduleRule::kMonthly:
      rule_.interval = DayOfMonthOf(dayOfMonth_->currentIndex());
      // The ticks are read once more so the copied rule matches the list as shown.
      CheckBoxListClickCheck();
      break;
    case dalvo::TScheduleRule::kWeekly:
      // max(0, ...) turns the -1 that a combo box reports with no current item into 0, before the
      // cast would turn it into 255.
      rule_.weekParity = static_cast<uint8_t>(
          ParityEntry(static_cast<uint8_t>(std::max(0, everyWeek_->currentIndex()))));
      CheckBoxListClickCheck();
      break;
    default:
      break;
  }
  rule_.isVirtual = ghost_->isChecked() ? 1 : 0;
  rule = rule_;
}

void TFrameSchedule::AdjustListHeight() {
  const int items = RowsOf(rule_.kind).checkItems;
  // Kinds without check items leave the list's height alone.
  if (items == 0) return;
  // Every row is taken to be as tall as the first; with no measurable row, a font line plus 2
  // pixels is used. Example: 7 rows of 20 pixels give 7 * 20 + 8 = 148.
  int row = checkList_->sizeHintForRow(0);
  if (row <= 0) row = fontMetrics().height() + 2;
  checkList_->setFixedHeight(row * items + 8);
}

int TFrameSchedule::GetRequiredHeight() {
  // The list gets its fixed height first and the layouts are invalidated after, so the returned
  // size hint includes it.
  AdjustListHeight();
  InvalidateLayouts(this);
  return layout()->sizeHint().height();
}
