/*
 * Adapts the register's transactions frame to IReconciliationList and picks, through a replaceable
 * factory, which list the reconciliation dialog gets. Most calls go straight to the frame. Ticks
 * and SetTicks walk the top-level rows of the frame's list tree themselves, keying each entry or
 * split row by its row key. Create uses the installed factory when one is set and otherwise builds
 * the register-backed list.
 */
#include "ui/register/reconciliation_list.h"

#include <QAbstractItemView>

#include "ui/common/row_tree.h"
#include "ui/register/register_list.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace {

// The frame's check-changed notice reaches the dialog under the interface's constant, so the two
// values must agree; the build stops if they differ.
static_assert(IReconciliationList::kCheckChanged == TTransactionsFrame::kCheckChanged);

// The register in check-box mode: no day, income, expense, transfer, loan or
// total groups, future transactions shown, a split as one row with its parts
// below it, the side panel of buttons hidden.
class TRegisterReconciliationList : public IReconciliationList {
 public:
  TRegisterReconciliationList(TSession& session, QWidget* parent)
      : frame_(new TTransactionsFrame(session, parent)) {}

  QWidget* Widget() override { return frame_; }

  void Init(const TNoticeTarget& owner, const QString& section) override {
    // The positional flags below put the frame into the check-box mode the class comment
    // describes.
    frame_->Init(owner, section, true, false, false);
    frame_->SetViewOptions(false, false, false, false, false, true);
    frame_->SetListOptions(false, false, false, true, false, false);
    frame_->SetGroupOptions(false, false, false, false, true, false);
  }
  void Localize() override { frame_->Localize(); }
  void Show(const dalvo::TTransactions& transactions, uint64_t currencyId) override {
    frame_->ShowTransactions(transactions, currencyId);
  }

  // Only top-level rows are visited, so the parts below a split row never get their own key. Rows
  // of other kinds, and rows without a box, are skipped. Example: a ticked transaction row keyed 7
  // and an unticked split row keyed 9 give {7: true, 9: false}.
  std::map<uint64_t, bool> Ticks() const override {
    std::map<uint64_t, bool> ticks;
    const TRegisterList& list = frame_->List();
    const VTUtils::VTNode& root = list.Tree().Root();
    for (int i = 0; i < root.ChildCount(); ++i) {
      const VTUtils::VTNode& node = root.Child(i);
      if (IsEntry(node) && list.HasCheckBox(node)) ticks[node.Row.Key] = list.IsChecked(node);
    }
    return ticks;
  }
  void SetTicks(const std::map<uint64_t, bool>& ticks) override {
    TRegisterList& list = frame_->List();
    const VTUtils::VTNode& root = list.Tree().Root();
    for (int i = 0; i < root.ChildCount(); ++i) {
      const VTUtils::VTNode& node = root.Child(i);
      if (!IsEntry(node) || !list.HasCheckBox(node)) continue;
      // A row whose key the map lacks keeps its tick as it is.
      if (auto it = ticks.find(node.Row.Key); it != ticks.end()) list.SetChecked(node, it->second);
    }
    // The ticks are changed in the list directly, so the viewport is asked to repaint; this is
    // skipped when the frame has no tree view.
    if (frame_->TreeView()) frame_->TreeView()->viewport()->update();
  }

  double CheckedTotal() const override { return frame_->GetCheckedTotal(); }
  void SetAllChecked(bool checked) override { frame_->SetAllChecked(checked); }
  void ApplyReconciliation() override { frame_->ApplyReconciliation(); }
  void Done() override { frame_->Done(); }

 private:
  // Only these two row kinds are reported or set by Ticks and SetTicks.
  static bool IsEntry(const VTUtils::VTNode& node) {
    return node.Row.RowKind == VTUtils::rkEntry || node.Row.RowKind == VTUtils::rkSplit;
  }

  TTransactionsFrame* frame_;
};

// A function-local static, so the factory exists on first use whatever the order of static
// initialisation; it starts empty.
ReconciliationList::TFactory& Factory() {
  static ReconciliationList::TFactory factory;
  return factory;
}

}  // namespace

namespace ReconciliationList {

void SetFactory(TFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IReconciliationList> Create(TSession& session, QWidget* parent) {
  // A non-empty installed factory takes precedence; otherwise the register-backed list is built.
  if (Factory()) return Factory()(session, parent);
  return std::make_unique<TRegisterReconciliationList>(session, parent);
}

}  // namespace ReconciliationList
