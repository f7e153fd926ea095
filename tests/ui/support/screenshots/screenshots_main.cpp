// Writes a PNG of the main window on every page and of each main dialog,
// opened on a copy of the demo database at the fixed today of the tests and
// a fixed window size, into the folder given (scripts/screenshots.sh runs it
// with the offscreen platform): in English there, and the same pictures in
// Russian, on the Russian demo database, in its subfolder "ru".
//
// Usage: orvella_screenshots <output folder>
//
// A window of another part of the program joins by a line in Shots()
// (main_dialogs.cpp).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/category_icons.h"
#include "app/form_main.h"
#include "app/page_host.h"
#include "app/page_titles.h"
#include "resources/demo/demo_texts.h"
#include "services/format_settings.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/budgets/frame_budget_view.h"
#include "ui/common/page_frame.h"
#include "ui/common/page_view_frame.h"
#include "ui/common/row_tree_view.h"
#include "ui/editor/form_transaction.h"
#include "ui/loans/frame_loans_view.h"
#include "ui/reports/frame_reports_view.h"
#include "ui/support/screenshots/main_dialogs.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

// The first entry row named `name` under node, depth first.
const VTUtils::VTNode* EntryRow(const VTUtils::VTNode& node, const QString& name) {
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTUtils::VTNode& child = node.Child(i);
    if (child.Row.RowKind == VTUtils::rkEntry && !child.Row.Cells.empty() &&
        child.Row.Cells.front().Text == name)
      return &child;
    if (const VTUtils::VTNode* found = EntryRow(child, name)) return found;
  }
  return nullptr;
}

// The language of a run: its language file, its demo database, the names
// that database is made of, and the locale whose number separators its
// amounts show, as on a machine in that language.
struct TLanguage {
  QString file;
  QString demo;
  const TDemoTexts& names;
  QLocale locale;
};

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A page as a person looks at it: on the Budget page the rows open and a
// budget focused, so the chart shows its periods; on the Loans page the demo
// loan focused, so its repayments show below it.
void PreparePage(TFormMain& window, int page, const TDemoTexts& names) {
  TListPageBase* list = nullptr;
  QString focused;
  if (auto* budget = dynamic_cast<TFrameBudgetView*>(window.PageHost().Page(page))) {
    list = budget;
    focused = Text(names.budgetFood);
  } else if (auto* loans = dynamic_cast<TFrameLoansView*>(window.PageHost().Page(page))) {
    list = loans;
    focused = Text(names.loanName);
  }
  if (list == nullptr) return;
  list->View()->ExpandAll();
  if (const VTUtils::VTNode* row = EntryRow(list->Tree().Root(), focused))
    list->View()->SetFocusedNode(row);
}

bool Save(QWidget* widget, const QDir& folder, const QString& name) {
  widget->show();
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  if (!widget->grab().save(path)) {
    std::fprintf(stderr, "orvella_screenshots: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The first page of a printout as a picture (pdftoppm of poppler-utils).
bool SavePrintout(const QString& pdf, const QDir& folder, const QString& name) {
  QProcess convert;
  convert.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, folder.filePath(name)});
  if (!convert.waitForFinished(60000) || convert.exitCode() != 0) {
    std::fprintf(stderr, "orvella_screenshots: cannot convert %s\n", qPrintable(pdf));
    return false;
  }
  std::printf("%s.png\n", qPrintable(folder.filePath(name)));
  return true;
}

// A printout of each kind on A4 paper: the report (chart and list), the
// calendar grid and a list (the Transactions page's register).
int PrintShots(TFormMain& window, const QDir& out, const QString& work) {
  const auto toPdf = [](QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
  };
  int failures = 0;
  const QString report = work + QStringLiteral("printout_report.pdf");
  window.ShowPage(Pages::kReports);
  if (auto* page = dynamic_cast<TFrameReportsView*>(window.PageHost().Page(Pages::kReports))) {
    // The printout holds the rows open in the list: the transactions show.
    if (QAction* expand = page->findChild<QAction*>(QStringLiteral("BtExpandAll")))
      expand->trigger();
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, report);
    if (!page->PrintTo(printer)) ++failures;
  }
  if (!SavePrintout(report, out, QStringLiteral("printout_report"))) ++failures;
  for (const auto& [page, name] : {std::pair{Pages::kCalendar, "printout_calendar"},
                                   std::pair{Pages::kTransactions, "printout_list"}}) {
    const QString pdf = work + QString::fromLatin1(name) + QStringLiteral(".pdf");
    TPageViewFrame::SetPrintDialog([&](QPrinter& printer, QWidget*) {
      toPdf(printer, pdf);
      return true;
    });
    window.ShowPage(page);
    window.PageHost().Page(page)->Print();
    if (!SavePrintout(pdf, out, QString::fromLatin1(name))) ++failures;
  }
  TPageViewFrame::SetPrintDialog({});
  return failures;
}

