/*
 * Adds the Loans tool bar's two View-menu switches to the shared page tool bar and moves their
 * checked state to and from the settings section that the base class names.
 */
#include "ui/loans/frame_loans_filters.h"

#include <QAction>
#include <QMenu>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/loans/loans_toolbar_state.h"

TFrameLoansFilters::TFrameLoansFilters(QWidget* parent)
    : TPageToolBarBase(QStringLiteral("LoanFilters"), QStringLiteral("ViewMode"), parent) {
  setObjectName(QStringLiteral("FrameLoansFilters1"));
  debtorsAndCreditors_ = AddViewCheck("BtLoansCredits");
  total_ = AddViewCheck("BtTotal");
  // Both switches start checked. ReadOwnSettings later replaces these values with the ones loaded
  // from the settings.
  debtorsAndCreditors_->setChecked(true);
  total_->setChecked(true);
  ViewMenu()->addSeparator();
  AddCustomizeColumnsItem();
  // LocalizeOwn sets the text of both actions, so it has to run after they are created.
  LocalizeOwn();
}

bool TFrameLoansFilters::DebtorsAndCreditors() const { return debtorsAndCreditors_->isChecked(); }

bool TFrameLoansFilters::ShowTotal() const { return total_->isChecked(); }

void TFrameLoansFilters::ReadOwnSettings() {
  LoansToolbarState state;
  state.Load(GetSettings(), Section());
  debtorsAndCreditors_->setChecked(state.debtorsAndCreditors);
  total_->setChecked(state.total);
}

void TFrameLoansFilters::SaveOwnSettings() {
  LoansToolbarState state;
  // The state is filled through the same accessors that the loans view reads when it builds its
  // request, so the saved values match what the page last showed.
  state.debtorsAndCreditors = DebtorsAndCreditors();
  state.total = ShowTotal();
  state.SaveSwitches(GetSettings(), Section());
}

void TFrameLoansFilters::LocalizeOwn() {
  debtorsAndCreditors_->setText(GetLocalizedText(33007, QStringLiteral("Debtors and Creditors")));
  total_->setText(GetLocalizedText(23007, QStringLiteral("Total")));
}
