/*
 * Loads one language file into an id-to-text map at construction and serves lookups from that map.
 * Each English fallback it hands out is recorded so that SaveMissingTexts can write it to a file.
 * The map is filled only in the constructor; the missing record is the one mutable state and has
 * its own mutex.
 */
#include "services/localization_kit.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <optional>

#include "services/language_choice.h"
#include "services/language_file.h"
#include "services/logger.h"

namespace Localization {

namespace {

// Language files are small; anything larger is not one.
constexpr qint64 kMaxLanguageFileBytes = 64 * 1024 * 1024;

}  // namespace

CLocalizationKit::CLocalizationKit(const QString& path) : locale_(LocaleOfLanguageFile(path)) {
  LogDebug(u"LocalizationKit v1.0 initialized");
  QFile file(path);
  // An empty path or an absent file is not an error: the kit stays empty and LoadError stays
  // empty.
  if (path.isEmpty() || !file.exists()) return;

  QByteArray bytes;
  if (!file.open(QIODevice::ReadOnly)) {
    loadError_ = file.errorString();
  } else if (file.size() > kMaxLanguageFileBytes) {
    loadError_ = QStringLiteral("The language file is too large.");
  } else {
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) loadError_ = file.errorString();
  }
  if (!loadError_.isEmpty()) {
    LogError(QStringLiteral("[LocalizationKit] ") + loadError_);
    return;
  }

  const QStringList lines = SplitLanguageLines(DecodeLanguageFile(bytes));
  // A later line with the same id replaces the earlier text. index is the 0-based position among
  // all split lines, blank and comment lines included.
  for (qsizetype index = 0; index < lines.size(); ++index) {
    std::optional<TLanguageLine> line = ParseLanguageLine(lines[index]);
    if (!line) continue;
    if (texts_.count(line->id) != 0) {
      LogError(QStringLiteral("[LocKit] Dublicate ID = ") + QString::number(line->id) +
               QStringLiteral(" in string ") + QString::number(index));
    }
    texts_[line->id] = std::move(line->text);
  }
}

CLocalizationKit::~CLocalizationKit() {
  texts_.clear();
  LogDebug(u"LocalizationKit uninitialized");
}

QString CLocalizationKit::GetText(uint32_t id, const QString& english) const {
  auto found = texts_.find(id);
  if (found != texts_.end()) return found->second;
  if (!english.isEmpty()) {
    // GetText is const and may run on any thread, so only the write to missing_ is locked.
    std::lock_guard lock(missingMutex_);
    missing_[id] = english;
  }
  return english;
}

std::map<uint32_t, QString> CLocalizationKit::Missing() const {
  std::lock_guard lock(missingMutex_);
  return missing_;
}

bool CLocalizationKit::SaveMissingTexts(const QString& path) const {
  QString text;
  // Missing() returns a copy, so the lock is not held while the text is built.
  for (const auto& [id, english] : Missing()) {
    text += QString::number(id) + QStringLiteral(" = ") + english + QStringLiteral("\r\n");
  }
  QByteArray bytes("\xFF\xFE", 2);
  for (QChar c : text) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
  // cancelled write leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace Localization
