#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "ui/common/list_page_base.h"
#include "ui/loans/loans_view_model.h"

class QLabel;
class QToolButton;
class TFrameLoansFilters;
class TTransactionsFrame;

// The Loans page (page 4): the loans given and taken of the open database as
// a tree grouped under "Debtors" and "Credits taken" and by a directory,
// with a "Total" row in the view currency, the loans tool bar across the
// top, the filter and actions side bars, and below the tree the repayments
// of the focused loan in an embedded register with "Add repayment".
//
// The page factory makes it with: new TFrameLoansView(session, parent).
class TFrameLoansView : public TListPageBase {
  Q_OBJECT

 public:
  explicit TFrameLoansView(TSession& session, QWidget* parent = nullptr);
  ~TFrameLoansView() override;

  // The rebuild from the database (also the handler of Notices::kRebuild).
  void Refresh() override;
  // Fills the register with the repayments of the focused loan; empty for
  // any other row.
  void ShowRepayments();
  // Opens the transaction editor for a repayment of the focused loan.
  void AddRepayment();

  const TLoansViewModel& Model() const { return *model_; }
  TFrameLoansFilters* LoansToolBar() const { return toolBar_; }
  TTransactionsFrame* Repayments() const { return register_; }
  QToolButton* AddRepaymentButton() const { return btAddRepayment_; }

 protected:
  QString ColumnCaption(int32_t column) const override;
  bool IsRightAlignedColumn(int32_t column) const override;
  void AddEntry() override;
  void EditEntry(uint64_t id) override;
  void ApplyAction(int code) override;
  void InitPage() override;
  void ActivatePage() override;
  void DonePage() override;
  void LocalizePage() override;
  void FocusChanged() override;
  bool OffersSelection(const VTUtils::VTRow& row) const override;
  // The Debtors row 30 pixels, other group rows 50, directory rows 29, loan
  // rows 27.
  int RowHeightOf(const VTUtils::VTNode* node) const override;
  void PrintSelection(VTUtils::IPrintCanvas& canvas, VTUtils::TListPrinter& printer,
                      const std::vector<Settings::TColumn>& columns,
                      const VTUtils::VTRow& row) override;
  QString PrintTitle() const override;

 private:
  void UpdateRepaymentButton();
  TLoansRequest Request() const;

  std::unique_ptr<TLoansViewModel> model_;
  TFrameLoansFilters* toolBar_;
  TTransactionsFrame* register_;
  QToolButton* btAddRepayment_;
  QLabel* lbRepayments_;
  QToolButton* btCustomizeColumns_;
  QString loanHeading_;
  QString transactionsHeading_;
};
