/*
 * Drives TFrameSchedule through its child widgets, found by object name, and checks what GetRule
 * reads back after SetRule showed a rule and the widgets were then changed. The fixture puts the
 * frame under a host widget and wires it to a receiver that counts kRebuild notices; Rebuilds has
 * to run the event loop before those counts can be seen. The cases cover which rows each kind
 * shows, how out-of-range values are brought into range, and which values survive switches between
 * kinds. They also cover toggles made through the accessibility interface and how the required
 * height grows with the kind.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include "ui/common/frame_schedule.h"
#include "ui/common/schedule_kinds.h"
#include "ui/support/active_accessibility.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using dalvo::TScheduleRule;

namespace {

class ScheduleFrame : public testing::Test {
 protected:
  ScheduleFrame() {
    // The receiver is made first because Init takes it.
    receiver_ = new TNoticeReceiver(&host_, [this](const TNotice& n) {
      if (n.message == Notices::kRebuild) ++rebuilds_;
    });
    frame_ = new TFrameSchedule(&host_);
    frame_->Init(receiver_);
  }

  // The notices posted since the last call.
  int Rebuilds() {
    // Notices are posted, so they count only after the event loop delivers them. The counter is
    // then reset, so each call reports just the notices since the previous call.
    QCoreApplication::processEvents();
    const int count = rebuilds_;
    rebuilds_ = 0;
    return count;
  }
  template <typename T>
  T* Child(const char* name) {
    return FindChild<T>(frame_, QString::fromLatin1(name));
  }
  // isVisibleTo the frame tells whether the row would show, which works although the host is never
  // shown in most tests.
  bool Shown(const char* name) { return Child<QWidget>(name)->isVisibleTo(frame_); }
  TScheduleRule Rule() {
    TScheduleRule rule;
    frame_->GetRule(rule);
    return rule;
  }
  void Tick(int row, bool on) {
    // The list holds the weekdays, Monday first, for a weekly rule and the twelve months for a
    // monthly one.
    Child<QListWidget>("CheckBoxList")->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  bool Ticked(int row) {
    return Child<QListWidget>("CheckBoxList")->item(row)->checkState() == Qt::Checked;
  }

  TWindowTestEnvironment world_;
  QWidget host_;
  TNoticeReceiver* receiver_;
  TFrameSchedule* frame_;
  int rebuilds_ = 0;
};

TEST_F(ScheduleFrame, ADefaultRuleShowsNotSetAloneAndComesBackUnchanged) {
  frame_->SetRule(TScheduleRule());
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_EQ(Child<QComboBox>("CBType")->currentText(), "Not set");
  for (const char* row : {"CBEveryWeek", "CheckBoxList", "CBDayOfMonth", "EdEveryDay", "CBGhost",
                          "EdBeginDate", "LbCurrentWeek"})
    EXPECT_FALSE(Shown(row)) << row;

  // For a rule with no days, GetRule fills firstDay with today and lastDay with 30 days on, yet
  // the result still compares equal to a default rule.
  const TScheduleRule rule = Rule();
  EXPECT_EQ(rule.kind, TScheduleRule::kNone);
  EXPECT_EQ(rule.firstDay.DayNumber(), kToday);
  EXPECT_EQ(rule.lastDay.DayNumber(), kToday + 30);
  EXPECT_EQ(rule.hasEnd, 0);
  EXPECT_EQ(rule.interval, 0);
  EXPECT_EQ(rule, TScheduleRule());
}

TEST_F(ScheduleFrame, DayOfMonthAndParityOutsideTheirListsTakeTheNearestEntry) {
  struct Case {
    uint16_t day;
    QString shown;
    uint16_t back;
  };
  // Day 32 shows as Last and comes back as 32. Day 0 lies below the list and takes its first
  // entry, 1. Day 400 lies above it, takes Last and comes back as 32. Day 15 lies inside and
  // stays.
  const Case cases[] = {{32, QStringLiteral("Last"), 32},
                        {0, QStringLiteral("1"), 1},
                        {15, QStringLiteral("15"), 15},
                        {400, QStringLiteral("Last"), 32}};
  for (const Case& c : cases) {
    TScheduleRule rule;
    rule.kind = TScheduleRule::kMonthly;
    // A monthly rule keeps its day of month in interval.
    rule.interval = c.day;
    frame_->SetRule(rule);
    EXPECT_EQ(Child<QComboBox>("CBDayOfMonth")->currentText(), c.shown) << c.day;
    EXPECT_EQ(Rule().interval, c.back) << c.day;
  }

  TScheduleRule weekly;
  weekly.kind = TScheduleRule::kWeekly;
  // 7 is not one of the parity values: the frame selects the even-weeks entry, and GetRule then
  // gives kEvenWeeks.
  weekly.weekParity = 7;
  frame_->SetRule(weekly);
  EXPECT_EQ(Child<QComboBox>("CBEveryWeek")->currentText(), "Every even week");
  EXPECT_EQ(Rule().weekParity, TScheduleRule::kEvenWeeks);
}

TEST_F(ScheduleFrame, TheWeekHintShowsForOddOrEvenWeeksOnly) {
  TScheduleRule rule;
  rule.kind = TScheduleRule::kWeekly;
  rule.weekParity = TScheduleRule::kEvenWeeks;
  frame_->SetRule(rule);
  EXPECT_TRUE(Shown("LbCurrentWeek"));
  // 15 December 2026 lies in week 50 counted from 0: week 51, an odd one.
  EXPECT_EQ(Child<QLabel>("LbCurrentWeek")->text(), "Current week is odd");
  // Entry 0 is every week, so the hint hides and the rule's parity becomes kEveryWeek.
  Child<QComboBox>("CBEveryWeek")->setCurrentIndex(0);
  EXPECT_FALSE(Shown("LbCurrentWeek"));
  EXPECT_EQ(Rule().weekParity, TScheduleRule::kEveryWeek);
}

TEST_F(ScheduleFrame, TicksDayOfMonthAndCountSurviveTripsThroughOtherKinds) {
  TScheduleRule rule;
  rule.kind = TScheduleRule::kEveryNDays;
  rule.interval = 5;
  frame_->SetRule(rule);
  EXPECT_EQ(Child<QSpinBox>("EdEveryDay")->value(), 5);

  QComboBox* type = Child<QComboBox>("CBType");
  // A kind change keeps the other kinds' widgets, so ticks set here outlast the switches below.
  type->setCurrentIndex(ScheduleKinds::kEntryWeekly);
  Tick(0, false);  // Monday off
  type->setCurrentIndex(ScheduleKinds::kEntryMonthly);
  EXPECT_EQ(Child<QListWidget>("CheckBoxList")->count(), 12);
  Tick(11, false);  // December off
  // Monthly takes the day of month the list shows, not the count of 5.
  EXPECT_EQ(Rule().interval, 1);
  type->setCurrentIndex(ScheduleKinds::kEntryWeekly);
  // Monday's tick, cleared while weekly, is still cleared after a trip through monthly, and
  // Tuesday is still ticked.
  EXPECT_FALSE(Ticked(0));
  EXPECT_TRUE(Ticked(1));
  type->setCurrentIndex(ScheduleKinds::kEntryRegular);
  EXPECT_EQ(Child<QSpinBox>("EdEveryDay")->value(), 5);

  // GetRule writes the weekday and month ticks even for a rule counted in days, so edits made
  // under the other kinds come back as well.
  const TScheduleRule back = Rule();
  EXPECT_EQ(back.kind, TScheduleRule::kEveryNDays);
  EXPECT_EQ(back.interval, 5);
  EXPECT_EQ(back.weekdays[0], 0);
  EXPECT_EQ(back.weekdays[1], 1);
  EXPECT_EQ(back.months[11], 0);
  EXPECT_EQ(back.months[0], 1);
}

// While a screen reader runs (the frame made with accessibility on), it
// ticks and clears the days of a weekly rule and the months of a monthly
// one, as clicks on their boxes do.
TEST_F(ScheduleFrame, AScreenReaderTicksTheDaysAndTheMonths) {
  TActiveAccessibility screenReader;
  // The frame is made again after the screen reader is on, because this test needs a frame created
  // with accessibility active.
  delete frame_;
  frame_ = new TFrameSchedule(&host_);
  frame_->Init(receiver_);
  host_.show();
  // A failing ASSERT inside this lambda returns only from the lambda, and the test goes on. Each
  // toggle first checks that the box is in the opposite state, then that the toggle action flipped
  // it.
  const auto toggle = [this](int row, bool ticked) {
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(Child<QListWidget>("CheckBoxList"));
    ASSERT_TRUE(list && list->tableInterface());
    QAccessibleInterface* box = list->tableInterface()->cellAt(row, 0);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->state().checkable);
    EXPECT_EQ(bool(box->state().checked), !ticked) << row;
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(bool(box->state().checked), ticked) << row;
  };

  TScheduleRule weekly;
  weekly.kind = TScheduleRule::kWeekly;
  weekly.interval = 1;
  for (uint8_t& day : weekly.weekdays) day = 0;
  weekly.weekdays[0] = 1;  // Mondays
  frame_->SetRule(weekly);
  // Ticking Wednesday and then clearing Monday leaves Wednesday as the only day of the seven.
  toggle(2, true);  // Wednesday
  toggle(0, false);
  TScheduleRule rule = Rule();
  EXPECT_EQ(rule.kind, TScheduleRule::kWeekly);
  EXPECT_EQ(std::vector<uint8_t>(rule.weekdays, rule.weekdays + 7),
            (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 0}));

  TScheduleRule monthly;
  monthly.kind = TScheduleRule::kMonthly;
  monthly.interval = 1;  // every month flagged
  frame_->SetRule(monthly);
  // Clearing December leaves November ticked.
  toggle(11, false);  // December
  rule = Rule();
  EXPECT_EQ(rule.months[11], 0);
  EXPECT_EQ(rule.months[10], 1);
}

TEST_F(ScheduleFrame, ACountBelowOneNeverLeavesTheFrame) {
  TScheduleRule rule;
  rule.kind = TScheduleRule::kEveryNDays;
  rule.interval = 0;
  // An interval of 0 comes back as 1, a spin value of -3 as 1, and 20000 as 10000, so the count
  // stays within 1 to 10000.
  frame_->SetRule(rule);
  EXPECT_EQ(Rule().interval, 1);
  Child<QSpinBox>("EdEveryDay")->setValue(-3);
  EXPECT_EQ(Rule().interval, 1);
  Child<QSpinBox>("EdEveryDay")->setValue(20000);
  EXPECT_EQ(Rule().interval, 10000);
}

TEST_F(ScheduleFrame, AnUncheckedEndStillGivesTheEndDayShown) {
  TScheduleRule rule;
  rule.kind = TScheduleRule::kMonthly;
  rule.interval = TScheduleRule::kLastDayOfMonth;
  rule.firstDay = dalvo::ADate(kToday - 10);
  rule.lastDay = dalvo::ADate(kToday + 100);
  rule.hasEnd = 1;
  rule.isVirtual = 1;
  frame_->SetRule(rule);
  // Shown unchanged, every field round-trips, including the end and ghost flags.
  EXPECT_EQ(Rule(), rule);
  Child<QCheckBox>("CBEndDate")->setChecked(false);
  Child<QCheckBox>("CBGhost")->setChecked(false);
  // Clearing the end box sets hasEnd to 0 but keeps the day the date edit shows. Clearing CBGhost
  // clears isVirtual.
  const TScheduleRule back = Rule();
  EXPECT_EQ(back.hasEnd, 0);
  EXPECT_EQ(back.lastDay.DayNumber(), kToday + 100);
  EXPECT_EQ(back.isVirtual, 0);
}

TEST_F(ScheduleFrame, EachKindChangeAndEachShownRulePostOneRebuild) {
  // Drains the notices left over from building the frame, so the counts below start at zero.
  Rebuilds();
  TScheduleRule rule;
  rule.kind = TScheduleRule::kWeekly;
  frame_->SetRule(rule);
  EXPECT_EQ(Rebuilds(), 1);
  // A kind change posts one rebuild, and Kind follows the combo at once.
  Child<QComboBox>("CBType")->setCurrentIndex(ScheduleKinds::kEntryRegular);
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_EQ(frame_->Kind(), TScheduleRule::kEveryNDays);
  // Changing only the week parity posts no rebuild.
  Child<QComboBox>("CBEveryWeek")->setCurrentIndex(1);
  EXPECT_EQ(Rebuilds(), 0);
}

TEST_F(ScheduleFrame, TheRequiredHeightGrowsWithTheRowsOfTheKind) {
  int heights[4];
  const uint8_t kinds[] = {TScheduleRule::kNone, TScheduleRule::kEveryNDays, TScheduleRule::kWeekly,
                           TScheduleRule::kMonthly};
  for (int i = 0; i < 4; ++i) {
    TScheduleRule rule;
    rule.kind = kinds[i];
    frame_->SetRule(rule);
    // Heights grow strictly from no kind, to days, to weekly, to monthly.
    heights[i] = frame_->GetRequiredHeight();
  }
  EXPECT_LT(heights[0], heights[1]);
  EXPECT_LT(heights[1], heights[2]);
  EXPECT_LT(heights[2], heights[3]);
  // The last rule set was monthly, so the list holds the twelve months, and AdjustListHeight
  // leaves room for all twelve rows.
  frame_->AdjustListHeight();
  const QListWidget* list = Child<QListWidget>("CheckBoxList");
  EXPECT_GE(list->height(), list->sizeHintForRow(0) * 12);
}

TEST_F(ScheduleFrame, ARuleOfAnUnknownKindShowsOnlyTheDates) {
  Child<QComboBox>("CBType")->setCurrentIndex(ScheduleKinds::kEntryWeekly);
  TScheduleRule rule;
  // 9 matches no kind. The combo keeps its weekly entry, only the date rows show, and GetRule
  // still returns kind 9.
  rule.kind = 9;
  frame_->SetRule(rule);
  EXPECT_EQ(Child<QComboBox>("CBType")->currentIndex(), ScheduleKinds::kEntryWeekly);
  EXPECT_TRUE(Shown("EdBeginDate"));
  EXPECT_FALSE(Shown("CheckBoxList"));
  EXPECT_EQ(Rule().kind, 9);
}

}  // namespace
