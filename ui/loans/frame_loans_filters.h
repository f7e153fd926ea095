#pragma once

#include "ui/common/page_toolbar_base.h"

class QAction;

// The Loans page's tool bar: the common page tool bar (grouping under
// "ViewMode", status filter, filter and actions side bars, "Customize
// columns") with the two switches of its View menu, "Debtors and Creditors"
// and "Total", which are stored only when the program closes
// ("ShowLoansCredits", "ShowTotal"). Of the main tool bar's commands it
// handles only search (7), which toggles the filter side bar.
class TFrameLoansFilters : public TPageToolBarBase {
  Q_OBJECT

 public:
  explicit TFrameLoansFilters(QWidget* parent = nullptr);

  bool DebtorsAndCreditors() const;
  bool ShowTotal() const;
  QAction* DebtorsAndCreditorsItem() const { return debtorsAndCreditors_; }
  QAction* TotalItem() const { return total_; }

 protected:
  void ReadOwnSettings() override;
  void SaveOwnSettings() override;
  void LocalizeOwn() override;

 private:
  QAction* debtorsAndCreditors_;
  QAction* total_;
};
