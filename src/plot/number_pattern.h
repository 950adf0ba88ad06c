#pragma once
// Number patterns: "#" a digit shown only when significant, "0" a digit always
// shown, "." the decimal point; every other character is copied literally.
// Values round half away from zero; a negative value gets "-" in front.
#include <string>
#include <string_view>

namespace klarion {

std::string FormatNumber(double value, std::string_view pattern);

}  // namespace klarion
