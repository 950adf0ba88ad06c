#include "plot/number_pattern.h"

#include <gtest/gtest.h>

#include <limits>

namespace klarion {
namespace {

struct PatternCase {
  const char* pattern;
  double value;
  const char* text;
};

constexpr PatternCase kCases[] = {
    {"+###", 283.4, "+283"},
    {"+0.00", 1.236, "+1.24"},
    {"##0", -17.2, "-17"},
    {"  0", 0, "  0"},
    {" 0.00", 0.96, " 0.96"},
    {" 0.00", -0.801, "- 0.80"},  // the sign goes in front of the whole output
    {"##0 ", 228, "228 "},
    {"0.00", 0.96, "0.96"},
    {"A0.00", 0, "A0.00"},
    {"V-###", 229.8, "V-230"},
    {"+###", 0.4, "+"},  // "#" shows no insignificant zero
    {"##0", 12345, "12345"},  // surplus digits are kept
    {"0", 0.5, "1"},  // half away from zero
    {"0", 1.5, "2"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0.0", 0.25, "0.3"},
    {"##0", -0.4, "0"},  // rounds to zero: no minus sign
    {"0.00", -0.004, "0.00"},
    {"##0", std::numeric_limits<double>::quiet_NaN(), "0"},
    {"##0", std::numeric_limits<double>::infinity(), "0"},
};

TEST(NumberPattern, Formats) {
  for (const PatternCase& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern) + " on " + std::to_string(c.value));
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text);
  }
}

}  // namespace
}  // namespace klarion
