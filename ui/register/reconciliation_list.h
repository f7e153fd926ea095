#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "db/model/entry_lists.h"
#include "ui/common/posted_notice.h"

class TSession;

// What the reconciliation dialog needs of the list it embeds: the register
// in check-box mode, one row per transaction and one per split transaction
// (its parts below it), each with a tick that starts set when the stored
// status is not uncleared.
//
// It posts to its owner kCheckChanged when the user changes a tick and
// Notices::kRebuild when it changed data itself (an edit, an add, a delete);
// it never refills itself.
class IReconciliationList {
 public:
  static constexpr uint32_t kCheckChanged = kWmUser + 5;

  virtual ~IReconciliationList() = default;

  virtual QWidget* Widget() = 0;
  // Binds the list to the dialog once; its settings live in the section.
  virtual void Init(const TNoticeTarget& owner, const QString& section) = 0;
  virtual void Localize() = 0;
  // Lists the transactions, their amounts in the currency; every tick comes
  // from the stored status.
  virtual void Show(const dalvo::TTransactions& transactions, uint64_t currencyId) = 0;
  // The ticks of the listed rows by entry id (a split row: the split's id).
  virtual std::map<uint64_t, bool> Ticks() const = 0;
  // Sets the ticks of the listed rows the map names; others stay.
  virtual void SetTicks(const std::map<uint64_t, bool>& ticks) = 0;
  // The sum of the ticked rows' amounts in the currency of Show.
  virtual double CheckedTotal() const = 0;
  virtual void SetAllChecked(bool checked) = 0;
  // Stores the ticks as statuses, in the current undo step: reconciled when
  // ticked, uncleared when not; entries gone or read-only are passed over.
  virtual void ApplyReconciliation() = 0;
  // Keeps the list's settings and unbinds it.
  virtual void Done() = 0;
};

namespace ReconciliationList {
using TFactory =
    std::function<std::unique_ptr<IReconciliationList>(TSession& session, QWidget* parent)>;
// Tests install a list of their own; an empty function restores the
// register.
void SetFactory(TFactory factory);
std::unique_ptr<IReconciliationList> Create(TSession& session, QWidget* parent);
}  // namespace ReconciliationList
