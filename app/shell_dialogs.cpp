/*
 * Fills the process's table of dialog hooks, one assignment per dialog, and hands the table out.
 * Each lambda makes a temporary form, runs it modally and drops it when the statement ends;
 * ShellDialogs fills a table once, on its first call, and returns the same object thereafter.
 */
#include "app/shell_dialogs.h"

#include "ui/common/form_calculator.h"
#include "ui/currencies/form_currences.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/directories/form_accounts.h"
#include "ui/directories/form_types.h"
#include "ui/editor/custom_fields_form.h"
#include "ui/exchange/exchange_dialogs.h"
#include "ui/register/form_reconciliation.h"
#include "ui/users/form_login.h"
#include "ui/users/form_password_check.h"
#include "ui/users/form_set_password.h"
#include "ui/users/form_users.h"

// Each part of the program that brings a dialog the main window opens adds
// its line here, in the function below, for example:
//   dialogs.currencies = [](QWidget* parent, TSession& session) {
//     TFormCurrences(session, parent).Execute();
//   };

void RegisterShellDialogs(TShellDialogs& dialogs) {
  // Plain functions are stored directly where their signature matches the hook.
  dialogs.checkPassword = TFormPasswordCheck::CheckDatabasePassword;
  //
  dialogs.login = TFormLogin::LoginUser;
  //
  dialogs.askPassword = TFormPasswordCheck::AskOtherPassword;
  //
  dialogs.currencies = [](QWidget* parent, TSession& session) {
    TFormCurrences(session, parent).Execute();
  };
  //
  dialogs.downloadRates = [](QWidget* parent, TSession& session, bool startAtOnce) {
    TFormDownloadRates(session, parent).Execute(startAtOnce);
  };
  //
  dialogs.accounts = RunAccountsWindow;
  //
  dialogs.directories = RunDirectoriesWindow;
  //
  dialogs.reconciliation = [](QWidget* parent, TSession& session, uint64_t) {
    RunReconciliation(parent, session);  // no account preselected
  };
  //
  dialogs.setPassword = [](QWidget* parent, TSession& session) {
    TSetPasswordForm::Execute(parent, session);
  };
  //
  dialogs.users = [](QWidget* parent, TSession& session) { TFormUsers::Execute(parent, session); };
  //
  dialogs.customFields = [](QWidget* parent, TSession& session) {
    TCustomFieldsForm(session, parent).Execute();
  };
  //
  dialogs.importFile = RunImportFile;
  //
  dialogs.exportFile = RunExportFile;
  //
  dialogs.calculator = [](QWidget* parent) {
    double amount = 0.0;  // the result is dropped
    ShowCalculator(parent, amount);
  };
  //
}

TShellDialogs& ShellDialogs() {
  // A function-local static, so the table is filled once even if first called from several
  // threads; a later RegisterShellDialogs call on it overwrites hooks in place.
  static TShellDialogs dialogs = [] {
    TShellDialogs filled;
    RegisterShellDialogs(filled);
    return filled;
  }();
  return dialogs;
}
