#pragma once

#include "db/entries/adate.h"
#include "db/entries/schedule_rule.h"
#include "db/model/queries.h"

namespace dalvo {

// Evaluates recurrence rules: on which days between its start day and a limit
// day a rule falls. Every day up to and including today counts as due, every
// later one as upcoming. Holds nothing but the today it was made with.
//
// Kinds: every N days from the start day (an interval of 0 falls on no day);
// weekly on flagged weekdays, in every, odd or even week of the year (weeks
// begin on Monday, the week holding 1 January is week 0 and counts as odd);
// monthly on a flagged month's day 1 to 31, or its last day for 32 (a day the
// month lacks falls on nothing). Any other kind falls on no day.
class TRecurrence {
 public:
  explicit TRecurrence(ADate today) : today_(today) {}

  // The last day a walk reaches: the limit day, or the rule's end day when
  // the rule has one and it comes first.
  static ADate LastDayOfSpan(const TScheduleRule& rule, ADate limitDay);
  // Whether the rule falls on a day of a walk that began on walkStart (the
  // every-N-days kind counts its steps from there).
  static bool Matches(const TScheduleRule& rule, ADate walkStart, ADate day);
  // The first day from the rule's start day to the end of its span on which
  // it falls, whether due or not and whatever its virtual flag; day 0 when
  // there is none. Changes nothing.
  static ADate FirstOccurrence(const TScheduleRule& rule, ADate limitDay);

  // Appends every day of the span on which the rule falls to the due or the
  // upcoming list and moves the rule's start day past the due ones.
  void CollectOccurrences(TScheduleRule& rule, ADate limitDay, TDays& due, TDays& upcoming) const;
  // Files one matching day: a due day joins the due list unless the rule is
  // virtual, and moves the start day one step beyond it (N days for the
  // every-N-days kind, else one day); an upcoming day joins the upcoming
  // list.
  void Classify(TScheduleRule& rule, ADate day, TDays& due, TDays& upcoming) const;

 private:
  ADate today_;
};

}  // namespace dalvo
