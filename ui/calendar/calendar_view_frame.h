#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "db/entries/account.h"
#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"

class IAccountsPanel;
class QMenu;
class QPrinter;
class QSplitter;
class QToolButton;
class TCalendarFiltersFrame;
class TCalendarFrame;

// The Calendar page (page 2): the days of the shared period as a grid of
// weeks with per-day totals or events (TCalendarFrame), for the accounts
// chosen in the accounts panel on the left, governed by the calendar tool
// bar above the grid. Every child asks the page for a rebuild with
// Notices::kRebuild; the page then reads the accounts panel and the tool bar
// and rebuilds the grid.
//
// The page factory makes it with `new TCalendarViewFrame(session, parent)`;
// the main window calls Init, Localize, Activate, Print, ExecuteAction and
// Done (TPageFrame). Settings: section "CalendarView" ("AccountsPanelVisible"),
// the tool bar in "CalendarView_Filters", the grid in "CalendarView_Calendar".
class TCalendarViewFrame : public TPageFrame {
  Q_OBJECT

 public:
  explicit TCalendarViewFrame(TSession& session, QWidget* parent = nullptr);
  ~TCalendarViewFrame() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  // Prints the grid through the print dialog, with the page footer.
  void Print() override;
  // 3 opens the selected day; 5 and 6 move the period; 7 shows or hides the
  // grid's filter side bar; others nothing.
  void ExecuteAction(int code) override;

  // Rebuilds the grid from the accounts panel and the tool bar.
  void RefreshData();

  // The print dialog; tests answer it (true: print).
  using TPrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
  static void SetPrintDialog(TPrintDialog dialog);

  // Whether the accounts panel may take a width (at most 400 pixels); an
  // accepted width becomes the width the pages share.
  bool LeftSplitterCanResize(int newWidth);

  TCalendarFrame& Calendar() const { return *calendar_; }
  TCalendarFiltersFrame& ToolBar() const { return *toolBar_; }
  IAccountsPanel& Accounts() const { return *accounts_; }
  bool AccountsPanelVisible() const { return panelVisible_; }
  int SpacerWidth() const;

 private:
  void OnNotice(const TNotice& notice);
  void ApplyPanelLayout();
  void LeftSplitterMoved();
  void BuildAccountsMenu();
  void AccountsMenuClicked(int index);
  void ShowHiddenAccountsClicked();
  void AccountsClicked();
  void ShowFilterPanel(bool show);

  QString section_ = QStringLiteral("CalendarView");
  bool panelVisible_ = false;
  bool showHidden_ = false;
  int leftWidth_ = 200;
  std::vector<dalvo::TAccount> menuAccounts_;
  QString hiddenCaption_;
  QString allCaption_;
  QString printTitle_;

  TNoticeReceiver* self_;
  QWidget* topPanel_;
  QToolButton* btAccounts_;
  QWidget* spacer_;
  TCalendarFiltersFrame* toolBar_;
  QSplitter* splitter_;
  QWidget* leftPanel_;
  std::unique_ptr<IAccountsPanel> accounts_;
  QWidget* gridPanel_;
  TCalendarFrame* calendar_;
  QMenu* accountsMenu_;
};
