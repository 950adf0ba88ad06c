#include "plot/number_pattern.h"

#include <cmath>
#include <cstdio>

#include "base/numeric.h"

namespace klarion {

namespace {
bool isPlaceholder(char c) { return c == '#' || c == '0'; }
}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  const auto point = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, point);
  const std::string_view fracPart =
      point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);

  int decimals = 0;
  for (char c : fracPart) decimals += isPlaceholder(c) ? 1 : 0;
  int intSlots = 0;
  for (char c : intPart) intSlots += isPlaceholder(c) ? 1 : 0;

  if (!std::isfinite(value)) value = 0;
  const double rounded = roundHalfAway(std::abs(value), decimals);
  const bool negative = value < 0 && rounded != 0;

  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  std::string digits(buf);
  std::string whole = digits.substr(0, digits.find('.'));
  std::string frac = decimals > 0 ? digits.substr(digits.find('.') + 1) : std::string{};
  if (whole == "0") whole.clear();  // a leading zero is shown only by a "0" placeholder

  std::string out;
  if (negative) out += '-';

  // Integer section: digits fill the placeholders from the right; surplus
  // digits go to the leftmost placeholder.
  const int len = static_cast<int>(whole.size());
  int slot = 0;  // placeholders seen so far, from the left
  bool emittedSurplus = false;
  for (char c : intPart) {
    if (!isPlaceholder(c)) {
      out += c;
      continue;
    }
    const int fromRight = intSlots - 1 - slot;
    if (!emittedSurplus) {
      emittedSurplus = true;
      if (len > intSlots) out += whole.substr(0, len - intSlots);
    }
    if (fromRight < len) {
      out += whole[len - 1 - fromRight];
    } else if (c == '0') {
      out += '0';
    }
    ++slot;
  }
  if (intSlots == 0) out += whole;

  if (point != std::string_view::npos) {
    // Trailing "#" decimals drop insignificant zeros.
    int keep = decimals;
    int pos = decimals;
    for (auto it = fracPart.rbegin(); it != fracPart.rend(); ++it) {
      if (!isPlaceholder(*it)) continue;
      --pos;
      if (*it == '#' && frac[pos] == '0' && keep == pos + 1) keep = pos;
      else break;
    }
    out += '.';
    int idx = 0;
    for (char c : fracPart) {
      if (!isPlaceholder(c)) {
        out += c;
        continue;
      }
      if (idx < keep) out += frac[idx];
      ++idx;
    }
  }
  return out;
}

}  // namespace klarion
