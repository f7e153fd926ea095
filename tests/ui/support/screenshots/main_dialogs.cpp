#include "ui/support/screenshots/main_dialogs.h"

#include <QAction>
#include <QDialog>
#include <QTimer>

#include "app/about_box.h"
#include "app/category_icons.h"
#include "app/form_application_settings.h"
#include "app/form_auto_synchronize.h"
#include "app/form_main.h"
#include "app/form_new_base_wizard.h"
#include "app/help_window.h"
#include "app/page_titles.h"
#include "app/shell_utils.h"
#include "db/entries/account.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/form_calculator.h"
#include "ui/common/form_calendar.h"
#include "ui/common/form_columns.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/form_select_type.h"
#include "ui/common/page_frame.h"
#include "ui/currencies/form_currences.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/currencies/form_edit_currency.h"
#include "ui/currencies/form_exchange_rate.h"
#include "ui/directories/form_accounts.h"
#include "ui/directories/form_types.h"
#include "ui/editor/form_transaction.h"
#include "ui/support/window_test_support.h"
#include "ui/users/form_login.h"
#include "ui/users/form_password_check.h"

namespace main_dialogs {

namespace {

// Closes a modal dialog as soon as its event loop runs, leaving it filled as
// its Execute fills it, for its picture.
void RejectWhenShown(QDialog* dialog) {
  QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
}

}  // namespace

std::vector<TShot> Shots() {
  return {
      {"dialog_application_settings",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormApplicationSettings(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_about", [](TContext& c) -> QWidget* { return new TAboutBox(&c.window); }},
      {"dialog_new_database",
       [](TContext& c) -> QWidget* {
         return new TFormNewBaseWizard(c.session, c.window.Texts(), &c.window);
       }},
      {"dialog_start", [](TContext& c) -> QWidget* { return new TFormOpenDemoWizard(&c.window); }},
      {"dialog_automatic_synchronization",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormAutoSynchronize(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_help",
       [](TContext& c) -> QWidget* { return new THelpWindow(HelpFilePath(), &c.window); }},
      // The small dialogs the bars and lists open.
      {"dialog_calculator",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormCalculator(&c.window);
         dialog->Start(1234.5, QChar());
         return dialog;
       }},
      {"dialog_icon_picker",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormImagePicker(&c.window);
         dialog->Start(12);
         return dialog;
       }},
      {"dialog_columns",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormColumns(&c.window);
         std::vector<Settings::TColumn> columns;
         const char* const kCaptions[] = {"Date", "Account", "Payee", "Category", "Amount", "Note"};
         for (int k = 0; k < 6; ++k)
           columns.push_back({static_cast<uint32_t>(k), k, k != 5, 100, k == 4,
                              QString::fromLatin1(kCaptions[k]), false});
         dialog->Frame()->Load(QStringLiteral("ScreenshotColumns"), columns);
         return dialog;
       }},
      {"dialog_custom_interval",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormCalendar(&c.window, c.session.Database());
         const dalvo::ADate today = dalvo::ADate::Today();
         dialog->Start(dalvo::ADate(today.DayNumber() - 30), today);
         return dialog;
       }},
      // Currencies and exchange rates.
      {"dialog_currencies",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormCurrences(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_edit_currency",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormEditCurrency(c.session, &c.window);
         RejectWhenShown(dialog);
         std::vector<dalvo::TCurrency> currencies;
         c.session.Database().GetCurrencies(currencies, false);
         dialog->Execute(currencies.empty() ? 0 : currencies.front().header.id);
         return dialog;
       }},
      {"dialog_exchange_rate",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormExchangeRate(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_download_rates",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormDownloadRates(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(false);
         return dialog;
       }},
      // Accounts and directories.
      {"dialog_accounts",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormAccounts(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_directories",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormTypes(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(4);
         return dialog;
       }},
      // The reconciliation dialog joins once the register fills its list
      // (until then it does not open).
      // Entering a transaction and picking its category.
      {"dialog_transaction_editor",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormTransaction(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->ExecuteAdd(false, true, 0, 0, dalvo::ADate::Today(), 0);
         return dialog;
       }},
      {"dialog_transaction_editor_advanced",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormTransaction(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->ExecuteAdd(false, true, 0, 0, dalvo::ADate::Today(), 0);
         // The side panels open as a person opens them.
         if (auto* advanced = dialog->findChild<QAction*>(QStringLiteral("BtExSettings")))
           advanced->trigger();
         return dialog;
       }},
      {"dialog_category_picker",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormSelectType(&c.window, c.session);
         dialog->StartOne(0, dalvo::TCategory::kRootIncomeAndExpense);
         return dialog;
       }},
      // Logging in.
      {"dialog_login",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormLogin(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_password",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormPasswordCheck(&c.window);
         RejectWhenShown(dialog);
         QString password;
         dialog->AskPassword(password);
         return dialog;
       }},
  };
}

}  // namespace main_dialogs
