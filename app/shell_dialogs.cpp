#include "app/shell_dialogs.h"

#include "app/form_password_prompt.h"
#include "ui/common/form_calculator.h"
#include "ui/currencies/form_currences.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/directories/form_accounts.h"
#include "ui/directories/form_types.h"

// Each part of the program that brings a dialog the main window opens adds
// its line here, in the function below, for example:
//   dialogs.currencies = [](QWidget* parent, TSession& session) {
//     TFormCurrences(session, parent).Execute();
//   };

void RegisterShellDialogs(TShellDialogs& dialogs) {
  dialogs.checkPassword = TFormPasswordPrompt::CheckDatabasePassword;
  //
  dialogs.login = TFormPasswordPrompt::LoginUser;
  //
  dialogs.askPassword = TFormPasswordPrompt::AskPassword;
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
  dialogs.calculator = [](QWidget* parent) {
    double amount = 0.0;  // the result is dropped
    ShowCalculator(parent, amount);
  };
  //
}

TShellDialogs& ShellDialogs() {
  static TShellDialogs dialogs = [] {
    TShellDialogs filled;
    RegisterShellDialogs(filled);
    return filled;
  }();
  return dialogs;
}
