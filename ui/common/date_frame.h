#pragma once

#include <QStringList>
#include <QWidget>

#include "db/entries/adate.h"
#include "ui/common/period_stepping.h"
#include "ui/common/posted_notice.h"

class QMenu;
class QToolButton;

namespace dalvo {
class TDalvoDB;
}

// The period bar: a previous button, a wide button that names the period
// and opens the menu of periods (Day, Week, Month, Quarter, Year holding
// today, and Custom, the custom interval dialog), and a next button.
//
// A host binds it with Init (its notice receiver, the database, narrow
// layout), translates it with Localize, gives it a period at every
// activation with SetDateRange, and reads Begin and End when it rebuilds.
// Every change the user makes posts Notices::kRebuild (0, 0) to the host's
// receiver; SetDateRange never posts. Before Init and after Done the bar
// posts nothing and ignores SetDateRange and Localize, but keeps its period.
//
// Previous and next move a run of whole months by its number of months and
// any other period by its length in days plus one (PeriodStepping).
class TDateFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TDateFrame(QWidget* parent = nullptr);

  // Binds the bar; ignored when it is bound already. With narrow set the
  // three buttons keep to the leftmost 300 pixels.
  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, bool narrow);
  // Forgets the host; the period stays.
  void Done();
  bool IsAttached() const { return attached_; }

  // Month names and menu texts in the interface language; the period's name
  // anew.
  void Localize();
  // Sets the period without a notice; the first day of the week comes from
  // the database.
  void SetDateRange(dalvo::ADate first, dalvo::ADate last);
  // The one place where the period changes: a period equal to the current one
  // changes nothing; a reversed one is put in order; with notify set the host
  // hears of it (while bound).
  void SetPeriod(bool notify, dalvo::ADate first, dalvo::ADate last);
  // Main-window commands: 5 previous period, 6 next period; others ignored.
  void ExecuteAction(int code);

  // The period kinds of the menu and the steps, as the buttons do them.
  void ChooseKind(PeriodStepping::TPeriodKind kind);
  void Step(int direction);
  // The custom interval dialog on the current period.
  void ChooseCustom();

  dalvo::ADate Begin() const { return begin_; }
  dalvo::ADate End() const { return end_; }
  QString Caption() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetTexts();
  void ShowCaption();

  TNoticeTarget owner_;
  dalvo::TDalvoDB* database_ = nullptr;
  bool attached_ = false;
  bool narrow_ = false;
  int firstDayOfWeek_ = 0;
  dalvo::ADate begin_;
  dalvo::ADate end_;
  bool hasPeriod_ = false;
  QStringList monthNames_;
  QWidget* panel_;
  QToolButton* prev_;
  QToolButton* range_;
  QToolButton* next_;
  QMenu* menu_;
};
