/*
 * Holds a report period as two dates and shows its name on a middle button. The arrow buttons, or
 * action codes 5 and 6, move it one period back or forward. Init binds it to a host until Done
 * unbinds it. SetDateRange sets the period silently, while SetPeriod with notify, which every step
 * uses, posts a rebuild only while bound. Month names are read at construction and again on
 * Localize, which also redraws the caption.
 */
#include "ui/reports/report_period_bar.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <utility>

#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "ui/reports/month_names.h"

namespace {

using dalvo::ADate;

bool IsFirstOfMonth(ADate day) { return day.Day() == 1; }
bool IsLastOfMonth(ADate day) { return day.Day() == ADate::DaysInMonth(day.Year(), day.Month()); }

// The same day of a month `months` away, on the month's last day when the
// day is the last of its month.
ADate MonthEnd(ADate last, int months) {
  // Months are counted as year times twelve plus month, so a shift across years is plain addition;
  // the result always falls on its month's last day.
  int index = last.Year() * 12 + last.Month() + months;
  const auto year = static_cast<int16_t>(index / 12);
  const auto month = static_cast<int16_t>(index % 12);
  return ADate(year, month, static_cast<int16_t>(ADate::DaysInMonth(year, month)));
}

}  // namespace

TReportPeriodBar::TReportPeriodBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DateFrame1"));
  prev_ = new QToolButton(this);
  prev_->setObjectName(QStringLiteral("BtPrev"));
  prev_->setArrowType(Qt::LeftArrow);
  prev_->setAutoRaise(true);
  range_ = new QToolButton(this);
  range_->setObjectName(QStringLiteral("BtRange"));
  range_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  range_->setAutoRaise(true);
  range_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("BtNext"));
  next_->setArrowType(Qt::RightArrow);
  next_->setAutoRaise(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(prev_);
  layout->addWidget(range_, 1);
  layout->addWidget(next_);
  connect(prev_, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { Step(1); });
  monthNames_ = LocalizedMonthNames();
}

void TReportPeriodBar::Init(const TNoticeTarget& owner, dalvo::TDalvoDB&, bool narrow) {
  // A second Init while bound is ignored and the first host stays, so Done must come before
  // binding to another host.
  if (attached_) return;
  owner_ = owner;
  attached_ = true;
  // A narrow bar is capped at 300 pixels wide; otherwise its width is unlimited.
  setMaximumWidth(narrow ? 300 : QWIDGETSIZE_MAX);
}

void TReportPeriodBar::Done() {
  owner_.clear();
  attached_ = false;
}

void TReportPeriodBar::Localize() {
  monthNames_ = LocalizedMonthNames();
  const QString previous = GetLocalizedText(21905, QStringLiteral("Previous period"));
  const QString next = GetLocalizedText(21906, QStringLiteral("Next period"));
  prev_->setToolTip(previous);
  prev_->setAccessibleName(previous);
  next_->setToolTip(next);
  next_->setAccessibleName(next);
  ShowCaption();
}

void TReportPeriodBar::SetDateRange(ADate first, ADate last) { SetPeriod(false, first, last); }

void TReportPeriodBar::SetPeriod(bool notify, ADate first, ADate last) {
  // Reversed ends are swapped, so begin_ never follows end_.
  if (last < first) std::swap(first, last);
  begin_ = first;
  end_ = last;
  ShowCaption();
  // Without notify, or while unbound, the period changes and no rebuild notice is posted.
  if (notify && attached_) PostNotice(owner_, Notices::kRebuild);
}

void TReportPeriodBar::ExecuteAction(int code) {
  if (code == 5) Step(-1);
  if (code == 6) Step(1);
}

void TReportPeriodBar::Step(int direction) {
  const int sign = direction < 0 ? -1 : 1;
  // Stay within the years the calendar and the formats handle.
  if (begin_.Year() <= 1 || end_.Year() >= 9999) return;
  // A run of whole months, from the first day of its first month to the last day of its last,
  // moves by its month count. For example, 1 January to 31 March counts 3 months and moves by 3,
  // so differing month lengths don't knock the ends off month boundaries.
  if (IsFirstOfMonth(begin_) && IsLastOfMonth(end_)) {
    const int months = (end_.Year() - begin_.Year()) * 12 + end_.Month() - begin_.Month() + 1;
    const ADate last = MonthEnd(end_, sign * months);
    const ADate first = MonthEnd(begin_, sign * months);
    SetPeriod(true, ADate(first.Year(), first.Month(), 1), last);
    return;
  }
  // Any other period moves by its own length in days: 5 to 11 January is 7 days long, so a step
  // back gives 29 December to 4 January.
  const int32_t length = end_.DayNumber() - begin_.DayNumber() + 1;
  SetPeriod(true, ADate(begin_.DayNumber() + sign * length),
            ADate(end_.DayNumber() + sign * length));
}

// Returns the button's text, which is the caption drawn by the last ShowCaption.
QString TReportPeriodBar::Caption() const { return range_->text(); }

void TReportPeriodBar::ShowCaption() {
  // A period whose ends both have day number zero shows an empty caption instead of a formatted
  // one.
  const QString caption =
      begin_.DayNumber() == 0 && end_.DayNumber() == 0
          ? QString()
          : FormatPeriodText(begin_.ToDateTime(), end_.ToDateTime(), monthNames_);
  range_->setText(caption);
  range_->setAccessibleName(caption);
}
