#pragma once

// A page with the accounts panel at its side (the Transactions and Calendar
// pages). The Accounts button ("BtAccounts") shows or hides the panel; its
// menu ("AccountsMenu") chooses all accounts ("BtAllAccounts") or one
// ("Account_Item" and the id), and shows hidden accounts or not
// ("BtShowHiddenAccounts"). Whether the panel shows is kept in the page's
// section ("AccountsPanelVisible"); whether hidden accounts show in
// "Accounts" / "ShowHiddenAccounts"; the panel's width is the one these pages
// share (AccountsPanelWidth).
//
// The page owns the panel itself and hands the menu's choices to it through
// SelectAccount and ShowHiddenAccountsChanged.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "db/entries/account.h"
#include "ui/common/page_view_frame.h"

class TAccountsPanelHost : public TPageViewFrame {
  Q_OBJECT

 public:
  ~TAccountsPanelHost() override;

  bool AccountsPanelVisible() const { return PanelVisible(); }

 protected:
  // How the shared width is taken: within the panel's limits (180 to 400
  // pixels), or as stored (the splitter keeps the main part in view).
  enum class TStoredWidth { kClamped, kAsStored };

  TAccountsPanelHost(TSession& session, QWidget* parent, const QString& section,
                     bool shownByDefault, TStoredWidth storedWidth);

  // The Accounts button with its menu, and the spacer "Panel1".
  void BuildAccountsButton(const QIcon& icon);
  // The splitter and the panel's side (at least 180 pixels wide).
  QVBoxLayout* BuildAccountsSide(const QMargins& margins);

  // Init: whether the panel shows, and its width.
  void InitAccountsPanel();
  // Activate: whether hidden accounts show; the splitter set to the width.
  void ReadAccountsSettings();
  // After the panel's rows are built: while the person has chosen no width,
  // the panel takes the width its rows need (what rowsWidth answers, the
  // panel's own width for them), within its limits. rowsWidth is asked only
  // then: measuring the rows is not free.
  void FitAccountsPanel(const std::function<int()>& rowsWidth);
  // Done: whether the panel shows.
  void StoreAccountsPanel() const;
  // The button's caption and the menu's.
  void LocalizeAccountsMenu();
  // The menu anew: all accounts, those the database lists, hidden ones.
  void BuildAccountsMenu();

  const QString& Section() const { return section_; }
  bool ShowHiddenAccounts() const { return showHidden_; }

  // The menu chose an account (0: all accounts).
  virtual void SelectAccount(uint64_t accountId) = 0;
  // Hidden accounts were switched on or off (the menu is built anew).
  virtual void ShowHiddenAccountsChanged() = 0;

 private:
  void StoreLeftWidth(int width) override;
  int StoredWidth() const;
  void AccountsMenuClicked(int index);
  void ShowHiddenAccountsClicked();

  QString section_;
  bool shownByDefault_;
  TStoredWidth storedWidth_;
  bool showHidden_ = false;
  std::vector<dalvo::TAccount> menuAccounts_;
  QString hiddenCaption_;
  QString allCaption_;
};
