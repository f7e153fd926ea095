/*
 * Tests how the program chooses its folders from an install mode. ReadInstallModeFile takes the
 * first byte of "mode.dat" in the executable's folder, and ReadInstallMode stores that mode and
 * folder for the process-wide accessors. TInstallFolders maps a mode to the program, settings and
 * data folders, creating them as needed. Each test uses a fresh temporary "exe/" folder, and
 * environment variables change only for the scope of a ScopedEnvironmentVariable. Data paths are
 * checked to be stored relative to the data folder when they lie inside it.
 */
#include "services/install_folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/services/services_test_support.h"

namespace {

using services_test::ScopedEnvironmentVariable;
using services_test::WriteBytes;
using Settings::TInstallFolders;

class InstallFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ends with '/' because every expected path below is built by appending to it.
    exe_ = dir_.path() + QStringLiteral("/exe/");
    QDir().mkpath(exe_);
  }
  // Back to the folder of the test program, which has no "mode.dat".
  void TearDown() override { ReadInstallMode(); }

  void WriteMode(const QByteArray& bytes) { WriteBytes(exe_ + "mode.dat", bytes); }
  bool IsFolder(const QString& path) const { return QFileInfo(path).isDir(); }

  QTemporaryDir dir_;
  QString exe_;
};

TEST_F(InstallFoldersTest, ModeFileFirstByteOrPlainFolder) {
  EXPECT_EQ(ReadInstallModeFile(exe_), imPlainFolder);  // no file
  // Only the first byte counts, as the "\x02more bytes" case shows. Any byte value is returned as
  // it is, even 255, and an empty file gives 3.
  const std::pair<QByteArray, int> cases[] = {
      {QByteArray(), 3},          {QByteArray(1, '\0'), 0},
      {QByteArray("\x01", 1), 1}, {QByteArray("\x02more bytes", 11), 2},
      {QByteArray("\x07", 1), 7}, {QByteArray("\xFF", 1), 255},
  };
  for (const auto& [bytes, mode] : cases) {
    WriteMode(bytes);
    EXPECT_EQ(ReadInstallModeFile(exe_), mode) << bytes.toHex().toStdString();
  }
  // The process-wide accessors follow the mode read last.
  ReadInstallMode(exe_);
  EXPECT_EQ(GetInstallMode(), 255);
  EXPECT_EQ(Settings::GetExecutableFolder(), exe_);
}

TEST_F(InstallFoldersTest, PlainFolderAndUnknownModes) {
  // An empty file, mode 3 and the unlisted mode 7 all give the plain layout. Program and settings
  // stay in the executable folder, and data goes to its "Data/" subfolder, which is created
  // without a UserIcons folder inside.
  for (QByteArray bytes : {QByteArray(), QByteArray("\x03", 1), QByteArray("\x07", 1)}) {
    WriteMode(bytes);
    ReadInstallMode(exe_);
    EXPECT_EQ(Settings::GetProgramFolder(), exe_);
    EXPECT_EQ(Settings::GetDataFolder(), exe_ + "Data/");
    EXPECT_EQ(Settings::GetSettingsFolder(), exe_);
    EXPECT_TRUE(IsFolder(exe_ + "Data"));
    EXPECT_FALSE(IsFolder(exe_ + "Data/UserIcons"));
  }
  // The settings file is named after the executable.
  EXPECT_EQ(Settings::GetSettingsFilePath(), exe_ + "orvella_services_tests.ini");
}

TEST_F(InstallFoldersTest, PortableCreatesOneLevelOnly) {
  // Portable mode puts the program two levels below the executable folder, under "App/". Settings
  // and data fall back to the executable folder while "App/" is missing, because only the last
  // level is created.
  TInstallFolders portable(imPortable, exe_);
  EXPECT_EQ(portable.ProgramFolder(), exe_ + "App/Orvella/");
  // Without "App/" neither folder can be made one level deep.
  EXPECT_EQ(portable.SettingsFolder(), exe_);
  EXPECT_EQ(portable.DataFolder(), exe_);
  EXPECT_FALSE(IsFolder(exe_ + "App"));

  // Once "App/" exists, the same object returns the new folders, so they are worked out on each
  // call rather than kept from the first.
  QDir().mkpath(exe_ + "App");
  EXPECT_EQ(portable.SettingsFolder(), exe_ + "App/Orvella/");
  EXPECT_EQ(portable.DataFolder(), exe_ + "App/Orvella/Data/");
  EXPECT_TRUE(IsFolder(exe_ + "App/Orvella/Data"));
  EXPECT_FALSE(IsFolder(exe_ + "App/Orvella/Data/UserIcons"));
}

