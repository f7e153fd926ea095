/*
 * Tests TCalculatorState, the calculator's key handling, tape and memory, with a comma as decimal
 * separator. Each state starts with Open on an amount and then takes keys through HandleKey or the
 * button methods. Tape's last line is what the display shows, and Result is the value handed back.
 * Memory is static and shared by every instance, so the fixture zeroes it before and after each
 * test, and the table test zeroes it for each case.
 */
#include "ui/common/calculator_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A comma decimal separator and a dot for thousands, so a typed "," is the decimal point.
Settings::TFormatSettings CommaFormats() {
  Settings::TFormatSettings formats;
  formats.DecimalSeparator = u',';
  formats.ThousandSeparator = u'.';
  return formats;
}

// Types the keys as the keyboard would; "\b" is backspace.
void Type(TCalculatorState& calc, const char* keys) {
  for (const char* k = keys; *k; ++k) calc.HandleKey(QChar(static_cast<char16_t>(*k)));
}

class CalculatorState : public ::testing::Test {
 protected:
  // Memory outlives instances, as the memory test shows, so it is reset to keep tests independent.
  void SetUp() override { TCalculatorState::SetMemory(0); }
  void TearDown() override { TCalculatorState::SetMemory(0); }
  TCalculatorState calc{CommaFormats()};
};

struct KeysCase {
  double opening;
  const char* keys;
  const char* lastLine;
  double result;
};

TEST_F(CalculatorState, KeysGiveTheShownLineAndTheResult) {
  // With no second operand, "=" repeats the shown number: "5+=" is 5+5=10 and "5*=" is 5*5=25.
  // Dividing by zero, as in "8/0=", shows and returns 0.
  const KeysCase cases[] = {
      {0, "5+=", "10", 10},
      {0, "5*=", "25", 25},
      {0, "8/0=", "0", 0},
      {0, "2,50\b7", "2,57", 2.57},
      {0, "1,05", "1,05", 1.05},
      {0, "9-+3=", "12", 12},                        // the second operator replaces the first
      {0, "9+-3=", "6", 6},                          // "-" after "+" subtracts
      {1e200, "*=", "0", 0},                         // an overflow shows and returns 0
      {100, "5", "5", 5},                            // a digit after opening starts a new number
      {100, "=", "100", 100},                        // "=" alone changes nothing
      {0, "12345678901", "1234567890", 1234567890},  // no eleventh digit
      {0, "0,00001234567890123", "0,00001234567890", 0.0000123456789},
      {0, "007", "7", 7},
      {0, "5\b", "0", 0},
      {0, "3\b\b\b4", "4", 4},
      {0, "x", "0", 0},  // letters are ignored
  };
  for (const KeysCase& c : cases) {
    // The fixture resets memory only once per test, so each case does it again.
    TCalculatorState::SetMemory(0);
    TCalculatorState state(CommaFormats());
    state.Open(c.opening);
    Type(state, c.keys);
    // Tape().last() is the display line; Result is what the calculator would return.
    EXPECT_EQ(state.Tape().last(), QString::fromUtf8(c.lastLine)) << c.keys;
    EXPECT_DOUBLE_EQ(state.Result(), c.result) << c.keys;
  }
}

TEST_F(CalculatorState, TypingShowsEachStepOfTheNumber) {
  calc.Open(0);
  QStringList lines;
  // The separator shows alone, "1,", before any fraction digit is typed.
  for (char k : {'1', ',', '0', '5'}) {
    calc.HandleKey(QChar(static_cast<char16_t>(k)));
    lines << calc.Tape().last();
  }
  EXPECT_EQ(lines, (QStringList{"1", "1,", "1,0", "1,05"}));
  // Entry is the typed number read with the comma separator.
  EXPECT_DOUBLE_EQ(calc.Entry(), 1.05);
}

TEST_F(CalculatorState, BackspaceOverTheFractionKeepsThePoint) {
  calc.Open(0);
  Type(calc, "2,50");
  QStringList lines;
  for (int i = 0; i < 3; ++i) {
    // Removing the last fraction digit leaves "2,", and the next backspace removes the comma.
    calc.Backspace();
    lines << calc.Tape().last();
  }
  EXPECT_EQ(lines, (QStringList{"2,5", "2,", "2"}));
}

