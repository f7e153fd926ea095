#pragma once

#include <QString>
#include <memory>

#include "ui/common/accounts_panel_host.h"

class IAccountsPanel;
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
class TTransactionsViewFrame : public TAccountsPanelHost {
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
  bool CanExecuteAction(int code) const override;

  // Rebuilds the register from the accounts panel and the tool bar.
  void Reload();

  TTransactionsFrame& Register() const { return *register_; }
  TFrameTransactionsFilters& ToolBar() const { return *toolBar_; }
  IAccountsPanel& Accounts() const { return *accounts_; }

 private:
  void OnNotice(const TNotice& notice) override;
  void SelectAccount(uint64_t accountId) override;
  void ShowHiddenAccountsChanged() override;

  TFrameTransactionsFilters* toolBar_;
  std::unique_ptr<IAccountsPanel> accounts_;
  TTransactionsFrame* register_;
};
