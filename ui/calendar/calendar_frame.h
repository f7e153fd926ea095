#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <set>

#include "db/entries/adate.h"
#include "ui/calendar/calendar_model.h"
#include "ui/common/posted_notice.h"

class QPainter;
class TCalendarGrid;
class TFrameFilters;
class TSession;

namespace VTUtils {
class IPrintCanvas;
}

// The calendar grid that the Calendar page (full-size cells) and the Today
// page (a small calendar, compact) embed: a filter side bar above a grid of
// whole weeks. The host binds it (Init), sets the view (SetMode, SetGrouping)
// and rebuilds it (ApplyFilters) whenever it rebuilds itself; the frame never
// rebuilds on its own. It asks its host for a rebuild (Notices::kRebuild)
// after a change in its filter side bar and after a day's window closed.
//
// A double click on an in-range day (or the edit command) opens that day's
// transactions (TFormTransactions, the chosen accounts and currency) or, in
// the events view, its events (TFormEvents).
class TCalendarFrame : public QWidget {
  Q_OBJECT

 public:
  TCalendarFrame(TSession& session, QWidget* parent = nullptr);
  ~TCalendarFrame() override;

  void Init(const TNoticeTarget& owner, const QString& section, bool compact);
  void Localize();
  void SetMode(bool showTransactions, bool showEvents, bool showBalance, bool showCashFlow,
               int minCellHeight);
  void SetGrouping(bool byCategory, bool byFamily, bool byPayee, bool byProject);
  void ApplyFilters(const std::set<uint64_t>& accounts, bool statusFilterOn, dalvo::ADate first,
                    dalvo::ADate last, uint64_t currency, uint8_t status, bool eventFilterOn,
                    uint8_t eventStatus);
  void Done();
  void ShowFilterPanel(bool show);
  // 3 (edit) opens the current day; other codes nothing.
  void ExecuteAction(int code);
  // Prints the weeks from the running position, with page breaks and their
  // footers; the caller prints the last footer.
  void Print(QPainter& painter, VTUtils::IPrintCanvas& canvas, int& position, int unit);
  // Asks the host for a rebuild (while bound).
  void RequestRefresh();

  // Opening a day: the grid's current cell.
  void OpenCurrentDay();

  // The day windows; tests may answer them instead of opening them.
  using TDayOpener =
      std::function<void(TCalendarFrame& frame, const Calendar::TCalendarCell& cell)>;
  static void SetDayOpener(TDayOpener opener);

  bool IsBound() const { return initialized_; }
  const QString& Section() const { return section_; }
  const Calendar::TCalendarModel& Model() const { return model_; }
  TCalendarGrid& Grid() const { return *grid_; }
  TFrameFilters& Filters() const { return *filters_; }
  bool FilterPanelVisible() const;
  TSession& Session() const { return session_; }

 private:
  void OnNotice(const TNotice& notice);
  void OpenDay(const Calendar::TCalendarCell& cell);

  TSession& session_;
  Calendar::TCalendarModel model_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  bool initialized_ = false;
  QString section_ = QStringLiteral("CalendarView");
  QWidget* filterPanel_;
  TFrameFilters* filters_;
  TCalendarGrid* grid_;
};
