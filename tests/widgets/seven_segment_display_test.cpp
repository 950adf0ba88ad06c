// The characters a seven-segment display shows for a value and its settings.
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "widgets/seven_segment_display.h"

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

// digits counts every digit cell; decimals of them follow the point.
INSTANTIATE_TEST_SUITE_P(
    Table, SevenSegmentTextTest,
    ::testing::Values(Case{3, 0, false, false, 229.8, "230"},    // RMS volts
                      Case{3, 2, false, false, 0.99, "0.99"},    // RMS amps: three cells, two after the point
                      Case{3, 2, false, false, 1.235, "1.24"},   // half away from zero
                      Case{3, 2, false, true, -1.0, "-1.00"},    // power factor: a sign cell before the three
                      Case{3, 2, false, true, 0.96, " 0.96"},    //
                      Case{3, 2, false, true, -0.004, " 0.00"},  // rounds to zero: no minus
                      Case{3, 2, false, false, 9.996, "9.99"},   // rounds to 10.00: saturated
                      Case{1, 2, false, false, 0.99, ".99"},     // more decimals than digits: all after the point
                      Case{0, 2, false, false, 0.5, ".50"},      //
                      Case{3, 0, false, false, 0, "  0"},        // the units cell is never blank
                      Case{3, 0, false, false, 2.5, "  3"},      //
                      Case{2, 0, false, false, 7, " 7"},         //
                      Case{3, 0, true, false, 7, "007"},         // leading zeros
                      Case{4, 2, true, false, 1.5, "01.50"},     //
                      Case{4, 2, false, true, -0.5, "- 0.50"},   //
                      Case{3, 0, false, true, -118.4, "-118"},   // sign cell
                      Case{3, 0, false, true, 118, " 118"},      //
                      Case{3, 0, false, false, -2.5, "  3"},     // no sign cell: the magnitude
                      Case{3, 0, false, false, 999.5, "999"},    // saturated: all nines
                      Case{4, 0, false, false, 12345, "9999"},   //
                      Case{4, 1, false, true, -5000, "-999.9"},  //
                      Case{2, 0, false, false, kInf, "99"},      //
                      Case{0, 0, false, false, 4, "4"}));        // no cells asked: one digit

TEST(SevenSegmentDisplayTest, DefaultsAndNaN) {
  SevenSegmentDisplay d;
  EXPECT_EQ(d.displayText(), QString("  0"));
  d.setValue(42);
  d.setValue(std::nan(""));  // ignored
  EXPECT_DOUBLE_EQ(d.value(), 42.0);
  EXPECT_EQ(d.displayText(), QString(" 42"));
  d.setDecimals(1);
  EXPECT_EQ(d.displayText(), QString("42.0"));
}

// The settings may come in either order; the last pair set decides.
TEST(SevenSegmentDisplayTest, DigitsAndDecimalsInEitherOrder) {
  SevenSegmentDisplay a, b;
  a.setDigits(3);
  a.setDecimals(2);
  b.setDecimals(2);
  b.setDigits(3);
  a.setValue(0.99);
  b.setValue(0.99);
  EXPECT_EQ(a.displayText(), QString("0.99"));
  EXPECT_EQ(b.displayText(), a.displayText());
}

// Two displays of the same size and digit count draw digits of the same size,
// whatever their decimals: the amps display is as wide per digit as the volts one.
TEST(SevenSegmentDisplayTest, DecimalsDoNotNarrowTheDigits) {
  SevenSegmentDisplay volts, amps;
  for (auto* d : {&volts, &amps}) {
    d->resize(52, 28);
    d->setDigits(3);
  }
  amps.setDecimals(2);
  volts.setValue(888);
  amps.setValue(8.88);
  const QImage v = volts.grab().toImage(), a = amps.grab().toImage();
  // Lit columns of the bright segments, counted across the middle row band.
  auto litColumns = [](const QImage& img) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
      bool lit = false;
      for (int y = img.height() / 4; y < img.height() * 3 / 4 && !lit; ++y) lit = qGray(img.pixel(x, y)) > 128;
      n += lit;
    }
    return n;
  };
  EXPECT_GT(litColumns(v), 0);
  EXPECT_NEAR(litColumns(a), litColumns(v), 2);
}

}  // namespace
}  // namespace klarion
