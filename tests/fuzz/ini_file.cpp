// Reads the input as a settings file, then writes into it: one fixed value,
// and, when the first line holds three fields separated by tabs, that
// section, key and value. A write that is taken must read back exactly as
// written and leave every other value as it was; one that is refused must
// have had a name or value the store refuses.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "services/ini_file.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

bool SameName(const QString& a, QStringView b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo::fuzzing;

  ScratchFolder& folder = ScratchFolder::Get();
  folder.Clear();
  const std::filesystem::path path = folder / "settings.ini";
  FUZZ_CHECK(WriteFileBytes(path, data, size));

  Settings::TIniFile ini(QString::fromStdString(path.string()));
  const std::optional<QString> other = ini.Read(u"Other", u"Name");
  ini.Read(u"main", u" KEY ");

  const QString value = QStringLiteral(" \"C:\\Data\\a=b.ovd\" ");
  FUZZ_CHECK(ini.Write(u"Main", u"Key", value));
  FUZZ_CHECK(ini.Read(u"Main", u"Key") == value);
  FUZZ_CHECK(ini.Read(u"Other", u"Name") == other);

  const QString input =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList fields = input.left(input.indexOf(u'\n')).split(u'\t');
  if (fields.size() != 3) return 0;
  const QString &section = fields[0], &key = fields[1], &text = fields[2];
  const bool valid = Settings::TIniFile::IsValidSection(section) &&
                     Settings::TIniFile::IsValidKey(key) && Settings::TIniFile::IsValidValue(text);
  FUZZ_CHECK(ini.Write(section, key, text) == valid);
  if (!valid) {
    FUZZ_CHECK(ini.Read(u"Main", u"Key") == value);
    return 0;
  }
  FUZZ_CHECK(ini.Read(section, key) == text);
  if (!SameName(section, u"Main") || !SameName(key, u"Key")) {
    FUZZ_CHECK(ini.Read(u"Main", u"Key") == value);
  }
  if (!SameName(section, u"Other") || !SameName(key, u"Name")) {
    FUZZ_CHECK(ini.Read(u"Other", u"Name") == other);
  }
  folder.Clear();
  return 0;
}
