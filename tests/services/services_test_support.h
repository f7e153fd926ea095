/*
 * Small helpers shared by the service tests: whole-file reads and writes, UTF-16 byte builders
 * used for expected log contents, a decoder for log files, and an environment variable set only
 * for a scope.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>
#include <optional>
#include <ostream>

#include "services/logger.h"

// Readable values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace services_test {

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty bytes, the same as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Puts the low byte first for each UTF-16 unit, e.g. u'A' (0x0041) gives 41 00. No byte order mark
// is added.
inline QByteArray Utf16Le(QStringView text) {
  QByteArray bytes;
  for (QChar c : text) {
    bytes += static_cast<char>(c.unicode() & 0xFF);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  return bytes;
}

inline QByteArray Utf16Be(QStringView text) {
  QByteArray bytes;
  for (QChar c : text) {
    bytes += static_cast<char>(c.unicode() >> 8);
    bytes += static_cast<char>(c.unicode() & 0xFF);
  }
  return bytes;
}

// The text of a log file written since it was opened, without its mark.
inline QString LogText(const QString& path) {
  QByteArray bytes = ReadBytes(path);
  QString text;
  // Starts at 2 to skip the FF FE mark and reads little-endian pairs; a trailing odd byte is
  // dropped.
  for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
  return text;
}

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, std::optional<QString> value) : name_(name) {
    // The earlier value is saved only if the variable existed, so the destructor either restores
    // it or removes the variable again.
    if (qEnvironmentVariableIsSet(name)) previous_ = qEnvironmentVariable(name);
    if (value) {
      qputenv(name, value->toUtf8());
    } else {
      qunsetenv(name);
    }
  }
  ~ScopedEnvironmentVariable() {
    if (previous_) {
      qputenv(name_, previous_->toUtf8());
    } else {
      qunsetenv(name_);
    }
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  // Only the pointer is held, so the name must outlive this object.
  const char* name_;
  std::optional<QString> previous_;
};

}  // namespace services_test
