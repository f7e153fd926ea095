#pragma once

#include <QString>

// What a borrower pays back in all: the amount plus the interest that the
// rate, its kind, the crediting period and the payment scheme give. Pure
// arithmetic in double precision, without widgets; the loan editor reads its
// fields into the inputs and shows the result.
struct TotalToPay {
  // The months field as the editor holds it.
  struct TMonths {
    bool empty = false;  // the field's text is empty: no interest at all
    int value = 1;       // brought into 1..1000 before it is used
  };

  double amount = 0.0;
  double rate = 0.0;  // percent per year as typed; its sign is ignored
  bool once = true;   // the rate applies once to the whole amount
  TMonths months;
  bool annuity = false;  // equal monthly payments; else equal parts of the principal

  // The smallest monthly rate (as a fraction) that counts as interest: a
  // typed rate of 0.12 % or less adds nothing.
  static constexpr double kMinimumMonthlyRate = 0.0001;
  static constexpr int kMinimumMonths = 1;
  static constexpr int kMaximumMonths = 1000;

  double Compute() const;

  // The months field's text read as the editor reads it: a text that is no
  // whole number gives the field's minimum, 1; a number outside 1..1000 is
  // kept (the field corrects it when it loses the focus).
  static TMonths MonthsOfText(const QString& text);
  // The number brought into 1..1000.
  static int BoundedMonths(int months);
};
