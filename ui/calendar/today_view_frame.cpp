/*
 * The Today page: a side panel with the calendar above a summary box and a currency list, and a
 * main part holding the register and the events list, of which only one is shown, as the tool
 * bar's view says. Everything is driven by notices posted to Receiver(): kRebuild reruns
 * RefreshData, which recomputes the summary, refills the currency rows, sets the calendar's range
 * and reloads the shown list, and most other notices go on to the shown list. Init binds the tool
 * bar, both lists and the calendar to sections named after section_ and must precede Activate and
 * RefreshData; Done stores the layout and unbinds them again.
 */
#include "ui/calendar/today_view_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/calendar/events_list.h"
#include "ui/calendar/today_filters_frame.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/page_view_list_notices.h"
#include "ui/common/print_canvas.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace {

constexpr int kMinPanelWidth = 200;
constexpr int kMinListWidth = 280;
constexpr int kCalendarHeight = 289;
// The grid colour used by both the currency rows and the summary box.
const QColor kLineColor(216, 216, 216);

// A row of the currency list: the name at the left, one unit's value in the
// default currency at the right, stripes and grid lines; the same look
// whether selected or not.
class TCurrencyRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // RefreshData stores each row's rate text under this role.
  static constexpr int kRateRole = Qt::UserRole + 1;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    const int row = index.row();
    const QPalette& palette = option.palette;
    painter->save();
    // Even rows use the base colour and odd rows the button colour, whether selected or not.
    painter->fillRect(r, palette.color(row % 2 == 0 ? QPalette::Base : QPalette::Button));
    painter->setPen(palette.color(QPalette::WindowText));
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    // Centres the text vertically: a 24-pixel row with a 16-pixel font of ascent 12 puts the
    // baseline 16 pixels below the top.
    const int y = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(r.left() + 4, y, index.data(Qt::DisplayRole).toString());
    const QString rate = index.data(kRateRole).toString();
    if (!rate.isEmpty())
      painter->drawText(r.right() + 1 - metrics.horizontalAdvance(rate) - 4, y, rate);
    painter->setPen(kLineColor);
    const int right = r.right();
    const int bottom = r.bottom();
    // Each row draws its left, bottom and right lines, and only the first row draws a top line, so
    // neighbouring rows share one line.
    painter->drawLine(r.left(), r.top(), r.left(), bottom);
    painter->drawLine(r.left(), bottom, right, bottom);
    painter->drawLine(right, bottom, right, r.top());
    if (row == 0) painter->drawLine(right, r.top(), r.left(), r.top());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base's width is kept, but every row is 24 pixels high.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 24);
  }
};

}  // namespace

// The three lines of overall balance, loans and total.
class TTodayViewFrame::TSummaryBox : public QWidget {
 public:
  TSummaryBox(TTodayViewFrame& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("SummaryPB"));
    // Three 30-pixel bands.
    setFixedHeight(90);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font = this->font();
    // One point larger than the font size in the settings.
    font.setPointSize(GetSettings().FontSize + 1);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QStringList captions = {page_.overallCaption_, page_.loansCaption_, page_.totalCaption_};
    const QStringList amounts = page_.SummaryTexts();
    const int w = width();
    const int h = height();
    for (int line = 0; line < 3; ++line) {
      const QRect band(0, line * 30, w, 30);
      // Only the middle band (loans) is striped.
      painter.fillRect(band, palette().color(line == 1 ? QPalette::Button : QPalette::Base));
      painter.drawImage(band.left() + 5, band.top() + 2, Calendar::SummaryIcon(line));
      painter.setPen(palette().color(QPalette::WindowText));
      const int baseline = band.top() + 6 + metrics.ascent();
      painter.drawText(band.left() + 36, baseline, captions.value(line));
      const QString amount = amounts.value(line);
      // Amounts end 6 pixels from the right edge.
      painter.drawText(w - metrics.horizontalAdvance(amount) - 6, baseline, amount);
    }
    painter.setPen(kLineColor);
    painter.drawPolyline(QPolygon(
        {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0)}));
    // Dividers at the band boundaries 30 and 60.
    painter.drawLine(0, 30, w, 30);
    painter.drawLine(0, 60, w, 60);
  }

 private:
  TTodayViewFrame& page_;
};

