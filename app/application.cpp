/*
 * Runs Qt's event delivery inside a try block, so an exception thrown by any event handler is
 * logged and shown instead of ending the process; notify only forwards to NotifyGuarded.
 */
#include "app/application.h"

#include <exception>
#include <new>

#include "services/logger.h"
#include "services/process_services.h"
#include "ui/common/message_box.h"

namespace {

void Report(const QString& text) {
  // The static flag guards against recursion: the message box runs its own event loop, and a
  // failure delivered inside it is only logged.
  static bool reporting = false;
  LogError(QStringLiteral("Unhandled exception: ") + text);
  if (reporting) return;
  reporting = true;
  TMessageBox::Error(QApplication::activeWindow(), text);
  reporting = false;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  return NotifyGuarded(*this, receiver, event);
}

bool TApplication::NotifyGuarded(QApplication& application, QObject* receiver, QEvent* event) {
  try {
    // The qualified call runs the base delivery, not this override again.
    return application.QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    Report(GetLocalizedText(1127, QStringLiteral("Out of memory.")));
  } catch (const std::exception& error) {
    const QString text = QString::fromLocal8Bit(error.what());
    Report(text.isEmpty() ? GetLocalizedText(1128, QStringLiteral("Unexpected error.")) : text);
  } catch (...) {
    Report(GetLocalizedText(1128, QStringLiteral("Unexpected error.")));
  }
  // After a caught exception the event is reported as not handled.
  return false;
}
