// The characters a seven-segment display shows for a value and its settings.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "plot/controls/seven_segment_display.h"

namespace klarion {
namespace {

struct Case {
  int digits, decimals;
  bool leadingZeros, showSign;
  double value;
  const char* text;
};

class SevenSegmentTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(SevenSegmentTextTest, ShowsTheRoundedValue) {
  const Case& k = GetParam();
  SevenSegmentDisplay d;
  d.setDigits(k.digits);
  d.setDecimals(k.decimals);
  d.setLeadingZeros(k.leadingZeros);
  d.setShowSign(k.showSign);
  d.setValue(k.value);
  EXPECT_EQ(d.displayText().toStdString(), k.text) << "value " << k.value;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, SevenSegmentTextTest,
    ::testing::Values(Case{3, 0, false, false, 229.8, "230"},    // RMS volts
                      Case{1, 2, false, false, 0.99, "0.99"},    // units digit shown when decimals > 0
                      Case{3, 2, false, false, 0.99, "  0.99"},  //
                      Case{3, 2, false, false, 1.24, "  1.24"},  //
                      Case{3, 0, false, false, 0, "  0"},        // the units cell is never blank
                      Case{3, 0, false, false, 2.5, "  3"},      // half away from zero
                      Case{3, 2, false, false, 1.235, "  1.24"}, //
                      Case{2, 0, false, false, 7, " 7"},         //
                      Case{3, 0, true, false, 7, "007"},         // leading zeros
                      Case{2, 2, true, false, 1.5, "01.50"},     //
                      Case{3, 0, false, true, -118.4, "-118"},   // sign cell
                      Case{3, 0, false, true, 118, " 118"},      //
                      Case{3, 2, false, true, -0.004, "   0.00"}, // rounds to zero: no minus
                      Case{3, 2, false, true, -0.5, "-  0.50"},  //
                      Case{3, 0, false, false, -2.5, "  3"},     // no sign cell: the magnitude
                      Case{3, 0, false, false, 999.4, "999"},    //
                      Case{3, 0, false, false, 999.5, "999"},    // saturated: all nines
                      Case{4, 0, false, false, 12345, "9999"},   //
                      Case{3, 1, false, true, -5000, "-999.9"},  //
                      Case{2, 0, false, false, kInf, "99"},      //
                      Case{0, 2, false, false, 0.5, ".50"}));    // no integer digits

TEST(SevenSegmentDisplayTest, DefaultsAndNaN) {
  SevenSegmentDisplay d;
  EXPECT_EQ(d.displayText(), QString("  0"));
  d.setValue(42);
  d.setValue(std::nan(""));  // ignored
  EXPECT_DOUBLE_EQ(d.value(), 42.0);
  EXPECT_EQ(d.displayText(), QString(" 42"));
  d.setDecimals(1);
  EXPECT_EQ(d.displayText(), QString(" 42.0"));
}

}  // namespace
}  // namespace klarion