TEST_F(InstallFoldersTest, U3DriveFromItsEnvironment) {
  const QString app = dir_.path() + "/u3app";
  const QString docs = dir_.path() + "/u3docs";
  QDir().mkpath(docs);
  {
    // The settings folder comes from the application-data variable with '/' appended. The data
    // folder comes from the document variable plus a fixed subfolder, which gets UserIcons. Both
    // folders are created.
    ScopedEnvironmentVariable appVar("U3_APP_DATA_PATH", app);
    ScopedEnvironmentVariable docsVar("U3_DEVICE_DOCUMENT_PATH", docs + "/");
    TInstallFolders u3(imU3, exe_);
    EXPECT_EQ(u3.ProgramFolder(), exe_);
    EXPECT_EQ(u3.SettingsFolder(), app + "/");
    EXPECT_EQ(u3.DataFolder(), docs + "/Orvella Data/");
    EXPECT_TRUE(IsFolder(app));
    EXPECT_TRUE(IsFolder(docs + "/Orvella Data/UserIcons"));
  }
  {
    // Without the variables nothing goes to the root: both are the
    // executable's folder, which gets the icon folder.
    ScopedEnvironmentVariable appVar("U3_APP_DATA_PATH", std::nullopt);
    // A variable that is unset and one that is empty are treated alike.
    ScopedEnvironmentVariable docsVar("U3_DEVICE_DOCUMENT_PATH", QString());
    TInstallFolders u3(imU3, exe_);
    EXPECT_EQ(u3.SettingsFolder(), exe_);
    EXPECT_EQ(u3.DataFolder(), exe_);
    EXPECT_TRUE(IsFolder(exe_ + "UserIcons"));
  }
  {
    // A variable that names only the root is refused as well and falls back to exe_.
    ScopedEnvironmentVariable appVar("U3_APP_DATA_PATH", QStringLiteral("/"));
    EXPECT_EQ(TInstallFolders(imU3, exe_).SettingsFolder(), exe_);
  }
}

TEST_F(InstallFoldersTest, InstalledUsesTheUserFoldersWithTheirParents) {
  const QString home = dir_.path() + "/home";
  QDir().mkpath(home);
  // HOME is set and the XDG variables are removed, so the asserts can pin the standard config and
  // Documents locations that the folders below are built from.
  ScopedEnvironmentVariable homeVar("HOME", home);
  ScopedEnvironmentVariable configVar("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnvironmentVariable dataVar("XDG_DATA_HOME", std::nullopt);
  ASSERT_EQ(GetAppDataFolder(), home + "/.config");
  ASSERT_EQ(GetDocumentsFolder(), home + "/Documents");

  // Installed mode puts settings two levels deep under the config folder and data one level under
  // Documents. It creates every missing parent and no UserIcons folder.
  TInstallFolders installed(imInstalled, exe_);
  EXPECT_EQ(installed.ProgramFolder(), exe_);
  EXPECT_EQ(installed.SettingsFolder(), home + "/.config/Dalvo/Orvella/");
  EXPECT_EQ(installed.DataFolder(), home + "/Documents/Orvella/");
  EXPECT_TRUE(IsFolder(home + "/.config/Dalvo/Orvella"));
  EXPECT_TRUE(IsFolder(home + "/Documents/Orvella"));
  EXPECT_FALSE(IsFolder(home + "/Documents/Orvella/UserIcons"));
}

TEST_F(InstallFoldersTest, PathsStoredRelativeToTheDataFolder) {
  const QString data = QStringLiteral("/home/user/Orvella/");
  struct Case {
    const char* path;
    const char* stored;
  };
  // A path inside the data folder is stored with "../" in place of that folder, and the folder
  // itself, given without its trailing slash, becomes "../". The comparison keeps case, so a path
  // that differs only in case stays absolute.
  const Case cases[] = {
      {"/home/user/Orvella/Backup/", "../Backup/"},
      {"/home/user/Orvella/family.ovd", "../family.ovd"},
      {"/home/user/Orvella", "../"},
      {"/home/user/orvella/family.ovd", "/home/user/orvella/family.ovd"},  // case counts
      {"/srv/books.ovd", "/srv/books.ovd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Settings::ToStoredDataPath(c.path, data), c.stored);
  }
  // Reading back replaces "../" with the data folder and turns backslashes into '/'. Absolute
  // paths are left alone, and a data folder given without its '/' gets one added.
  EXPECT_EQ(Settings::FromStoredDataPath("../Backup/", data), data + "Backup/");
  EXPECT_EQ(Settings::FromStoredDataPath("..\\Backup\\2013\\", data), data + "Backup/2013/");
  EXPECT_EQ(Settings::FromStoredDataPath("/srv/books.ovd", data), "/srv/books.ovd");
  EXPECT_EQ(Settings::FromStoredDataPath("../family.ovd", "/home/user/Orvella"),
            data + "family.ovd");
}

}  // namespace
