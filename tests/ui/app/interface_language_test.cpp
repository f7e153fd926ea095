// The words the windows build themselves (month and weekday names, the
// period, the day groups) and Qt's own texts follow the interface language
// the settings choose, whatever the machine's locale: the Today page of the
// main window on the demo, as a person opens it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QToolButton>

#include "app/page_host.h"
#include "shell_fixture.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/register/transactions_frame.h"

using namespace window_test;

namespace {

struct TLanguageCase {
  const char* file;
  const char* demo;
  const char16_t* period;
  const char16_t* dayGroup;
  const char16_t* monday;
  const char16_t* copy;  // Qt's own menu of an edit field
};

// The first rows' texts of a list, top level and one level down.
QStringList RowTexts(const QAbstractItemModel& model) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, 0);
    texts << index.data().toString();
    for (int child = 0; child < model.rowCount(index); ++child)
      texts << model.index(child, 0, index).data().toString();
  }
  return texts;
}

TEST(InterfaceLanguage, TheTodayPageSpeaksTheLanguageOfTheSettings) {
  const TLanguageCase cases[] = {
      {"Lang/Russian.txt", "demo_russian.ovd", u"Декабрь 2026", u"1 декабря", u"Пн",
       u"&Копировать"},
      {"Lang/English.txt", "demo_english.ovd", u"December 2026", u"December, 1", u"Mon", u"&Copy"},
  };
  for (const TLanguageCase& c : cases) {
    SCOPED_TRACE(c.file);
    TShell shell;
    // The language file holds only the order of the day groups' words; the
    // names come from the language's own locale.
    QDir().mkpath(shell.world.FilePath("Lang"));
    QFile file(shell.world.FilePath(c.file));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (QString::fromLatin1(c.file).contains(u"Russian")) file.write("114=\"%2 %1\"\n");
    file.close();
    GetSettings().SetLanguageFile(QString::fromLatin1(c.file));

    shell.Start({shell.Demo(QString::fromLatin1(c.demo))});
    shell.window->show();
    shell.Trigger("BtToday");
    for (int k = 0; k < 6; ++k) QApplication::processEvents();
    auto* page = static_cast<TTodayViewFrame*>(shell.window->PageHost().Page(Pages::kToday));
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(FindChild<QToolButton>(page, "BtRange")->text(), QString::fromUtf16(c.period));
    auto* rows = FindChild<QAbstractItemView>(&page->Register(), "TransactionsTreeView");
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(RowTexts(*rows->model()).contains(QString::fromUtf16(c.dayGroup)));
    // The compact calendar's first column, Monday first.
    EXPECT_EQ(page->Calendar().Model().Text(0), QString::fromUtf16(c.monday));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QString::fromUtf16(c.copy));
  }
}

}  // namespace