// What a person meets beyond a dialog's first look: the open account list
// of the demo's first schedule, and the Transactions page filling the
// screen with rows selected and the batch-edit bar open.
int OpenedShots(TFormMain& window, TSession& session, const QDir& out) {
  int failures = 0;
  {
    TFormTransaction editor(session, &window);
    uint64_t id = 0;
    for (const auto& [key, entry] : session.Database().EntryTable(dalvo::kTableGeneral))
      if (entry->header.typeCode == dalvo::kTypeScheduledTransaction && id == 0) id = key;
    QTimer::singleShot(0, &editor, [&] {
      auto* box = editor.findChild<QComboBox*>(QStringLiteral("CBAccount"));
      if (box == nullptr || box->count() == 0) {
        ++failures;
      } else {
        box->showPopup();
        if (!Save(box->view()->window(), out, QStringLiteral("dialog_edit_schedule_account_list")))
          ++failures;
        box->hidePopup();
      }
      editor.reject();
    });
    editor.ExecuteEdit(true, id);
  }
  const QSize kept = window.size();
  window.resize(window.screen()->availableGeometry().size());
  window.ShowPage(Pages::kTransactions);
  QWidget* page = window.PageHost().Page(Pages::kTransactions);
  auto* rows = page->findChild<QAbstractItemView*>(QStringLiteral("TransactionsTreeView"));
  auto* show = page->findChild<QAbstractButton*>(QStringLiteral("BtShow"));
  auto* hide = page->findChild<QAbstractButton*>(QStringLiteral("BtHide"));
  if (rows == nullptr || show == nullptr || hide == nullptr) return failures + 1;
  rows->selectAll();
  show->click();
  if (!Save(&window, out, QStringLiteral("main_1_transactions_batch_edit"))) ++failures;
  hide->click();
  rows->clearSelection();
  window.resize(kept);
  return failures;
}

// The main window 1024 pixels wide, where the tool bar has no room for every
// caption: the buttons that fit, and those behind its extension button shown.
int ToolBarShots(TFormMain& window, const QDir& out) {
  int failures = 0;
  const QSize kept = window.size();
  window.resize(1024, kept.height());
  window.ShowPage(Pages::kToday);
  if (!Save(&window, out, QStringLiteral("main_toolbar_1024"))) ++failures;
  auto* bar = window.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  auto* more = bar == nullptr
                   ? nullptr
                   : bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  if (more != nullptr && more->isVisible()) {
    more->click();
    // The bar grows to show them all, animated.
    QTest::qWait(500);
    if (!Save(&window, out, QStringLiteral("main_toolbar_1024_more"))) ++failures;
    more->click();
  }
  window.resize(kept);
  return failures;
}

