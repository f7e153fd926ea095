/*
 * Builds the period bar: a panel with previous, caption and next buttons, plus a menu of period
 * kinds and Custom. Every change goes through SetPeriod, which puts the dates in order, redraws
 * the caption and posts the rebuild notice when asked to and bound. ChooseKind starts from today
 * and firstDayOfWeek_, which SetDateRange copies from the database header. Step moves the current
 * period, and ChooseCustom edits it in the dialog. SetTexts loads the month names before the
 * caption is drawn, because the caption is formatted with them.
 */
#include "ui/common/date_frame.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <utility>

#include "db/model/dalvo_db.h"
#include "services/calendar_names.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/form_calendar.h"

namespace {

using PeriodStepping::TPeriodKind;

// The panel's maximum width in narrow mode. Init and every resize apply it again.
constexpr int kNarrowWidth = 300;

// An auto-raised tool button, drawn flat until the pointer is over it.
QToolButton* FlatButton(QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

// SetTexts runs last because it finds each menu action by the object name given here. A name
// changed here must be changed in SetTexts too.
TDateFrame::TDateFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DateFrame"));

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("DatePanel"));
  prev_ = FlatButton(panel_, "BtPrev");
  prev_->setIcon(BarIcon(TBarIcon::Previous));
  prev_->setFixedWidth(30);
  next_ = FlatButton(panel_, "BtNext");
  next_->setIcon(BarIcon(TBarIcon::Next));
  next_->setFixedWidth(30);
  range_ = new QToolButton(panel_);
  range_->setObjectName(QStringLiteral("BtRange"));
  // Expanding, so the caption button takes all the width between the two 30-pixel arrows.
  range_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  range_->setToolButtonStyle(Qt::ToolButtonTextOnly);

  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("DefIntervalMenu"));
  struct Item {
    const char* name;
    TBarIcon icon;
    TPeriodKind kind;
  };
  const Item items[] = {{"BtDay", TBarIcon::Day, TPeriodKind::Day},
                        {"BtWeek", TBarIcon::Week, TPeriodKind::Week},
                        {"BtMonth", TBarIcon::Month, TPeriodKind::Month},
                        {"BtQuarter", TBarIcon::Quarter, TPeriodKind::Quarter},
                        {"BtYear", TBarIcon::Year, TPeriodKind::Year}};
  for (const Item& item : items) {
    QAction* action = menu_->addAction(BarIcon(item.icon), QString());
    action->setObjectName(QString::fromLatin1(item.name));
    // The kind is copied so the lambda captures a value, not the loop item. The items array ends
    // with the constructor.
    const TPeriodKind kind = item.kind;
    connect(action, &QAction::triggered, this, [this, kind] { ChooseKind(kind); });
  }
  menu_->addSeparator();
  QAction* custom = menu_->addAction(BarIcon(TBarIcon::Custom), QString());
  custom->setObjectName(QStringLiteral("BtCustom"));
  connect(custom, &QAction::triggered, this, &TDateFrame::ChooseCustom);

  connect(prev_, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(next_, &QToolButton::clicked, this, [this] { Step(1); });
  // The menu opens where the pointer is, not under the button.
  connect(range_, &QToolButton::clicked, this, [this] { menu_->popup(QCursor::pos()); });

  auto* buttons = new QHBoxLayout(panel_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  buttons->addWidget(prev_);
  buttons->addWidget(range_, 1);
  buttons->addWidget(next_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel_, 1);
  // Once the panel is capped in narrow mode, the stretch takes the rest of the width, so the panel
  // stays at the left.
  layout->addStretch(0);
  SetTexts();
}

// Done is needed before the bar can be bound to another host.
void TDateFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database, bool narrow) {
  if (attached_) return;
  owner_ = owner;
  database_ = &database;
  narrow_ = narrow;
  attached_ = true;
  panel_->setMaximumWidth(narrow_ ? kNarrowWidth : QWIDGETSIZE_MAX);
}

