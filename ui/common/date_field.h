#pragma once

#include <QChar>
#include <QDateEdit>
#include <QString>
#include <QStringView>

class QWidget;

// The date fields of the editors: a date edit that shows and takes the day,
// month and year in the date format of the settings (typed as numbers, one
// section after the other, or stepped with the arrow keys), with a calendar
// to pick from.

// The display format of a date edit for a date format of the settings (the
// letters d, m and y in any case, "/" the date separator): a day or month
// number takes two digits, so a typed day never runs into the month; names
// stay names, a year of one or two letters keeps two digits and a longer
// one four. Other text is kept as it stands. A format without a day, month
// or year gives the day, month and year in that order.
QString DateFieldFormat(QStringView settingsFormat, QChar separator);

// A date edit that takes a date as a person types it: a click selects the
// whole day, month or year under it, so the digits typed next replace that
// part (as when the field is entered by Tab); a part whose digits are
// complete moves on to the next one by itself, and the separator typed
// after it then only confirms the move instead of skipping a part.
class TDateField : public QDateEdit {
  Q_OBJECT

 public:
  explicit TDateField(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool movedOnByTyping_ = false;  // the last key typed completed a part
};

// A new date field named name, in the settings' date format; month and day
// names, and its calendar, in the interface language.
QDateEdit* NewDateField(QWidget* parent, const QString& name);

// Shows a date edit's date in the long format of the interface language
// ("Tuesday, December 15, 2026"), its calendar in that language too, and
// keeps it wide enough for the longest date of that format.
void ShowLongDates(QDateEdit* edit);
