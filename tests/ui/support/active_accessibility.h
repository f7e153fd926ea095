#pragma once

#include <gtest/gtest.h>

#include <string>

namespace window_test {

// Switches the platform's accessibility on for as long as it lives, as a
// desktop does whose screen reader runs: QAccessible::isActive() is true,
// and the widgets send their accessibility events while they are built (and
// so have their interfaces made) as they do then. Make it before the window;
// it switches accessibility off again when it goes, so the next tests of the
// program run as before. Given false, it leaves accessibility as it is.
class TActiveAccessibility {
 public:
  explicit TActiveAccessibility(bool on = true);
  ~TActiveAccessibility();
  TActiveAccessibility(const TActiveAccessibility&) = delete;
  TActiveAccessibility& operator=(const TActiveAccessibility&) = delete;

 private:
  bool switched_ = false;
  bool wasActive_ = false;
};

// The names of the two runs of a test over testing::Bool(), the parameter
// given to TActiveAccessibility: the window made while a screen reader runs,
// or a screen reader that asks only once it is made.
std::string ScreenReaderCase(const testing::TestParamInfo<bool>& info);

}  // namespace window_test
