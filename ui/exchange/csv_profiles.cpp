/*
 * Keeps the profile names in memory and moves profiles to and from the settings store: the names
 * as a numbered list in one section, each profile's choices in a section named after it. Load
 * rebuilds the names from the store, Save writes one profile and adds its name only when every
 * write succeeded, and SaveNames writes the list back. Read and ColumnType test each stored value
 * before the dialog uses it. The names sit in a std::set, so duplicates collapse and the list is
 * written in sorted order.
 */
#include "ui/exchange/csv_profiles.h"

#include <algorithm>

#include "exchange/csv_columns.h"
#include "services/clamp.h"
#include "services/settings_storage.h"
#include "ui/exchange/typed_choices.h"

void TCsvImportProfiles::Load(const Settings::CSettingsStorage& settings) {
  // Starting from "Default" alone means a store with no names still offers it, and names held from
  // an earlier Load are dropped.
  names_ = {DefaultName()};
  for (int i = 0; i < kMaxProfiles; ++i) {
    const QString name =
        settings.ReadString(Section(), QStringLiteral("ProfileName_%1").arg(i), QString());
    // An empty read ends the list, so a gap in the numbering hides every later name.
    if (name.isEmpty()) break;
    // insert ignores a name already present, such as a stored "Default".
    if (name.size() <= kMaxNameLength) names_.insert(name);
  }
}

void TCsvImportProfiles::SaveNames(Settings::CSettingsStorage& settings) const {
  int i = 0;
  for (const QString& name : names_) {
    // Indexes follow the set's sorted order, not the order of saving: {"Bank", "Default"} writes
    // Bank as ProfileName_0.
    settings.WriteString(Section(), QStringLiteral("ProfileName_%1").arg(i++), name);
  }
}

TCsvProfile TCsvImportProfiles::Read(const Settings::CSettingsStorage& settings,
                                     const QString& name, const TCsvProfile& current) const {
  const QString section = ProfileSection(name);
  // Starting from current means each value refused below keeps the dialog's own value.
  TCsvProfile p = current;
  const QString delimiter =
      settings.ReadString(section, QStringLiteral("Delimiter"), current.delimiter);
  // "TAB" is accepted as a word; any other delimiter must be one character that TypedChoices
  // accepts.
  if (delimiter == QStringLiteral("TAB") ||
      (delimiter.size() == 1 && TypedChoices::Delimiter(delimiter).Ok())) {
    p.delimiter = delimiter;
  }
  const QString dateFormat =
      settings.ReadString(section, QStringLiteral("DateFormat"), current.dateFormat);
  if (TypedChoices::DateFormatProblem(dateFormat).isEmpty()) p.dateFormat = dateFormat;
  const QString decimal =
      settings.ReadString(section, QStringLiteral("DecimalSeparator"), current.decimalSeparator);
  if (decimal.size() <= 1 && TypedChoices::DecimalSeparator(decimal).Ok()) {
    p.decimalSeparator = decimal;
  }
  // Unlike the other choices, an absent FirstRow falls back to 1, not to current.firstRow; stored
  // values are limited to 1..kMaxFirstRow, so 0 becomes 1 and 20000 becomes 10000.
  p.firstRow = Clamp(settings.ReadInteger(section, QStringLiteral("FirstRow"), 1), 1, kMaxFirstRow);
  p.encoding =
      Clamp(settings.ReadInteger(section, QStringLiteral("Encoding"), current.encoding), 0, 4);
  return p;
}

int TCsvImportProfiles::ColumnType(const Settings::CSettingsStorage& settings, const QString& name,
                                   int column) const {
  const int stored = settings.ReadInteger(
      ProfileSection(name), QStringLiteral("ColType_%1").arg(column), ExportUtils::kCsvNone);
  const auto& offered = ExportUtils::kCsvTypeMenuOrder;
  // Only codes listed in kCsvTypeMenuOrder pass; any other code, and an absent key, yields
  // kCsvNone.
  return std::find(offered.begin(), offered.end(), stored) != offered.end() ? stored
                                                                            : ExportUtils::kCsvNone;
}

bool TCsvImportProfiles::Stores(const Settings::CSettingsStorage& settings, const QString& name,
                                const QString& key) const {
  // Asks the INI file for the raw entry, so it tells a stored key apart from one that is merely
  // absent.
  return settings.IniFile().Read(ProfileSection(name), key).has_value();
}

bool TCsvImportProfiles::StoresColumnTypes(const Settings::CSettingsStorage& settings,
                                           const QString& name, int columns) const {
  for (int column = 0; column < columns; ++column) {
    // Stops at the first stored column; columns at or beyond the count are not looked at.
    if (Stores(settings, name, QStringLiteral("ColType_%1").arg(column))) return true;
  }
  return false;
}

TCsvImportProfiles::TSaveResult TCsvImportProfiles::Save(Settings::CSettingsStorage& settings,
                                                         const QString& name,
                                                         const TCsvProfile& profile,
                                                         const std::vector<int>& columnTypes) {
  if (name.isEmpty()) return kEmptyName;
  if (name.size() > kMaxNameLength) return kNameTooLong;
  const QString section = ProfileSection(name);
  // The first write tells whether the store takes the section at all; the
  // name joins the list only when everything was written.
  bool ok = settings.WriteInteger(section, QStringLiteral("Encoding"), profile.encoding);
  if (!ok) return kRefused;
  // Each write runs before "&& ok", so one failure does not skip the later writes; ok only records
  // that some write failed.
  ok = settings.WriteString(section, QStringLiteral("Delimiter"), profile.delimiter) && ok;
  ok = settings.WriteString(section, QStringLiteral("DateFormat"), profile.dateFormat) && ok;
  ok =
      settings.WriteString(section, QStringLiteral("DecimalSeparator"), profile.decimalSeparator) &&
      ok;
  ok = settings.WriteInteger(section, QStringLiteral("FirstRow"), profile.firstRow) && ok;
  // Writes ColType_0 to ColType_(n-1) only; stored types of higher columns keep their values.
  for (size_t i = 0; i < columnTypes.size(); ++i) {
    ok = settings.WriteInteger(section, QStringLiteral("ColType_%1").arg(i), columnTypes[i]) && ok;
  }
  // After a refused write the values already written stay in the section, but the name is not
  // added to the list.
  if (!ok) return kRefused;
  names_.insert(name);
  return kSaved;
}
