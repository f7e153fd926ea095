#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/adate.h"
#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"

class IAccountsPanel;
class QMenu;
class QPrinter;
class QSplitter;
class QToolButton;
class TFrameTransactionsFilters;
class TTransactionsFrame;

// The Transactions page (page 1): the accounts panel on the left, which
// chooses the accounts to show; on top the Accounts button with its menu and
// the transactions tool bar (what is shown, the grouping, the status filter,
// the selection total, the filter and actions side bars, the period); and the
// register filling the rest. Every part asks the page for a rebuild with
// Notices::kRebuild; the page then reads the accounts and the tool bar and
// fills the register.
//
// The page factory makes it with `new TTransactionsViewFrame(session, parent)`;
// the main window calls Init, Localize, Activate, Print, ExecuteAction and
// Done (TPageFrame).
class TTransactionsViewFrame : public TPageFrame {
  Q_OBJECT

 public:
  explicit TTransactionsViewFrame(TSession& session, QWidget* parent = nullptr);
  ~TTransactionsViewFrame() override;

  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  // Prints the register through the print dialog, with the page footer.
  void Print() override;
  // 1 add, 2 copy, 3 edit, 4 delete go to the register; 5 and 6 move the
  // period, 7 shows or hides the filter side bar; every code goes to both.
  void ExecuteAction(int code) override;

  // Rebuilds the register from the accounts panel and the tool bar.
  void Reload();

  // The print dialog; tests answer it (true: print).
  using TPrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
  static void SetPrintDialog(TPrintDialog dialog);

  // Whether the accounts panel may take a width (at most 400 pixels); an
  // accepted width becomes the width all pages share.
  bool LeftSplitterCanResize(int newWidth);

  TTransactionsFrame& Register() const { return *register_; }
  TFrameTransactionsFilters& ToolBar() const { return *toolBar_; }
  IAccountsPanel& Accounts() const { return *accounts_; }
  bool AccountsPanelVisible() const { return accountsPanelVisible_; }

 private:
  void OnNotice(const TNotice& notice);
  void ApplyPanelLayout();
  void LeftSplitterMoved();
  void BuildAccountsMenu();
  void AccountsMenuClicked(int index);
  void ShowHiddenAccountsClicked();
  void AccountsClicked();

  QString section_ = QStringLiteral("TransactionsFrame");
  bool accountsPanelVisible_ = true;
  bool showHiddenAccounts_ = false;
  int leftWidth_ = 200;
  std::vector<dalvo::TAccount> menuAccounts_;
  QString hiddenAccountsText_;
  QString allAccountsText_;
  QString printTitle_;

  TNoticeReceiver* self_;
  QWidget* topPanel_;
  QToolButton* btAccounts_;
  QWidget* spacer_;
  TFrameTransactionsFilters* toolBar_;
  QSplitter* splitter_;
  QWidget* leftPanel_;
  std::unique_ptr<IAccountsPanel> accounts_;
  TTransactionsFrame* register_;
  QMenu* accountsMenu_;
};
