// The main of every window test program: a QApplication on the offscreen
// platform (unless another one is asked for), then the tests.
#include <gtest/gtest.h>

#include <QApplication>

// Read by the leak checker of the sanitizer build (ignored otherwise). The
// print support plugin loads CUPS, whose dynamic thread-local block crashes
// the checker's scan of thread-local storage at exit, so that scan is off;
// what CUPS and GLib keep for the life of the process is not ours.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcups.so\nleak:libglib-2.0.so\n";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
