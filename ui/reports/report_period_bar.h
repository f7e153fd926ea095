#pragma once

#include <QStringList>
#include <QWidget>

#include "db/entries/adate.h"
#include "ui/common/posted_notice.h"

class QToolButton;

namespace dalvo {
class TDalvoDB;
}

// The period of the report tool bar: a previous button, the period's name
// and a next button. It stands in for the shared period bar of the pages
// until that is available, with the same operations, so the tool bar can
// take either.
//
// A host binds it with Init, gives it a period at every activation with
// SetDateRange (no notice) and reads Begin and End; every change the user
// makes posts Notices::kRebuild to the host while bound.
class TReportPeriodBar : public QWidget {
  Q_OBJECT

 public:
  explicit TReportPeriodBar(QWidget* parent = nullptr);

  void Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, bool narrow);
  void Done();
  void Localize();
  void SetDateRange(dalvo::ADate first, dalvo::ADate last);
  // A reversed period is put in order; with notify the host hears of it.
  void SetPeriod(bool notify, dalvo::ADate first, dalvo::ADate last);
  // 5 previous period, 6 next period; other codes do nothing.
  void ExecuteAction(int code);
  // One period back (direction < 0) or on: a run of whole months by its
  // number of months, any other period by its length in days.
  void Step(int direction);

  dalvo::ADate Begin() const { return begin_; }
  dalvo::ADate End() const { return end_; }
  QString Caption() const;

 private:
  void ShowCaption();

  TNoticeTarget owner_;
  bool attached_ = false;
  dalvo::ADate begin_;
  dalvo::ADate end_;
  QStringList monthNames_;
  QToolButton* prev_;
  QToolButton* range_;
  QToolButton* next_;
};