TTodayViewFrame::TTodayViewFrame(TSession& session, QWidget* parent)
    : TPageViewFrame(session, parent) {
  setObjectName(QStringLiteral("TodayViewFrame1"));
  BuildTopRow("BtCalendar", "CalendarMenu", "Panel2",
              Calendar::ToolIcon(Calendar::TToolImage::kView));
  btCurrentMonth_ = PanelMenu()->addAction(QString());
  btCurrentMonth_->setObjectName(QStringLiteral("BtCurrentMonth"));
  btCurrentMonth_->setCheckable(true);
  btCurrentMonth_->setChecked(true);
  // Changing "Current month" only asks for a rebuild; RefreshData reads the check.
  connect(btCurrentMonth_, &QAction::triggered, this,
          [this] { PostNotice(Receiver(), Notices::kRebuild); });
  toolBar_ = new TTodayFiltersFrame(TopPanel());
  AddToolBar(toolBar_);

  QVBoxLayout* left = BuildSidePanel(kMinPanelWidth, QMargins(8, 0, 0, 8));
  calendarSplitter_ = new QSplitter(Qt::Vertical, LeftPanel());
  calendarSplitter_->setObjectName(QStringLiteral("CalendarSplitter"));
  calendarSplitter_->setHandleWidth(8);
  calendarSplitter_->setChildrenCollapsible(false);
  calendar_ = new TCalendarFrame(session, calendarSplitter_);
  calendar_->setMinimumHeight(150);
  auto* panel1 = new QWidget(calendarSplitter_);
  panel1->setObjectName(QStringLiteral("Panel1"));
  auto* panel1Layout = new QVBoxLayout(panel1);
  panel1Layout->setContentsMargins(0, 8, 0, 0);
  panel1Layout->setSpacing(16);
  summaryBox_ = new TSummaryBox(*this, panel1);
  panel1Layout->addWidget(summaryBox_);
  currencies_ = new QListWidget(panel1);
  currencies_->setObjectName(QStringLiteral("LBCurrencies"));
  currencies_->setFrameShape(QFrame::NoFrame);
  // The delegate is parented to the list, which deletes it.
  currencies_->setItemDelegate(new TCurrencyRowDelegate(currencies_));
  currencies_->setSelectionMode(QAbstractItemView::NoSelection);
  currencies_->setUniformItemSizes(true);
  QPalette listPalette = currencies_->palette();
  listPalette.setColor(QPalette::Window, listPalette.color(QPalette::Button));
  currencies_->viewport()->setBackgroundRole(QPalette::Button);
  panel1Layout->addWidget(currencies_, 1);
  calendarSplitter_->addWidget(calendar_);
  calendarSplitter_->addWidget(panel1);
  // The calendar gets its fixed starting height; the splitter can later share the space
  // differently.
  calendarSplitter_->setSizes({kCalendarHeight, 300});
  left->addWidget(calendarSplitter_);

  listPanel_ = new QWidget(Splitter());
  listPanel_->setObjectName(QStringLiteral("ListPanel"));
  listPanel_->setMinimumWidth(kMinListWidth);
  auto* lists = new QVBoxLayout(listPanel_);
  lists->setContentsMargins(0, 0, 8, 8);
  register_ = new TTransactionsFrame(session, listPanel_);
  lists->addWidget(register_);
  events_ = EventsList::Create(session, listPanel_);
  lists->addWidget(events_->Widget());
  // The register is visible at first; RefreshData swaps the lists to match the view.
  events_->Widget()->hide();
  for (TListFrameBase* list : {static_cast<TListFrameBase*>(register_), events_->Frame()}) {
    // Either list's command changes reach the page's action state.
    connect(list, &TListFrameBase::CommandStatesChanged, this, &TPageFrame::ActionStatesChanged);
  }
  AddMainPart(listPanel_);
}

TTodayViewFrame::~TTodayViewFrame() = default;

void TTodayViewFrame::Init() {
  // Init runs once until Done resets the flag.
  if (initialized_) return;
  const TNoticeTarget self = Receiver();
  toolBar_->Init(self, Session().Database(), section_ + QStringLiteral("_Filters"));
  register_->Init(self, section_ + QStringLiteral("_Transactions"), false, false, false);
  events_->Init(self, section_ + QStringLiteral("_Events"), false, false, false);
  calendar_->Init(self, section_ + QStringLiteral("_Calendar"), true);
  Settings::CSettingsStorage& settings = GetSettings();
  const int leftWidth = settings.ReadInteger(section_, QStringLiteral("LeftPanelWidth"), 300);
  SetLeftWidth(leftWidth);
  // The right part takes the rest of the width, never less than zero.
  Splitter()->setSizes({leftWidth, std::max(0, width() - leftWidth)});
  SetPanelVisible(settings.ReadInteger(section_, QStringLiteral("CalendarPanelVisible"), 1) == 1);
  btCurrentMonth_->setChecked(
      settings.ReadInteger(section_, QStringLiteral("CalendarCurrentMonth"), 1) == 1);
  initialized_ = true;
  // Localize runs after the flag is set and after every child was bound.
  Localize();
}

