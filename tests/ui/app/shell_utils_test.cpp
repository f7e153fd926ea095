#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "app/category_icons.h"
#include "app/product.h"
#include "app/shell_utils.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

TEST(ShellUtils, LanguageCodeComesFromTheLanguageFileName) {
  const struct {
    const char* file;
    const char* code;
  } cases[] = {{"Lang/English.txt", "en"},
               {"Lang/Russian.txt", "ru"},
               {"Lang/Ukrainian.txt", "ru"},
               {"Lang/German.txt", "de"},
               {"Lang/Portuguese (Brazil).txt", "pt"},
               {"Lang/Spanish (Mexico).txt", "es"},
               {"Lang/Chinese (simplified).txt", "en"},
               {"lang/turkish.txt", "tr"}};
  for (const auto& c : cases) EXPECT_EQ(LanguageCode(c.file), c.code) << c.file;
}

// The web pages are https, on the second site for Russian and Ukrainian, with
// the language's folder elsewhere; the update page names the platform.
TEST(ShellUtils, WebPages) {
  TWindowTestEnvironment world;
  EXPECT_EQ(HomePageUrl("en").toString(), "https://www.orvella.example/?utm_nooverride=1");
  EXPECT_EQ(HomePageUrl("de").toString(),
            "https://www.orvella.example/de/index.html?utm_nooverride=1");
  EXPECT_EQ(HomePageUrl("ru").toString(), "https://ru.orvella.example/?utm_nooverride=1");
  EXPECT_EQ(UserGuideUrl("fr").toString(),
            "https://www.orvella.example/fr/contacts.html?utm_nooverride=1");
  EXPECT_EQ(UserGuideUrl("ru").toString(),
            "https://ru.orvella.example/contacts.html?utm_nooverride=1");
  EXPECT_EQ(UpdatePageUrl("en", 0).toString(),
            "https://www.orvella.example/update.php?version=5.5&platform=desktop&product=orvella&"
            "utm_nooverride=1");
  EXPECT_TRUE(UpdatePageUrl("en", 2).query().contains("platform=paf"));
  EXPECT_FALSE(UpdatePageUrl("en", 7).query().contains("platform"));
  EXPECT_EQ(UpdatePageUrl("ru", 1).host(), "ru.orvella.example");

  // The hosts come from the settings; one that is not a host name is ignored.
  GetSettings().WriteString("Web", "MainSite", "money.example.org");
  EXPECT_EQ(HomePageUrl("en").host(), "money.example.org");
  GetSettings().WriteString("Web", "MainSite", "evil.example/path?x=");
  EXPECT_EQ(HomePageUrl("en").host(), "www.orvella.example");
}

// The demo databases are copied into the data folder once; a copy there is
// never replaced; the demo follows the interface language.
TEST(ShellUtils, DemoDatabasesAreCopiedOnce) {
  TWindowTestEnvironment world;
  QDir().mkpath(world.FilePath("Demo"));
  for (const char* name : {"demo_english.ovd", "demo_russian.ovd"})
    QFile::copy(BuiltDemoPath(name), world.FilePath("Demo/") + name);
  const QString data = Settings::GetDataFolder();
  {
    QFile changed(data + "demo_english.ovd");
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("changed by the user");
  }
  CopyDemoDatabases();
  QFile english(data + "demo_english.ovd");
  ASSERT_TRUE(english.open(QIODevice::ReadOnly));
  EXPECT_EQ(english.readAll(), "changed by the user");
  EXPECT_TRUE(QFile::exists(data + "demo_russian.ovd"));

  GetSettings().SetLanguageFile("Lang/English.txt");
  EXPECT_EQ(GetDemoDatabasePath(), data + "demo_english.ovd");
  GetSettings().SetLanguageFile("Lang/Ukrainian.txt");
  EXPECT_EQ(GetDemoDatabasePath(), data + "demo_russian.ovd");
}

namespace {

void WriteIcon(const QString& path, QColor color) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(color);
  ASSERT_TRUE(image.save(path, "ICO"));
}

}  // namespace

// The extra icons: off, nothing but the built-in icons; on, the lists are
// padded to 1001 and the user's icons follow in the order of their names by
// code units; an unreadable file stops the loading with its name.
TEST(CategoryIcons, ExtraIconsFollowTheBuiltInOnes) {
  TWindowTestEnvironment world;
  const QString folder = world.FilePath("UserIcons");
  QDir().mkpath(folder);
  {
    TCategoryIcons icons;
    icons.LoadBuiltIn(world.FilePath("no-sheets"));
    EXPECT_TRUE(icons.LoadExtraIcons(folder, nullptr));
    EXPECT_EQ(icons.Count(), 693);
    GetSettings().WriteInteger("Settings", "ExtraIcons", 1);
    EXPECT_TRUE(icons.LoadExtraIcons(folder, nullptr));
    EXPECT_EQ(icons.Count(), 1001);
  }
  WriteIcon(folder + "/b.ico", Qt::blue);
  WriteIcon(folder + "/C.ico", Qt::cyan);
  WriteIcon(folder + "/a.ico", Qt::red);
  TCategoryIcons icons;
  icons.LoadBuiltIn(world.FilePath("no-sheets"));
  ASSERT_TRUE(icons.LoadExtraIcons(folder, nullptr));
  ASSERT_EQ(icons.Count(), 1004);
  EXPECT_EQ(icons.Icon32(1001).toImage().pixelColor(5, 5), QColor(Qt::cyan));
  EXPECT_EQ(icons.Icon32(1002).toImage().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(icons.Icon24(1003).toImage().pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_EQ(icons.Icon24(1003).width(), 24);

  QFile broken(folder + "/D.ico");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not an icon");
  broken.close();
  TCategoryIcons again;
  again.LoadBuiltIn(world.FilePath("no-sheets"));
  QString error;
  EXPECT_FALSE(again.LoadExtraIcons(folder, &error));
  EXPECT_TRUE(error.startsWith("D.ico")) << error.toStdString();
  EXPECT_EQ(again.Count(), 1002);  // C.ico came before it
}

// The built-in icons are cut from the sheets the build draws.
TEST(CategoryIcons, BuiltInIconsComeFromTheSheets) {
  TCategoryIcons icons;
  icons.LoadBuiltIn(QStringLiteral(ORVELLA_DEMO_DIR "/../Icons"));
  ASSERT_EQ(icons.Count(), 693);
  const QImage money = icons.Icon32(1).toImage();
  EXPECT_EQ(money.size(), QSize(32, 32));
  EXPECT_GT(qAlpha(money.pixel(16, 16)), 0);                      // drawn
  EXPECT_EQ(qAlpha(icons.Icon32(0).toImage().pixel(16, 16)), 0);  // 0 is no icon
}
