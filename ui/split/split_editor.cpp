/*
 * Wraps the batch-transactions form as the program's split editor and registers a factory that
 * makes one wrapper per request.
 */
#include "ui/split/split_editor.h"

#include "ui/split/form_batch_transactions.h"

bool TSplitEditor::Execute(dalvo::ADate date, uint64_t partId, uint64_t splitId,
                           uint64_t defaultAccountId) {
  // A fresh form is built for each call, and its result is passed back unchanged.
  TFormBatchTransactions editor(session_, owner_);
  return editor.Execute(date, partId, splitId, defaultAccountId);
}

void InstallSplitEditor() {
  EntryEditors::SetSplitEditorFactory([](TSession& session, QWidget* owner) {
    return std::unique_ptr<ISplitEditor>(new TSplitEditor(session, owner));
  });
}
