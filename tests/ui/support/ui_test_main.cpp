// The main of every window test program: a QApplication on the offscreen
// platform (unless another one is asked for), with one screen of 1366 x 768
// pixels, a common laptop's, on which the dialogs must show whole; then the
// tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/support/window_test_support.h"

// Read by the leak checker of the sanitizer build (ignored otherwise). The
// print support plugin loads CUPS, whose dynamic thread-local block crashes
// the checker's scan of thread-local storage at exit, so that scan is off;
// what CUPS and GLib keep for the life of the process is not ours. Qt's
// event delivery runs no cleanups when an exception crosses it (the tests of
// exceptions caught where events are delivered throw through it), so the
// guard count of an object watched there is never released.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcups.so\nleak:libglib-2.0.so\n"
         "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}

int main(int argc, char** argv) {
  window_test::UseTestScreen();
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