TEST_F(CalculatorState, OperatorFromTheAmountFieldNeedsTwoConfirmations) {
  calc.Open(100);
  calc.HandleKey(u'+');
  Type(calc, "5");
  // The first Confirm computes and appends "=" and "105" to the tape but returns false; only the
  // second one returns true.
  EXPECT_FALSE(calc.Confirm());
  EXPECT_EQ(calc.Tape(), (QStringList{"100", "+", "5", "=", "105"}));
  EXPECT_TRUE(calc.Confirm());
  EXPECT_DOUBLE_EQ(calc.Result(), 105);
}

TEST_F(CalculatorState, OpeningClearsTheTapeOnTheFirstDigit) {
  calc.Open(100);
  // A digit right after Open replaces the opening amount, so the tape holds only "5" and a single
  // Confirm finishes.
  Type(calc, "5");
  EXPECT_EQ(calc.Tape(), QStringList{"5"});
  EXPECT_TRUE(calc.Confirm());
  EXPECT_DOUBLE_EQ(calc.Result(), 5);
}

TEST_F(CalculatorState, SignAndReciprocalWorkOnTheShownResult) {
  calc.Open(4);
  // PlusMinus and Reciprocal rewrite the shown line: 4 becomes -4, then 1/-4 gives -0,25.
  calc.PlusMinus();
  EXPECT_EQ(calc.Tape(), QStringList{"-4"});
  calc.Reciprocal();
  EXPECT_EQ(calc.Tape(), QStringList{"-0,25"});
  // Reset brings the display back to 0 before the reciprocal is tried.
  calc.Reset();
  calc.Reciprocal();  // 1/x of 0 changes nothing
  EXPECT_EQ(calc.Tape(), QStringList{"0"});
  EXPECT_DOUBLE_EQ(calc.Result(), 0);
}

TEST_F(CalculatorState, MemoryOutlivesTheCalculatorAndIgnoresAnOperator) {
  calc.Open(7);
  // MemorySave copies the shown 7.
  calc.MemorySave();
  EXPECT_EQ(calc.MemoryText(), "7");
  Type(calc, "+");
  calc.MemoryAdd();  // nothing added while an operator is chosen
  calc.MemorySave();
  EXPECT_DOUBLE_EQ(TCalculatorState::Memory(), 7);

  // A new instance sees the 7 because memory is static.
  TCalculatorState next(CommaFormats());
  next.Open(0);
  EXPECT_EQ(next.MemoryText(), "7");
  // Restoring puts 7 on the display, so "+1=" gives 8.
  next.MemoryRestore();
  Type(next, "+1=");
  EXPECT_DOUBLE_EQ(next.Result(), 8);
  // MemoryClear zeroes the shared memory and MemoryText becomes empty rather than "0".
  next.MemoryClear();
  EXPECT_EQ(next.MemoryText(), "");
  EXPECT_DOUBLE_EQ(TCalculatorState::Memory(), 0);
}

TEST_F(CalculatorState, DisplayFollowsTheSeparatorAndTheDigitLimit) {
  // 1,5E10 has eleven integer digits and goes to exponent form, 1234567890 fits in ten, 2/3 rounds
  // to ten fraction digits, and NaN and infinity both show 0.
  EXPECT_EQ(calc.DisplayText(1.5e10), "1,5E10");
  EXPECT_EQ(calc.DisplayText(1234567890), "1234567890");
  EXPECT_EQ(calc.DisplayText(-0.125), "-0,125");
  EXPECT_EQ(calc.DisplayText(2.0 / 3.0), "0,6666666667");
  EXPECT_EQ(calc.DisplayText(std::nan("")), "0");
  EXPECT_EQ(calc.DisplayText(INFINITY), "0");
}

TEST_F(CalculatorState, ClearResetsToOneLine) {
  calc.Open(3);
  Type(calc, "+4=*");
  // Reset clears even with an operator pending, leaving one "0" line in the kResultShown state.
  calc.Reset();
  EXPECT_EQ(calc.Tape(), QStringList{"0"});
  EXPECT_EQ(calc.State(), TCalculatorState::kResultShown);
  EXPECT_DOUBLE_EQ(calc.Result(), 0);
}

}  // namespace
