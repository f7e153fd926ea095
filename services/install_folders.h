#pragma once

#include <QString>
#include <cstdint>

// How the program is installed, read from the one-byte file "mode.dat" beside
// the executable. A byte other than 0, 1 or 2 is kept as it is and treated
// like 3.
enum TInstallMode : uint8_t {
  imInstalled = 0,    // for the current user
  imU3 = 1,           // on a U3 smart drive
  imPortable = 2,     // portable program
  imPlainFolder = 3,  // from a plain folder; also when "mode.dat" is missing or empty
};

// The first byte of "mode.dat" in the folder; 3 when the file is missing,
// empty or cannot be read.
TInstallMode ReadInstallModeFile(const QString& executableFolder);

// Reads the install mode beside the executable and keeps it, with that
// folder, for the whole process. An empty folder means the folder of the
// running executable.
void ReadInstallMode(const QString& executableFolder = QString());
// The mode kept by ReadInstallMode; 3 before it ran.
TInstallMode GetInstallMode();

// The user's documents and application-data folders, without a trailing "/";
// empty when the system names none.
QString GetDocumentsFolder();
QString GetAppDataFolder();

namespace Settings {

// The three folders of an install mode, each ending in "/". They are worked
// out anew on every call. The data and settings folders are created when
// missing: in the installed mode with their parents, otherwise one level
// deep; a folder that cannot be created, or that would lie at the file-system
// root, gives the executable's folder.
class TInstallFolders {
 public:
  TInstallFolders(TInstallMode mode, QString executableFolder);

  // The program's own files (the language files); nothing is created.
  QString ProgramFolder() const;
  // Databases, backups, demo copies, user icons.
  QString DataFolder() const;
  // The settings file and the log.
  QString SettingsFolder() const;

 private:
  QString Ensure(const QString& folder) const;

  TInstallMode mode_;
  QString executableFolder_;  // ends in "/"
};

// The folder of the executable (as given to ReadInstallMode), ending in "/".
QString GetExecutableFolder();
QString GetProgramFolder();
QString GetDataFolder();
QString GetSettingsFolder();
// The settings file: the executable's name with the extension ".ini", in the
// settings folder.
QString GetSettingsFilePath();
// The font every window sets on itself; empty for the platform's own
// interface font.
QString GetInterfaceFontName();

// A path inside the data folder is stored as "../" followed by its path
// relative to the data folder; other paths are stored as they are.
QString ToStoredDataPath(const QString& path, const QString& dataFolder);
// Puts the data folder back in place of a leading "../" (or "..\" as older
// settings files have it).
QString FromStoredDataPath(const QString& stored, const QString& dataFolder);

}  // namespace Settings
