/*
 * Sends each calculator request to the test function when one is set and to the shared
 * ShowCalculator otherwise; the test function lives in a function-local static.
 */
#include "ui/currencies/rate_calculator.h"

#include "ui/common/form_calculator.h"

namespace {

TRateCalculator& TestCalculator() {
  static TRateCalculator calculator;
  return calculator;
}

}  // namespace

bool ShowRateCalculator(QWidget* owner, double& value, QChar firstKey) {
  if (TestCalculator()) return TestCalculator()(owner, value, firstKey);
  return ShowCalculator(owner, value, firstKey);
}

void SetRateCalculatorForTests(TRateCalculator calculator) {
  TestCalculator() = std::move(calculator);
}
