#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

#include "db/entries/adate.h"

// The choices of the recurrence editor as a rule holds them: the entries of
// its kind list, which rows each kind shows, and the rule's numbers as
// positions of its lists.
namespace ScheduleKinds {

// Entries of the kind list, top to bottom.
enum TListEntry : int { kEntryNotSet = 0, kEntryWeekly = 1, kEntryMonthly = 2, kEntryRegular = 3 };

// The rule kind of a list entry (0, 3, 4, 2); 0 for anything else.
uint8_t KindOfEntry(int entry);
// The list entry of a rule kind; -1 for a kind the list does not hold.
int EntryOfKind(uint8_t kind);

// The rows a kind shows besides the kind list.
struct TRows {
  bool startAndEnd = false;  // start, end and the virtual flag
  bool parity = false;       // week parity list (and its hint)
  bool checkList = false;    // weekdays or months
  bool dayOfMonth = false;
  bool everyDays = false;
  int checkItems = 0;  // 7 weekdays, 12 months, 0 none
};
TRows RowsOf(uint8_t kind);

// The day-of-month list position of a rule's day (32 is "Last"), limited to
// the list; the day a position stands for.
int DayOfMonthEntry(uint16_t dayOfMonth);
uint16_t DayOfMonthOf(int entry);
// The parity list position of a rule's parity, limited to the list.
int ParityEntry(uint8_t parity);

// The name of a kind, as its list shows it: "Weekly", "Monthly",
// "Regular", or "Not set" for any other kind.
QString KindCaption(uint8_t kind);

// The caption of a host's Schedule panel for a kind ("Schedule: Weekly"):
// one text per kind, so that a language can write the kind after the colon
// as it writes it there.
QString SchedulePanelCaption(uint8_t kind);

// The hint under the parity list: the parity of the current week counted
// from 1 (the scheduler's odd and even weeks).
QString CurrentWeekHint(dalvo::ADate today);

// Day numbers and calendar dates.
QDate ToQDate(dalvo::ADate day);
dalvo::ADate FromQDate(const QDate& date);

}  // namespace ScheduleKinds
