#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "db/model/entry_lists.h"
#include "ui/common/posted_notice.h"

class QStandardItemModel;
class QTreeView;
class TSession;

namespace VTUtils {
class IPrintCanvas;
}

// What the Reports page needs of the transactions list below its chart:
// the transaction register's operations that the page calls. The register
// posts Notices::kRebuild to the page after it changed entries or columns.
class IReportTransactions {
 public:
  virtual ~IReportTransactions() = default;
  virtual QWidget* Widget() = 0;
  // Binds the list to the page; its settings live in the section.
  virtual void Init(const TNoticeTarget& owner, TSession& session, const QString& section) = 0;
  virtual void Done() = 0;
  virtual void Localize() = 0;
  // Group by day, income and expense group rows, transfers group, loans
  // group, totals row, future transactions shown; from the next fill on.
  virtual void SetViewOptions(bool byDay, bool incomeExpense, bool transfers, bool loans,
                              bool total, bool future) = 0;
  // Group by category, family member, payee, project, split, description.
  virtual void SetGroupOptions(bool category, bool family, bool payee, bool project, bool split,
                               bool description) = 0;
  // Fills the list from the given transactions, amounts in the currency.
  virtual void ShowTransactions(const dalvo::TTransactions& transactions, uint64_t currency) = 0;
  // Prints the visible columns between the margins, a header row and the
  // rows from the position on, beginning new pages (each closed by the common
  // footer) as it needs them; the position ends below the last row. The
  // margin is the print unit (the line height).
  virtual void Print(VTUtils::IPrintCanvas& canvas, int& position, int margin) = 0;
  virtual void CustomizeColumns() = 0;
  // 1 add, 2 copy, 3 edit, 4 delete; other codes do nothing.
  virtual void ExecuteAction(int code) = 0;
  virtual void FocusList() = 0;
};

// A read-only list of the report's transactions (date, description,
// category, account and amount), with its printout; it takes the place of
// the transaction register until that is available. It changes no entry, so
// it never asks the page to rebuild, and its columns are fixed.
class TReportTransactionsList : public QWidget, public IReportTransactions {
  Q_OBJECT

 public:
  explicit TReportTransactionsList(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void Init(const TNoticeTarget& owner, TSession& session, const QString& section) override;
  void Done() override;
  void Localize() override;
  void SetViewOptions(bool, bool, bool, bool, bool, bool) override {}
  void SetGroupOptions(bool, bool, bool, bool, bool, bool) override {}
  void ShowTransactions(const dalvo::TTransactions& transactions, uint64_t currency) override;
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int margin) override;
  void CustomizeColumns() override {}
  void ExecuteAction(int) override {}
  void FocusList() override;

  QTreeView* TreeView() const { return view_; }
  int RowCount() const;

 private:
  TSession* session_ = nullptr;
  QStandardItemModel* model_;
  QTreeView* view_;
};
