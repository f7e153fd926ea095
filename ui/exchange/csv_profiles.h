#pragma once

#include <QString>
#include <set>
#include <vector>

namespace Settings {
class CSettingsStorage;
}

// The choices of the CSV and text import dialog that a profile keeps.
struct TCsvProfile {
  int encoding = 0;                           // TImportEncoding 0 to 4
  QString delimiter = QStringLiteral("TAB");  // "TAB" or one character
  QString dateFormat = QStringLiteral("dd/MM/yy");
  QString decimalSeparator = QStringLiteral(".");
  int firstRow = 1;  // 1-based
};

// The named profiles of the CSV and text import: their names, kept in
// section "CSVImport" ("ProfileName_0", "ProfileName_1" ...), and each
// profile's choices and column types in its own section
// "CSVImportProfile_<name>". "Default" is always there. Names are ordered by
// their UTF-16 code units and only ever added.
class TCsvImportProfiles {
 public:
  static constexpr int kMaxNameLength = 64;
  static constexpr int kMaxFirstRow = 10000;
  // Stored names beyond this many are not read.
  static constexpr int kMaxProfiles = 10000;

  enum TSaveResult { kSaved, kEmptyName, kNameTooLong, kRefused };

  static QString DefaultName() { return QStringLiteral("Default"); }
  static QString Section() { return QStringLiteral("CSVImport"); }
  static QString ProfileSection(const QString& name) {
    return QStringLiteral("CSVImportProfile_") + name;
  }

  // Reads the names: "Default", then every stored name up to the first
  // empty one; a name longer than kMaxNameLength is passed over.
  void Load(const Settings::CSettingsStorage& settings);
  // Writes every name, "Default" included, in order.
  void SaveNames(Settings::CSettingsStorage& settings) const;

  std::vector<QString> Names() const { return {names_.begin(), names_.end()}; }
  bool Contains(const QString& name) const { return names_.count(name) != 0; }

  // The profile's choices, each read with the current one as default and
  // limited to what the dialog accepts (a stored value the dialog would
  // refuse keeps the current one).
  TCsvProfile Read(const Settings::CSettingsStorage& settings, const QString& name,
                   const TCsvProfile& current) const;
  // The stored type of a file column (a column type code), -1 when none is
  // stored or the stored code is no type the dialog offers.
  int ColumnType(const Settings::CSettingsStorage& settings, const QString& name, int column) const;

  // Whether the profile stores a choice ("Delimiter", "FirstRow" ...), and
  // whether it stores the type of any of the first columns. What it does
  // not store, the dialog may propose from the file.
  bool Stores(const Settings::CSettingsStorage& settings, const QString& name,
              const QString& key) const;
  bool StoresColumnTypes(const Settings::CSettingsStorage& settings, const QString& name,
                         int columns) const;

  // Stores the choices and the column types under the name (types of
  // columns beyond the given ones keep what they had) and adds the name.
  // Nothing is stored for an empty or too long name; kRefused when the
  // settings store refuses the section name or cannot write.
  TSaveResult Save(Settings::CSettingsStorage& settings, const QString& name,
                   const TCsvProfile& profile, const std::vector<int>& columnTypes);

 private:
  std::set<QString> names_{DefaultName()};
};