// database_ stays set, so ChooseCustom still opens the dialog after Done. Its result no longer
// posts anything, because attached_ is false.
void TDateFrame::Done() {
  owner_.clear();
  attached_ = false;
}

void TDateFrame::Localize() {
  if (attached_) SetTexts();
}

// The constructor calls this before any Init. Later calls come only through Localize.
void TDateFrame::SetTexts() {
  monthNames_ = LocalizedMonthNames();
  struct Text {
    const char* name;
    QString text;
  };
  const Text texts[] = {{"BtCustom", GetLocalizedText(1051, QStringLiteral("Custom"))},
                        {"BtDay", GetLocalizedText(21012, QStringLiteral("Day"))},
                        {"BtWeek", GetLocalizedText(21011, QStringLiteral("Week"))},
                        {"BtMonth", GetLocalizedText(21013, QStringLiteral("Month"))},
                        {"BtQuarter", GetLocalizedText(21014, QStringLiteral("Quarter"))},
                        {"BtYear", GetLocalizedText(21015, QStringLiteral("Year"))}};
  for (const Text& t : texts) {
    menu_->findChild<QAction*>(QString::fromLatin1(t.name))->setText(t.text);
  }
  const QString previous = GetLocalizedText(21905, QStringLiteral("Previous period"));
  const QString next = GetLocalizedText(21906, QStringLiteral("Next period"));
  prev_->setToolTip(previous);
  prev_->setAccessibleName(previous);
  next_->setToolTip(next);
  next_->setAccessibleName(next);
  ShowCaption();
}

// firstDayOfWeek_ is read again on each call, so a later Week choice follows the database. Until
// the first call it is 0.
void TDateFrame::SetDateRange(dalvo::ADate first, dalvo::ADate last) {
  if (!attached_ || !database_) return;
  firstDayOfWeek_ = static_cast<int8_t>(database_->DbHeader().firstDayOfWeek);
  SetPeriod(false, first, last);
}

// The equality check runs before the swap, so only a pair given in order matches. For example, (5,
// 1) against a current 1 to 5 is swapped, stored again and, with notify set, still posts.
void TDateFrame::SetPeriod(bool notify, dalvo::ADate first, dalvo::ADate last) {
  if (hasPeriod_ && first == begin_ && last == end_) return;
  if (last < first) std::swap(first, last);
  begin_ = first;
  end_ = last;
  hasPeriod_ = true;
  ShowCaption();
  if (notify && attached_) PostNotice(owner_, Notices::kRebuild);
}

QString TDateFrame::Caption() const { return range_->text(); }

// The caption stays empty until the first period is set, and the accessible name follows it.
void TDateFrame::ShowCaption() {
  const QString caption =
      hasPeriod_ ? FormatPeriodText(begin_.ToDateTime(), end_.ToDateTime(), monthNames_)
                 : QString();
  range_->setText(caption);
  range_->setAccessibleName(caption);
}

void TDateFrame::ExecuteAction(int code) {
  if (code == 5) Step(-1);
  if (code == 6) Step(1);
}

void TDateFrame::ChooseKind(TPeriodKind kind) {
  const PeriodStepping::TPeriod period =
      PeriodStepping::PeriodOfKind(kind, dalvo::ADate::Today(), firstDayOfWeek_);
  SetPeriod(true, period.first, period.last);
}

void TDateFrame::Step(int direction) {
  const PeriodStepping::TPeriod period = PeriodStepping::Step({begin_, end_}, direction);
  SetPeriod(true, period.first, period.last);
}

// The dialog edits local copies, so Cancel leaves the period as it was. A confirmed range passes
// through SetPeriod's ordering and notice.
void TDateFrame::ChooseCustom() {
  if (!database_) return;
  TFormCalendar dialog(this, *database_);
  dalvo::ADate first = begin_;
  dalvo::ADate last = end_;
  if (dialog.Execute(first, last)) SetPeriod(true, first, last);
}

// Applies the narrow cap again after the base class has handled the resize.
void TDateFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  panel_->setMaximumWidth(narrow_ ? kNarrowWidth : QWIDGETSIZE_MAX);
}
