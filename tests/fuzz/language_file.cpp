// Loads the input as a language file through the localisation kit: every
// text it takes has an id in the range a line may name, and lookups answer
// from what was read.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "services/localization_kit.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dalvo::fuzzing;

  ScratchFolder& folder = ScratchFolder::Get();
  folder.Clear();
  const std::filesystem::path path = folder / "Language.txt";
  FUZZ_CHECK(WriteFileBytes(path, data, size));

  const Localization::CLocalizationKit kit(QString::fromStdString(path.string()));
  FUZZ_CHECK(kit.LoadError().isEmpty());
  for (const auto& [id, text] : kit.Texts()) {
    FUZZ_CHECK(id <= 2147483647u);
    FUZZ_CHECK(kit.GetText(id, QStringLiteral("fallback")) == text);
  }
  if (kit.Texts().count(1) == 0) {
    FUZZ_CHECK(kit.GetText(1, QStringLiteral("English")) == QStringLiteral("English"));
  }
  folder.Clear();
  return 0;
}
