#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>

namespace Localization {

// The texts of one language file, looked up by number. The texts never change
// once the kit is built, so lookups are safe from any thread; the record of
// ids asked for but missing has a lock of its own. A new language means a new
// kit.
class CLocalizationKit {
 public:
  // Reads the language file; a missing file gives no texts. Writes its start
  // and every repeated id to the log. The file's name tells the language.
  explicit CLocalizationKit(const QString& path);
  ~CLocalizationKit();
  CLocalizationKit(const CLocalizationKit&) = delete;
  CLocalizationKit& operator=(const CLocalizationKit&) = delete;

  // The language's text of the id, also when it is empty; otherwise the
  // English text, which is then recorded as missing unless it is empty.
  QString GetText(uint32_t id, const QString& english) const;

  // Writes the missing ids in ascending order, one "id = English text" line
  // each, UTF-16 little-endian with a byte-order mark and CR LF line ends.
  bool SaveMissingTexts(const QString& path) const;

  const std::map<uint32_t, QString>& Texts() const { return texts_; }
  std::map<uint32_t, QString> Missing() const;
  // Why the file could not be read; empty when it was read or is missing.
  const QString& LoadError() const { return loadError_; }
  // The locale of the file's language, whose month and day names the
  // windows show beside the file's texts.
  const QLocale& Locale() const { return locale_; }

 private:
  std::map<uint32_t, QString> texts_;
  QString loadError_;
  QLocale locale_;
  mutable std::mutex missingMutex_;
  mutable std::map<uint32_t, QString> missing_;  // guarded by missingMutex_
};

}  // namespace Localization
