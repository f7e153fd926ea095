/*
 * Each editor call builds a TFormTransaction on the session and owner, runs it and returns its
 * result; the install function registers a factory that makes one such editor for a session and
 * owner.
 */
#include "ui/editor/transaction_editor.h"

#include <memory>

#include "ui/common/frame_access_restrictions.h"
#include "ui/editor/form_transaction.h"

uint64_t TTransactionEditor::ExecuteAdd(bool scheduled, bool accountIsSource, double amount,
                                        uint64_t linkId, dalvo::ADate date, uint64_t accountId) {
  // A fresh form for each call, so nothing of one dialog's state carries over to the next.
  TFormTransaction form(session_, owner_);
  return form.ExecuteAdd(scheduled, accountIsSource, amount, linkId, date, accountId);
}

uint64_t TTransactionEditor::ExecuteEdit(bool scheduled, uint64_t id) {
  TFormTransaction form(session_, owner_);
  return form.ExecuteEdit(scheduled, id);
}

uint64_t TTransactionEditor::ExecuteAddPrefilled(bool scheduled, const TPrefill& prefill) {
  TFormTransaction form(session_, owner_);
  return form.ExecuteAddPrefilled(scheduled, prefill);
}

void InstallTransactionEditor() {
  InstallAccessRestrictionsBar();
  EntryEditors::SetTransactionEditorFactory([](TSession& session, QWidget* owner) {
    return std::make_unique<TTransactionEditor>(session, owner);
  });
}
