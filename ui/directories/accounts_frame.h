#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "db/entries/adate.h"
#include "ui/common/posted_notice.h"
#include "ui/directories/account_row_painter.h"

class TAccountsView;
class TSession;

namespace VTUtils {
class TRowTreeView;
class VTNode;
}  // namespace VTUtils

// The accounts panel that the Transactions, Today and Calendar pages embed
// at their left edge: one "Overall balance" row over the account groups and
// the accounts, each row with its cleared balance (groups and the overall
// row converted into their currencies), a hint per row with the planned
// change and the uncleared amount, and the accounts the page shows chosen
// by selecting rows. A double click on an account opens the account editor.
//
// A page binds it and rebuilds on its notice:
//
//   panel_ = new TAccountsFrame(session, this);
//   panel_->Init(receiver_);                       // once
//   ... when shown:   panel_->SetBalanceDay(showHidden, lastDayOfPeriod);
//   ... on Notices::kRebuild (both parameters 1), posted by the panel when
//       the user selects other rows:
//         uint64_t currency;  std::set<uint64_t> accounts;
//         panel_->GetSelectedAccounts(currency, accounts);
//         ... query the page's data for those accounts, totals in currency ...
//         panel_->SetBalanceDay(showHidden, lastDayOfPeriod);
//   ... when the page closes:  panel_->Done();
//
// The selection is shared by every panel of the program (it survives page
// switches); the focused row is kept with the database. The logic lives in
// TAccountsPanelRows.
class TAccountsFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TAccountsFrame(TSession& session, QWidget* parent = nullptr);
  ~TAccountsFrame() override;

  // Binds the panel to its page; ignored when bound. Builds no rows: the
  // page's first SetShowHidden or SetBalanceDay does.
  void Init(const TNoticeTarget& owner);
  // The font size and the overall row's caption in the interface language.
  void Localize();
  // Unbinds: Reload, NotifyOwner and SetShowHidden do nothing afterwards.
  void Done();
  bool IsBound() const { return bound_; }

  // Shows or hides the accounts whose visible flag is off, and reloads with
  // a notice to the page.
  void SetShowHidden(bool showHidden);
  // Sets both and reloads; notifies the page only when showHidden changed.
  void SetBalanceDay(bool showHidden, dalvo::ADate day);
  // Selects and focuses the row of an id (0: the overall row) alone; none
  // when there is no such row.
  void SelectAccount(uint64_t id);
  // The accounts the selection stands for and the currency of the totals.
  void GetSelectedAccounts(uint64_t& currencyId, std::set<uint64_t>& accounts);
  // Rebuilds the rows in place.
  void Reload(bool notify);
  // Posts Notices::kRebuild (1, 1) to the page, while bound.
  void NotifyOwner();

  TAccountsPanelRows& Rows() const { return *rows_; }
  VTUtils::TRowTreeView* Tree() const;
  // The width that shows every row's name beside its balance; measured
  // again only when a row's name, balance text or depth, or the font,
  // changed since the last time.
  int FittingWidth() const;
  // How many times FittingWidth measured the rows.
  int Measurements() const { return measurements_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What a row's painting needs beyond its place and selection.
  TAccountRowPaint RowPaint(const VTUtils::VTNode& node, const TAccountNodeData& row) const;
  void ApplySelection();
  void DoubleClicked();
  void SelectionChanged();

  TSession& session_;
  std::unique_ptr<TAccountsPanelRows> rows_;
  TAccountsView* view_;
  TNoticeTarget owner_;
  bool bound_ = false;
  bool showHidden_ = false;
  bool reloading_ = false;
  // Set while the frame selects a row itself: the view opens the groups
  // above it, which is not the person's doing and is not stored.
  bool selecting_ = false;
  dalvo::ADate balanceDay_;

  // What the last measurement was made of, and its width.
  struct TFitRow {
    int depth = 0;
    int kind = 0;
    QString name;
    QString amount;
    bool operator==(const TFitRow&) const = default;
  };
  struct TFitSource {
    QFont font;
    int indentation = 0;
    int frameWidth = 0;
    std::vector<TFitRow> rows;
    bool operator==(const TFitSource&) const = default;
  };
  mutable TFitSource fitSource_;
  mutable int fitWidth_ = -1;
  mutable int measurements_ = 0;
};
