#pragma once

#include "ui/common/entry_editors.h"

class QWidget;
class TSession;

// The split editor as the lists reach it (ISplitEditor): each call runs one
// TFormBatchTransactions modally with the given owner.
class TSplitEditor : public ISplitEditor {
 public:
  TSplitEditor(TSession& session, QWidget* owner) : session_(session), owner_(owner) {}

  bool Execute(dalvo::ADate date, uint64_t partId, uint64_t splitId,
               uint64_t defaultAccountId) override;

 private:
  TSession& session_;
  QWidget* owner_;
};

// Installs the split editor for every list of the program (the main window
// calls it once at start).
void InstallSplitEditor();
