/*
 * Works out where the program, its data and its settings live. ReadInstallMode keeps the
 * executable folder and the mode read from "mode.dat" in two file-level variables. The Get
 * functions build a fresh TInstallFolders from them on each call, so folders are recomputed, and
 * created when missing, every time. Before ReadInstallMode runs, the mode is the plain-folder one
 * and the folder is that of the running executable. The stored-path helpers swap the data folder
 * for a leading "../".
 */
#include "services/install_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

TInstallMode installMode = imPlainFolder;
QString executableFolderOverride;  // set by ReadInstallMode

QString RunningExecutablePath() {
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationFilePath();
  // Without an application object, as before one is constructed, the path comes from the process
  // link, and canonicalFilePath gives an empty path where that link does not exist.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// The folder with exactly one trailing "/".
QString AsFolder(const QString& path) {
  const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
  // Traced: "/a//b/" cleans to "/a/b" and gains "/"; "/" stays "/".
  return clean.endsWith(u'/') ? clean : clean + u'/';
}

// The base followed by the subfolder; empty when the base is empty, so that
// nothing is ever placed at the root.
QString Below(const QString& base, const QString& subfolder) {
  if (base.isEmpty()) return QString();
  return AsFolder(QDir::fromNativeSeparators(base) + u'/' + subfolder);
}

}  // namespace

TInstallMode ReadInstallModeFile(const QString& executableFolder) {
  QFile file(AsFolder(executableFolder) + QStringLiteral("mode.dat"));
  char byte = 0;
  if (!file.open(QIODevice::ReadOnly) || file.read(&byte, 1) != 1) return imPlainFolder;
  // Any byte is cast unchanged, so a value above 3 reaches the switches below and takes their
  // default branches.
  return static_cast<TInstallMode>(static_cast<uint8_t>(byte));
}

void ReadInstallMode(const QString& executableFolder) {
  executableFolderOverride = executableFolder.isEmpty() ? QString() : AsFolder(executableFolder);
  // The override must be set first, because GetExecutableFolder reads it to find "mode.dat".
  installMode = ReadInstallModeFile(Settings::GetExecutableFolder());
}

TInstallMode GetInstallMode() { return installMode; }

QString GetDocumentsFolder() {
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString GetAppDataFolder() {
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

namespace Settings {

TInstallFolders::TInstallFolders(TInstallMode mode, QString executableFolder)
    : mode_(mode), executableFolder_(AsFolder(executableFolder)) {}

QString TInstallFolders::ProgramFolder() const {
  if (mode_ == imPortable) return executableFolder_ + QStringLiteral("App/Orvella/");
  return executableFolder_;
}

QString TInstallFolders::DataFolder() const {
  QString folder;
  switch (mode_) {
    case imInstalled:
      folder = Below(GetDocumentsFolder(), QStringLiteral("Orvella"));
      break;
    case imU3:
      folder =
          Below(qEnvironmentVariable("U3_DEVICE_DOCUMENT_PATH"), QStringLiteral("Orvella Data"));
      break;
    case imPortable:
      folder = executableFolder_ + QStringLiteral("App/Orvella/Data/");
      break;
    default:
      folder = executableFolder_ + QStringLiteral("Data/");
      break;
  }
  folder = Ensure(folder);
  // The icons folder is made only in this mode, one level deep, and a failure is not reported.
  if (mode_ == imU3) QDir().mkdir(folder + QStringLiteral("UserIcons"));
  return folder;
}

QString TInstallFolders::SettingsFolder() const {
  QString folder;
  switch (mode_) {
    case imInstalled:
      folder = Below(GetAppDataFolder(), QStringLiteral("Dalvo/Orvella"));
      break;
    case imU3:
      folder = Below(qEnvironmentVariable("U3_APP_DATA_PATH"), QString());
      break;
    case imPortable:
      folder = executableFolder_ + QStringLiteral("App/Orvella/");
      break;
    default:
      folder = executableFolder_;
      break;
  }
  return Ensure(folder);
}

QString TInstallFolders::Ensure(const QString& folder) const {
  // An unset environment variable or a system folder that is not named gives an empty path here,
  // and that, like a root, falls back to the executable folder.
  if (folder.isEmpty() || QDir(folder).isRoot()) return executableFolder_;
  QDir dir;
  if (!dir.exists(folder)) {
    // Only the installed mode creates missing parents; the other modes
    // create one level, so a folder is never made on a drive that is gone.
    if (mode_ == imInstalled) {
      dir.mkpath(folder);
    } else {
      dir.mkdir(folder);
    }
  }
  // The results of mkdir and mkpath are not checked; this isDir test alone decides.
  return QFileInfo(folder).isDir() ? folder : executableFolder_;
}

QString GetExecutableFolder() {
  if (!executableFolderOverride.isEmpty()) return executableFolderOverride;
  return AsFolder(QFileInfo(RunningExecutablePath()).absolutePath());
}

QString GetProgramFolder() {
  return TInstallFolders(GetInstallMode(), GetExecutableFolder()).ProgramFolder();
}

QString GetDataFolder() {
  return TInstallFolders(GetInstallMode(), GetExecutableFolder()).DataFolder();
}

QString GetSettingsFolder() {
  return TInstallFolders(GetInstallMode(), GetExecutableFolder()).SettingsFolder();
}

QString GetSettingsFilePath() {
  // completeBaseName drops only the last extension: "tool" and "tool.exe" both give "tool.ini".
  return GetSettingsFolder() + QFileInfo(RunningExecutablePath()).completeBaseName() +
         QStringLiteral(".ini");
}

QString GetInterfaceFontName() { return QString(); }

QString ToStoredDataPath(const QString& path, const QString& dataFolder) {
  const QString folder = AsFolder(dataFolder);
  // Traced with data folder "/d/Data": "/d/Data/x.db" becomes "../x.db", and "/d/Data" itself
  // becomes "../" on the next line. The match is case-sensitive.
  if (path.startsWith(folder)) return QStringLiteral("../") + path.mid(folder.size());
  if (path + u'/' == folder) return QStringLiteral("../");
  return path;
}

QString FromStoredDataPath(const QString& stored, const QString& dataFolder) {
  if (stored.startsWith(QStringLiteral("../"))) return AsFolder(dataFolder) + stored.mid(3);
  if (stored.startsWith(QStringLiteral("..\\"))) {
    QString rest = stored.mid(3);
    rest.replace(u'\\', u'/');
    return AsFolder(dataFolder) + rest;
  }
  return stored;
}

}  // namespace Settings