void TTodayViewFrame::Activate() {
  if (!initialized_) return;
  // The calendar mode is reset at each activation; RefreshData sets it again for the view.
  calendar_->SetMode(false, false, false, false, 40);
  calendar_->SetGrouping(true, false, false, false);
  LeftSplitterMoved();
  toolBar_->Activate();
  // Posted instead of called, so layout and rebuild run from the event loop after activation
  // finishes.
  PostNotice(Receiver(), Notices::kLayout);
  PostNotice(Receiver(), Notices::kRebuild);
  // The shown list gets the focus, so its keys act at once.
  if (ShowsTransactions()) {
    register_->TreeView()->setFocus();
  } else {
    events_->Tree()->setFocus();
  }
}

void TTodayViewFrame::Done() {
  if (!initialized_) return;
  Settings::CSettingsStorage& settings = GetSettings();
  // The page's own keys are written before the children save and unbind.
  settings.WriteInteger(section_, QStringLiteral("CalendarPanelVisible"), PanelVisible() ? 1 : 0);
  settings.WriteInteger(section_, QStringLiteral("CalendarCurrentMonth"),
                        btCurrentMonth_->isChecked() ? 1 : 0);
  toolBar_->Done();
  register_->Done();
  events_->Done();
  calendar_->Done();
  // Until the next Init, Activate, Done and RefreshData return at once.
  initialized_ = false;
}

void TTodayViewFrame::Localize() {
  overallCaption_ = GetLocalizedText(1076, QStringLiteral("Overall balance"));
  loansCaption_ = GetLocalizedText(33006, QStringLiteral("Loans (summary)"));
  totalCaption_ = GetLocalizedText(23007, QStringLiteral("Total"));
  LocalizeTopRow(GetLocalizedText(1093, QStringLiteral("Calendar")));
  btCurrentMonth_->setText(GetLocalizedText(13004, QStringLiteral("Current month")));
  toolBar_->Localize();
  register_->Localize();
  events_->Localize();
  calendar_->Localize();
  summaryBox_->setAccessibleName(overallCaption_);
  currencies_->setAccessibleName(GetLocalizedText(1003, QStringLiteral("Currencies")));
  summaryBox_->update();
}

bool TTodayViewFrame::ShowsTransactions() const { return toolBar_->State().ShowsTransactions(); }

QStringList TTodayViewFrame::SummaryTexts() const {
  const dalvo::TDataBase& database = Session().Database();
  // As the lists show an amount with its currency: the minus sign before the
  // symbol ("-$200.00"), the separators of the settings.
  const VTUtils::TAmountFormatter amounts(database, database.defaultCurrencyId,
                                          GetSettings().FormatSettings);
  auto text = [&](double amount) { return amounts.FormatSigned(amount); };
  // The order matches the captions painted by the summary box.
  return {text(summary_.OverallBalance()), text(summary_.LoansTotal()), text(summary_.Total())};
}

void TTodayViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kSelectionChanged:
      // The tool bar shows the register's selection total even while the events list is shown.
      toolBar_->SetTotalText(register_->GetSelectionTotalText());
      break;
    case Notices::kRebuild:
      RefreshData();
      break;
    case Notices::kShowActions:
      // Both lists keep the actions side bar in step.
      register_->ShowButtonsPanel(notice.lParam == 1);
      events_->ShowButtonsPanel(notice.lParam == 1);
      break;
    default:
      // The column chooser and the filter side bar are the shown list's.
      if (ShowsTransactions()) {
        ForwardListNotice(notice, *register_, Receiver());
      } else {
        ForwardListNotice(notice, *events_, Receiver());
      }
      break;
  }
}

