#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// The program's HTML log: a UTF-16 little-endian page with a byte-order mark,
// bold Courier New text on black, one coloured entry after the other, no line
// breaks and no closing tags. There is one log file per process; the object
// that opened it closes it. Writing while no log is open does nothing. Entry
// texts are escaped, so "<" and "&" show as written. Safe to use from any
// thread.
class CLogger {
 public:
  CLogger() = default;
  // Writes "Wrenlog uninitialized" and closes the log when this object opened
  // it.
  ~CLogger();
  CLogger(const CLogger&) = delete;
  CLogger& operator=(const CLogger&) = delete;

  // Creates the log file anew at the path and writes its head and first
  // entry. False when the file cannot be created; the program goes on without
  // a log.
  bool Init(const QString& path);

  // Appends one entry: level 0 light grey, 1 dark grey, 2 yellow, 3 red, any
  // other white.
  static void Write(uint8_t level, QStringView text);

 private:
  bool owner_ = false;
};

void LogInfo(QStringView text);   // level 0
void LogDebug(QStringView text);  // level 1
void LogError(QStringView text);  // level 3
