// The main tool bar's captions in a window too narrow for all of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "shell_fixture.h"

using namespace window_test;

namespace {

void Settle() {
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
}

// The program's files the window needs: the language files and the tool
// bar's images, as the build makes them.
void ShipProgramFiles(const TWindowTestEnvironment& world) {
  const QString built = QStringLiteral(ORVELLA_LANG_DIR "/../");
  for (const char* name : {"Lang", "Icons/toolbar", "Icons/toolbar/16"}) {
    const QDir from(built + QString::fromLatin1(name));
    const QString to = world.Folder() + QString::fromLatin1(name) + u'/';
    QDir().mkpath(to);
    for (const QString& file : from.entryList(QDir::Files))
      QFile::copy(from.filePath(file), to + file);
  }
}

// Whether the button shows its whole caption: the style cuts a caption
// wider than the button's room inside its frame in the middle.
bool ShowsWholeCaption(const QToolButton& button) {
  const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  return button.width() >= button.sizeHint().width() &&
         button.fontMetrics().horizontalAdvance(button.text()) <= button.width() - 2 * frame;
}

// Opens the main window in a language 1024 pixels wide and checks its tool
// bar's captions; transactions is the Transactions button's caption there,
// overflow whether some buttons find no room.
void ExpectWholeCaptionsAt1024(const char* languageFile, const char* demo,
                               const QString& transactions, bool overflow) {
  TShell shell;
  ShipProgramFiles(shell.world);
  GetSettings().SetLanguageFile(QString::fromLatin1(languageFile));
  GetSettings().SetWindowMaximized(false);
  TFormMain& window = shell.Start({shell.Demo(QString::fromLatin1(demo))});
  window.show();
  window.resize(1024, 700);
  Settle();
  ASSERT_EQ(window.width(), 1024);
  auto* bar = FindChild<QToolBar>(&window, "ToolBar1");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(FindAction(&window, "BtTransactions")->text(), transactions);

  std::vector<QToolButton*> shown;
  std::vector<QToolButton*> behind;
  for (QAction* action : bar->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr) << action->objectName().toStdString();
    EXPECT_EQ(button->text(), action->text());
    EXPECT_EQ(button->accessibleName(), action->text());
    (button->isVisible() ? shown : behind).push_back(button);
  }
  EXPECT_GE(shown.size(), 8u);
  for (QToolButton* button : shown)
    EXPECT_TRUE(ShowsWholeCaption(*button)) << button->text().toStdString();

  EXPECT_EQ(!behind.empty(), overflow);
  if (behind.empty()) return;
  auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(more, nullptr);
  ASSERT_TRUE(more->isVisible());
  EXPECT_FALSE(more->accessibleName().isEmpty());
  more->click();
  // The bar grows to show them all, animated.
  EXPECT_TRUE(QTest::qWaitFor([&] { return behind.back()->isVisible(); }, 3000));
  for (QToolButton* button : behind) {
    EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
    EXPECT_TRUE(ShowsWholeCaption(*button)) << button->text().toStdString();
  }
}

}  // namespace

// At 1024 pixels no caption is cut inside a word: each button shown is as
// wide as its caption, and the commands that do not fit (in Russian, whose
// captions are longer; in English all fit) wait behind the bar's extension
// button, whole when it shows them; every button keeps the name a screen
// reader reads.
TEST(ToolBarCaptions, CaptionsAreWholeOrBehindTheExtension) {
  const struct {
    const char* file;
    const char* demo;
    const char16_t* transactions;
    bool overflow;
  } languages[] = {
      {"Lang/Russian.txt", "demo_russian.ovd", u"Операции", true},
      {"Lang/English.txt", "demo_english.ovd", u"Transactions", false},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.file);
    ExpectWholeCaptionsAt1024(language.file, language.demo,
                              QString::fromUtf16(language.transactions), language.overflow);
  }
}