void TTodayViewFrame::RefreshData() {
  if (!initialized_) return;
  dalvo::TDataBase& database = Session().Database();
  summary_.Rebuild(database);
  // Rows are rebuilt in the summary's order, because RateText looks a currency up by row number.
  currencies_->clear();
  for (size_t row = 0; row < summary_.Currencies().size(); ++row) {
    const QString name = QString::fromStdU16String(summary_.Currencies()[row].name);
    auto* item = new QListWidgetItem(name, currencies_);
    const QString rate = summary_.RateText(database, row);
    item->setData(TCurrencyRowDelegate::kRateRole, rate);
    // Screen readers hear the name with its rate, or the name alone for the default currency.
    item->setData(Qt::AccessibleTextRole, rate.isEmpty() ? name : name + QLatin1Char(' ') + rate);
    item->setSizeHint(QSize(0, 24));
  }
  summaryBox_->update();

  const bool transactions = ShowsTransactions();
  const TTodayFiltersState& state = toolBar_->State();
  // In kViewNone neither flag is set, while the events list still fills the main part below.
  calendar_->SetMode(transactions, state.view == TTodayFiltersState::kViewEvents, false, false, 40);
  dalvo::ADate first = toolBar_->Begin();
  dalvo::ADate last = toolBar_->End();
  // "Current month" changes only the calendar's range; both lists still use the tool bar's period.
  // With today in March, the calendar covers 1 to 31 March whatever the period is.
  if (btCurrentMonth_->isChecked())
    std::tie(first, last) = TTodaySummary::MonthOf(dalvo::ADate::Today());
  calendar_->ApplyFilters({}, false, first, last, database.defaultCurrencyId, 0, false, 0);

  const int group = state.groupMode;
  if (transactions) {
    events_->Widget()->hide();
    register_->show();
    register_->SetViewOptions(true, false, false, false, false, true);
    // With no sorting, Ascending is false and the list is sorted descending.
    register_->SetListOptions(state.allDays, false, false, false, false, state.Ascending());
    register_->SetGroupOptions(group == TTodayFiltersState::kByCategory,
                               group == TTodayFiltersState::kByFamily,
                               group == TTodayFiltersState::kByPayee,
                               group == TTodayFiltersState::kByProject, false, false);
    // The status filter is passed as a byte; StatusOf gives only 0, 1 or 2.
    register_->LoadTransactions({}, toolBar_->IsStatusFilterOn(), toolBar_->Begin(),
                                toolBar_->End(), database.defaultCurrencyId,
                                uint8_t(toolBar_->GetStatusFilter()));
  } else {
    register_->hide();
    events_->Widget()->show();
    events_->SetGrouping(false, true);
    events_->SetDayOptions(state.allDays, state.Ascending());
    events_->SetGroupBy(
        group == TTodayFiltersState::kByCategory, group == TTodayFiltersState::kByFamily,
        group == TTodayFiltersState::kByPayee, group == TTodayFiltersState::kByProject);
    events_->Refresh(toolBar_->IsEventStatusFilterOn(), uint8_t(toolBar_->GetEventStatusFilter()),
                     toolBar_->Begin(), toolBar_->End());
  }
  // The shown list may be the other one now.
  emit ActionStatesChanged();
}

bool TTodayViewFrame::CanExecuteAction(int code) const {
  // Which list answers follows the view at the time of the call.
  if (ShowsTransactions()) return register_->CanExecuteAction(code);
  return events_->Frame()->CanExecuteAction(code);
}

void TTodayViewFrame::ExecuteAction(int code) {
  // The tool bar gets every code first, so codes 5 and 6 move the period; the shown list then acts
  // on the same code.
  toolBar_->ExecuteAction(code);
  if (ShowsTransactions()) {
    register_->ExecuteAction(code);
    // Search also toggles the shown list's side bar: lParam 1 for the register, 0 for the events
    // list.
    if (code == kActionSearch)
      PostNotice(toolBar_->Receiver(), TTodayFiltersFrame::kToggleFilters, 0, 1);
  } else {
    events_->ExecuteAction(code);
    if (code == kActionSearch)
      PostNotice(toolBar_->Receiver(), TTodayFiltersFrame::kToggleFilters, 0, 0);
  }
}

void TTodayViewFrame::Print() {
  PrintPage([this](QPainter&, VTUtils::IPrintCanvas& canvas, int& position, int unit) {
    // The title takes a line two units high before the shown list prints below it.
    const VTUtils::TRect line{unit, position, canvas.PageWidth() - unit, position + 2 * unit};
    canvas.Text(unit, position, PrintTitle(), VTUtils::kBlack, line);
    position += 2 * unit;
    if (ShowsTransactions()) {
      register_->Print(canvas, position, unit);
    } else {
      events_->Print(canvas, position, unit);
    }
  });
}

void TTodayViewFrame::SidePanelResized() {
  // Both right-align their amounts, so a new width needs a repaint.
  currencies_->viewport()->update();
  summaryBox_->update();
}

void TTodayViewFrame::StoreLeftWidth(int width) {
  // Init reads this width back, with 300 when none is stored.
  GetSettings().WriteInteger(section_, QStringLiteral("LeftPanelWidth"), width);
}