// Copies the program's own files of the build (icons, language files, help,
// demo databases) into the folder the run uses as its program folder.
void CopyProgramFiles(const QString& target) {
  for (const char* name : {"Icons", "Icons/toolbar", "Icons/toolbar/16", "Lang", "Help", "Demo"}) {
    const QDir from(QStringLiteral(ORVELLA_BUILD_DIR "/") + QString::fromLatin1(name));
    QDir().mkpath(target + QString::fromLatin1(name));
    for (const QString& file : from.entryList(QDir::Files))
      QFile::copy(from.filePath(file), target + QString::fromLatin1(name) + u'/' + file);
  }
}

int Run(const QDir& out, const TLanguage& language) {
  TWindowTestEnvironment world;
  CopyProgramFiles(world.Folder());
  TCategoryIcons::Instance().LoadBuiltIn(world.Folder() + QStringLiteral("Icons"));
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("FirstLaunch"), 0);
  settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("OpenBaseWizard"), 0);
  settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("WindowMaximized"), 0);
  settings.SetWindowWidth(1200);
  settings.SetWindowHeight(760);
  settings.SetLanguageFile(language.file);
  const Settings::TFormatSettings formats = Settings::TFormatSettings::FromLocale(language.locale);
  settings.SetFormats(settings.FormatSettings.ShortDateFormat, formats.DecimalSeparator,
                      formats.ThousandSeparator);
  // The engine's amounts too, as the program's environment gives them.
  world.Environment().decimalSeparator = settings.FormatSettings.DecimalSeparator.unicode();
  world.Environment().thousandSeparator = settings.FormatSettings.ThousandSeparator.unicode();
  settings.SetLastUpdatesCheck(world.Environment().today + 25569);

  const QString demo = CopyDemo(Settings::GetDataFolder(), language.demo);
  dalvo::TDataBase database;
  TSession session(database);
  TFormMain::TOptions options;
  options.arguments = QStringList{demo};
  TFormMain window(session, options);
  window.show();
  // The picture has the stored size.
  window.resize(1200, 760);
  window.StartUp();
  if (!session.IsOpen()) {
    std::fprintf(stderr, "orvella_screenshots: the demo database did not open\n");
    return 1;
  }
  int failures = 0;
  for (int page = 0; page < Pages::kCount; ++page) {
    window.ShowPage(page);
    PreparePage(window, page, language.names);
    static const char* const kNames[] = {"today", "transactions", "calendar",  "budget",
                                         "loans", "reports",      "scheduler", "events"};
    if (!Save(&window, out,
              QStringLiteral("main_%1_%2").arg(page).arg(QString::fromLatin1(kNames[page]))))
      ++failures;
  }
  failures += ToolBarShots(window, out);
  failures += PrintShots(window, out, world.Folder());
  main_dialogs::TContext context{window, session};
  for (const main_dialogs::TShot& shot : main_dialogs::Shots()) {
    std::unique_ptr<QWidget> widget(shot.make(context));
    if (!Save(widget.get(), out, QString::fromLatin1(shot.name))) ++failures;
  }
  failures += OpenedShots(window, session, out);
  // The Overview with Sunday as the first day of the week.
  database.SetFirstDayOfWeek(6);
  window.ShowPage(Pages::kToday);
  if (!Save(&window, out, QStringLiteral("main_0_today_sunday"))) ++failures;
  window.ShowPage(Pages::kToday);
  session.Close(true);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  UseTestScreen();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvella"));
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvella_screenshots <output folder>\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir russian(out.filePath(QStringLiteral("ru")));
  QDir().mkpath(russian.path());
  int result = Run(out, {QStringLiteral("Lang/English.txt"), QStringLiteral("demo_english.ovd"),
                         kEnglishDemo, QLocale(QLocale::English, QLocale::UnitedStates)});
  result |= Run(russian, {QStringLiteral("Lang/Russian.txt"), QStringLiteral("demo_russian.ovd"),
                          kRussianDemo, QLocale(QLocale::Russian, QLocale::Russia)});
  return result;
}
