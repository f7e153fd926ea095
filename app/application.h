#pragma once

#include <QApplication>

// The program's application object. An exception that an event handler lets
// escape (out of memory in a large import, an impossible date from the
// engine) is caught where the event is delivered: its message is shown and
// logged, and the program goes on with its windows and the open database as
// they were. An exception while such a message is shown is only logged.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The delivery of notify over any application object (the tests' own).
  static bool NotifyGuarded(QApplication& application, QObject* receiver, QEvent* event);
};
