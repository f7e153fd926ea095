#pragma once

#include "ui/common/entry_editors.h"

class QWidget;
class TSession;

// The transaction editor as the lists reach it (ITransactionEditor): each
// call runs one TFormTransaction modally with the given owner.
class TTransactionEditor : public ITransactionEditor {
 public:
  TTransactionEditor(TSession& session, QWidget* owner) : session_(session), owner_(owner) {}

  uint64_t ExecuteAdd(bool scheduled, bool accountIsSource, double amount, uint64_t linkId,
                      dalvo::ADate date, uint64_t accountId) override;
  uint64_t ExecuteEdit(bool scheduled, uint64_t id) override;
  uint64_t ExecuteAddPrefilled(bool scheduled, const TPrefill& prefill) override;

 private:
  TSession& session_;
  QWidget* owner_;
};

// Installs the transaction editor for every list of the program, and the
// access-rights bar (TFrameAccessRestrictions) for every editor built on
// TEntryEditorBase (the main window calls it once at start).
void InstallTransactionEditor();
