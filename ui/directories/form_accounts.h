#pragma once

#include <QDialog>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class TAccountsView;
class TAccountsWindowRows;
class TSession;

namespace VTUtils {
class TRowTreeView;
class VTNode;
}  // namespace VTUtils

// The accounts window: every account group with its accounts, and the
// accounts without a group, in one tree with initial balances (groups: the
// sum of their accounts' converted into the group's currency), and the
// commands Add (an account or a group, as last chosen in its menu), Edit,
// Delete (after a question), Up, Down, and dragging an account onto a group
// or below the rows (no group). Each change is one undo step; the order is
// stored for the logged-in user. The main window runs it:
//
//   TFormAccounts window(session, mainWindow);
//   window.Execute();     // then the main window shows its page again
//
// Its size is kept in section "Accounts". The logic lives in
// TAccountsWindowRows.
class TFormAccounts : public QDialog {
  Q_OBJECT

 public:
  TFormAccounts(TSession& session, QWidget* owner);
  ~TFormAccounts() override;

  void Execute();
  // Rebuilds the tree in place.
  void Reload();

  // The commands.
  void BtAddClick();
  // Adds the kind of the clicked menu item (0 account, 1 group) and keeps
  // it as the kind Add adds from then on.
  void BtAccountClick(int kind);
  void BtEditClick();
  void BtDelClick();
  void BtUpClick();
  void BtDownClick();
  // A drop of the focused account on a row (null: below the rows).
  void DropOn(const VTUtils::VTNode* target);

  TAccountsWindowRows& Rows() const { return *rows_; }
  VTUtils::TRowTreeView* Tree() const;
  QMenu* AddMenu() const { return addMenu_; }

 private:
  void AddItem();
  void EditRow(const VTUtils::VTNode* node);
  void UpdateButtons();
  void LayOutButtons();

  TSession& session_;
  std::unique_ptr<TAccountsWindowRows> rows_;
  TAccountsView* view_;
  QToolButton* add_;
  QMenu* addMenu_;
  QAction* addAccount_;
  QAction* addGroup_;
  QPushButton* edit_;
  QPushButton* delete_;
  QToolButton* up_;
  QToolButton* down_;
  QPushButton* exit_;
  QWidget* buttonPanel_;
};

// The main window's entry point: runs the accounts window modally.
void RunAccountsWindow(QWidget* owner, TSession& session);
