/*
 * Writes the HTML log as raw UTF-16 little-endian bytes to one process-wide file, held in a
 * unique_ptr behind a mutex. Init builds the head and the first entry, then installs the file
 * under the lock. Write and the owning object's destructor take the same lock, so entries never
 * interleave. Each entry is a colour prefix, the escaped text and a fixed suffix.
 */
#include "services/logger.h"

#include <QByteArray>
#include <QFile>
#include <memory>
#include <mutex>

namespace {

constexpr char16_t kHead[] =
    u"<html><head><title>Log file</title></head><body bgcolor=\"#000000\">"
    u"<font face=\"Courier New\"><font size=2>";
constexpr char16_t kSuffix[] = u"</b></font><br>";

std::mutex logMutex;
std::unique_ptr<QFile> logFile;  // guarded by logMutex

QStringView PrefixOf(uint8_t level) {
  switch (level) {
    case 0:
      return u"<font color=\"#8f8f8f\"><b>";
    case 1:
      return u"<font color=\"#4f4f4f\"><b>";
    case 2:
      return u"<font color=\"#ffff00\"><b>";
    case 3:
      return u"<font color=\"#ff0000\"><b>";
    default:
      return u"<font color=\"#ffffff\"><b>";
  }
}

void AppendUtf16Le(QByteArray& bytes, QStringView text) {
  // Each UTF-16 code unit is written low byte first; a character outside the basic plane passes
  // through as its two surrogate units.
  for (QChar c : text) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
}

void AppendEscaped(QByteArray& bytes, QStringView text) {
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'&':
        AppendUtf16Le(bytes, u"&amp;");
        break;
      case u'<':
        AppendUtf16Le(bytes, u"&lt;");
        break;
      case u'>':
        AppendUtf16Le(bytes, u"&gt;");
        break;
      default:
        AppendUtf16Le(bytes, QStringView(&c, 1));
        break;
    }
  }
}

QByteArray EntryBytes(uint8_t level, QStringView text) {
  QByteArray bytes;
  AppendUtf16Le(bytes, PrefixOf(level));
  AppendEscaped(bytes, text);
  AppendUtf16Le(bytes, kSuffix);
  return bytes;
}

}  // namespace

bool CLogger::Init(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return false;
  }
  QByteArray start("\xFF\xFE", 2);
  AppendUtf16Le(start, kHead);
  start += EntryBytes(1, u"Wrenlog v2.0 initialized");
  {
    // The lock covers both the first write and the swap, so no Write can land before the head. A
    // log file installed earlier is closed when it is replaced here.
    std::lock_guard lock(logMutex);
    file->write(start);
    logFile = std::move(file);
  }
  owner_ = true;
  return true;
}

CLogger::~CLogger() {
  // Only the object whose Init succeeded writes the last entry and closes the log.
  if (!owner_) return;
  std::lock_guard lock(logMutex);
  if (logFile) {
    logFile->write(EntryBytes(1, u"Wrenlog uninitialized"));
    logFile.reset();
  }
}

void CLogger::Write(uint8_t level, QStringView text) {
  std::lock_guard lock(logMutex);
  // Each entry goes to the file in one write, at once; a failed write is not
  // reported.
  if (logFile) logFile->write(EntryBytes(level, text));
}

void LogInfo(QStringView text) { CLogger::Write(0, text); }
void LogDebug(QStringView text) { CLogger::Write(1, text); }
void LogError(QStringView text) { CLogger::Write(3, text); }
