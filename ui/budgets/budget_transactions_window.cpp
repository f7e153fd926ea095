#include "ui/budgets/budget_transactions_window.h"

#include <QDialog>
#include <QVBoxLayout>

#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/posted_notice.h"
#include "ui/register/transactions_frame.h"

namespace {

TBudgetTransactionsWindow& Installed() {
  static TBudgetTransactionsWindow window;
  return window;
}

// The register of the given list in a dialog; changes made in it reach the
// database, and the page rebuilds when the window closes.
void ShowInRegister(QWidget* owner, TSession& session, const dalvo::TTransactions& list,
                    bool spending, uint64_t currencyId) {
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("FormTransactions"));
  dialog.setWindowTitle(GetLocalizedText(1011, QStringLiteral("Transactions")));
  dialog.resize(800, 500);
  auto* frame = new TTransactionsFrame(session, &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(frame);
  dalvo::TTransactions shown = list;
  auto* receiver = new TNoticeReceiver(&dialog, [&](const TNotice& notice) {
    if (notice.message == Notices::kRebuild) frame->ShowTransactions(shown, currencyId);
  });
  frame->Init(receiver, QStringLiteral("TransactionsForm_ExternalData"), false, true, false);
  frame->Localize();
  frame->SetListOptions(true, true, spending, false, true, true);
  frame->ShowTransactions(shown, currencyId);
  QObject::connect(frame, &TTransactionsFrame::CloseClicked, &dialog, &QDialog::accept);
  dialog.exec();
  frame->Done();
}

}  // namespace

void SetBudgetTransactionsWindow(TBudgetTransactionsWindow window) {
  Installed() = std::move(window);
}

void ShowBudgetTransactions(QWidget* owner, TSession& session, const dalvo::TTransactions& list,
                            bool spending, uint64_t currencyId) {
  if (Installed()) {
    Installed()(owner, session, list, spending, currencyId);
  } else {
    ShowInRegister(owner, session, list, spending, currencyId);
  }
}
