/*
 * Keeps one process-wide factory for each editor kind and turns it into a single-use editor on
 * request. The setters move the given function into that slot, and the getters call it with the
 * session and owner. When no factory is installed, or the factory returns null, the getter returns
 * an editor that stores nothing, so callers never receive a null pointer.
 */
#include "ui/common/entry_editors.h"

#include <utility>

namespace {

// Stands in while no editor is installed: nothing is stored.
class TNoTransactionEditor : public ITransactionEditor {
 public:
  // Each call returns 0, the same result a cancelled dialog gives, so callers need no separate
  // check for a missing editor.
  uint64_t ExecuteAdd(bool, bool, double, uint64_t, dalvo::ADate, uint64_t) override { return 0; }
  uint64_t ExecuteEdit(bool, uint64_t) override { return 0; }
  uint64_t ExecuteAddPrefilled(bool, const TPrefill&) override { return 0; }
};

class TNoSplitEditor : public ISplitEditor {
 public:
  bool Execute(dalvo::ADate, uint64_t, uint64_t, uint64_t) override { return false; }
};

// A function-local static exists before the first setter or getter reaches it, whatever order
// static objects are created in.
EntryEditors::TTransactionEditorFactory& TransactionFactory() {
  static EntryEditors::TTransactionEditorFactory factory;
  return factory;
}

EntryEditors::TSplitEditorFactory& SplitFactory() {
  static EntryEditors::TSplitEditorFactory factory;
  return factory;
}

}  // namespace

namespace EntryEditors {

void SetTransactionEditorFactory(TTransactionEditorFactory factory) {
  TransactionFactory() = std::move(factory);
}

void SetSplitEditorFactory(TSplitEditorFactory factory) { SplitFactory() = std::move(factory); }

std::unique_ptr<ITransactionEditor> TransactionEditor(TSession& session, QWidget* owner) {
  if (TransactionFactory()) {
    // A factory that is installed but returns null also falls through to the do-nothing editor.
    if (auto editor = TransactionFactory()(session, owner)) return editor;
  }
  return std::make_unique<TNoTransactionEditor>();
}

std::unique_ptr<ISplitEditor> SplitEditor(TSession& session, QWidget* owner) {
  if (SplitFactory()) {
    if (auto editor = SplitFactory()(session, owner)) return editor;
  }
  return std::make_unique<TNoSplitEditor>();
}

}  // namespace EntryEditors
