#pragma once

#include <QChar>
#include <functional>

class QWidget;

// The calculator of the rate field: the shared pop-up calculator, reached
// through this one function so that tests can answer it. Opens the
// calculator on a value, with the operator key typed into the field (a null
// character for none); true on OK with the value replaced by the result,
// false with it unchanged.
bool ShowRateCalculator(QWidget* owner, double& value, QChar firstKey);

// Tests answer the calculator instead of showing it; an empty function goes
// back to the real one.
using TRateCalculator = std::function<bool(QWidget* owner, double& value, QChar firstKey)>;
void SetRateCalculatorForTests(TRateCalculator calculator);
