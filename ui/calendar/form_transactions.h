#pragma once

#include <QString>
#include <cstdint>
#include <set>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/day_window_base.h"

class TFrameTransactionsFilters;
class TSession;
class TTransactionsFrame;

// The modal window of a selection's transactions in the register.
//
// Filtered mode (ShowFiltered): the transactions of a day range, a set of
// accounts and a currency, shaped by the transactions tool bar above the
// register; the calendar opens it for a double-clicked day. Its period moves
// with Alt+Left and Alt+Right but is never written back to the shared one.
//
// Given-list mode (ShowList): a list the caller hands over, without the tool
// bar. After a change made through the register the window reads its
// transactions again by id: deleted ones leave the list, changed ones show
// their new values, and nothing is added.
//
// Insert, Ctrl+C, Enter and Delete act on the register while its list has
// the focus; Alt+Left, Alt+Right and Ctrl+F move the period and toggle the
// filter side bar. Size and tool bar choices are kept in the section
// "TransactionsForm" ("TransactionsForm_ExternalData" for a given list).
class TFormTransactions : public TDayWindowBase {
  Q_OBJECT

 public:
  TFormTransactions(TSession& session, QWidget* owner);
  ~TFormTransactions() override;

  void ShowFiltered(dalvo::ADate first, dalvo::ADate last, const std::set<uint64_t>& accounts,
                    uint64_t currencyId);
  int ShowList(const dalvo::TTransactions& transactions, uint8_t progressFlag, uint64_t currencyId);

  // The rebuild a notice asks for (tests call it to skip the event loop).
  void Rebuild() override;

  TTransactionsFrame& Register() const { return *register_; }
  TFrameTransactionsFilters& ToolBar() const { return *toolBar_; }
  bool GivenList() const { return givenList_; }
  const dalvo::TTransactions& List() const { return transactions_; }

 private:
  QWidget* ListTree() const override;
  void ToolBarAction(int code) override;
  void OnNotice(const TNotice& notice) override;
  void StoreSettings() override;
  void RereadList();

  TSession& session_;
  bool givenList_ = false;
  bool filled_ = false;
  dalvo::TTransactions transactions_;
  std::set<uint64_t> accounts_;
  uint64_t currencyId_ = 0;
  uint8_t progressFlag_ = 0;
  TFrameTransactionsFilters* toolBar_;
  TTransactionsFrame* register_;
};
