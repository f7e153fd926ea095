#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "db/entries/schedule_rule.h"
#include "ui/common/posted_notice.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QSpinBox;

// The recurrence editor: one schedule rule (TScheduleRule) turned into
// controls and back. The transaction editor and the event editor embed it in
// their collapsible "Schedule" panel. It never touches the database.
//
// How a host uses it:
//
//   schedule_ = new TFrameSchedule(panel);
//   schedule_->Init(receiver_);           // once; it posts Notices::kRebuild
//   schedule_->SetRule(entry.rule);       // for a new entry: a default rule
//   ... on every Notices::kRebuild (the kind changed, or a rule was shown):
//   panel->setFixedHeight(schedule_->GetRequiredHeight());
//   schedule_->AdjustListHeight();
//   caption = ScheduleKinds::SchedulePanelCaption(schedule_->Kind());
//   date->setEnabled(schedule_->Kind() == 0);   // the rule sets the dates
//   ... on OK:
//   schedule_->GetRule(entry.rule);
//
// The kind list offers "Not set" (0), "Weekly" (3), "Monthly (Annually)" (4)
// and "Regular" (2, every N days). A rule keeps its weekday and month ticks,
// its day of month and its day count whatever kind is chosen, so going to
// another kind and back loses nothing. The day count is always within 1 to
// 10000, so the scheduler never receives a count below 1.
//
// Object names: "CBType", "CBEveryWeek", "CBDayOfMonth", "LbMonthly",
// "LbEveryDay1", "EdEveryDay", "LbEveryDay2", "LbCurrentWeek", "CheckBoxList",
// "CBGhost", "LbStart", "EdBeginDate", "LbEnds", "CBEndDate", "EdEndDate".
class TFrameSchedule : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameSchedule(QWidget* parent);

  // Binds the frame to its host and sets its texts; the working rule starts
  // today and ends 31 days later until a rule is shown.
  void Init(const TNoticeTarget& host);
  // Shows a copy of the rule and posts Notices::kRebuild to the host.
  void SetRule(const dalvo::TScheduleRule& rule);
  // Completes the working rule from the controls and copies it out whole.
  void GetRule(dalvo::TScheduleRule& rule);
  // The kind of the working rule (0 not set), read by the host.
  uint8_t Kind() const { return rule_.kind; }

  // The height the host gives the frame for the current kind.
  int GetRequiredHeight();
  // Sizes the check list to its 7 weekdays or 12 months.
  void AdjustListHeight();

  // Texts again in the interface language.
  void Translate();

 private:
  void ShowKind(uint8_t kind);
  void CBTypeChange(int entry);
  void CBEveryWeekChange();
  void CheckBoxListClickCheck();
  void ShowHint();

  TNoticeTarget host_;
  dalvo::TScheduleRule rule_;
  QStringList weekdays_;
  QStringList months_;
  bool showing_ = false;

  QComboBox* type_;
  QComboBox* everyWeek_;
  QComboBox* dayOfMonth_;
  QLabel* monthly_;
  QLabel* everyDay1_;
  QSpinBox* everyDay_;
  QLabel* everyDay2_;
  QLabel* currentWeek_;
  QListWidget* checkList_;
  QWidget* ghostPanel_;
  QCheckBox* ghost_;
  QWidget* activityPanel_;
  QLabel* start_;
  QDateEdit* beginDate_;
  QLabel* ends_;
  QCheckBox* endChecked_;
  QDateEdit* endDate_;
};
