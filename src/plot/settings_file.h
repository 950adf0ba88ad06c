#pragma once
// A toy's settings as a file a person can read and edit: a header naming the
// format and the window, one "name = value" line per setting, an end line.
//
//   # Power Quality Klarion settings
//   klarion-settings = 1
//   window = frmVoltageSagEffects
//   optThreePhase = 1
//   sldrLoad = 2500
//   end
//
// Blank lines and lines beginning with '#' are ignored; numbers are written
// with a dot whatever the locale. Reading checks everything against what the
// window takes (names, limits) and reports the first faulty line; nothing
// here applies a value.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klarion::settings {

inline constexpr int kFormat = 1;
inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;
inline constexpr std::string_view kExtension = "klarion";
inline constexpr std::string_view kFormatKey = "klarion-settings";
inline constexpr std::string_view kWindowKey = "window";
inline constexpr std::string_view kEndLine = "end";

enum class Kind {
  Number,  // any value within the limits
  Single,  // a 32-bit float within the limits (written in its shortest form)
  Whole,   // a whole number within the limits
  Switch,  // 0 or 1
};

// A setting a window takes: its name, its limits and its kind.
struct Spec {
  std::string name;
  double min = 0, max = 1;
  Kind kind = Kind::Number;
};

// A setting with its current value.
struct Entry {
  Spec spec;
  double value = 0;
};

// A setting's value; `line` is where a file gave it (0 elsewhere).
struct Value {
  std::string name;
  double value = 0;
  int line = 0;
};

struct File {
  std::string window;
  std::vector<Value> values;
};

// What is wrong: `line` is the first faulty line (0: the file as a whole),
// `phrase` an English phrase (a key of the phrase table), `detail` the
// offending text shown as it is.
struct Error {
  int line = 0;
  const char* phrase = "";
  std::string detail;
};

// The error phrases, English keys of the phrase table.
namespace phrase {
inline constexpr const char* kUnreadable = "The file cannot be read";
inline constexpr const char* kTooLarge = "The file is too large for a settings file";
inline constexpr const char* kEmpty = "The file is empty";
inline constexpr const char* kBinary = "The file is not text";
inline constexpr const char* kNotSettings = "This is not a settings file of this program";
inline constexpr const char* kBadFormat = "The format version is not a whole number from 1";
inline constexpr const char* kNewer = "The file was written by a newer version of the program, format";
inline constexpr const char* kNoWindow = "The window line is missing";
inline constexpr const char* kUnknownWindow = "No such toy window";
inline constexpr const char* kOtherWindow = "The file holds the settings of another toy";
inline constexpr const char* kNotAssignment = "Not a line of the form name = value";
inline constexpr const char* kUnknownName = "Unknown name";
inline constexpr const char* kTwice = "Named twice";
inline constexpr const char* kNotNumber = "Not a number";
inline constexpr const char* kNotSwitch = "Must be 0 or 1";
inline constexpr const char* kNotWhole = "Must be a whole number";
inline constexpr const char* kOutside = "Outside the limits";
inline constexpr const char* kNoEnd = "The end line is missing: the file may be cut short";
inline constexpr const char* kAfterEnd = "Text after the end line";
inline constexpr const char* kLine = "line";
// Every phrase a description may hold.
inline constexpr const char* kAll[] = {kUnreadable, kTooLarge,   kEmpty,        kBinary,      kNotSettings,
                                       kBadFormat,  kNewer,      kNoWindow,     kUnknownWindow, kOtherWindow,
                                       kNotAssignment, kUnknownName, kTwice,    kNotNumber,   kNotSwitch,
                                       kNotWhole,   kOutside,    kNoEnd,        kAfterEnd,    kLine};
}  // namespace phrase

// The file's text, the header first, values in the order given, formatted
// by the kind `specs` gives them (Number for a name not there).
std::string Write(const File& file, const std::vector<Spec>& specs);

// The text of a file at `path`, refused when it cannot be read, is larger than
// kMaxFileBytes (checked before reading), is empty, or is not UTF-8 text.
struct Text {
  std::string text;
  std::optional<Error> error;
};
Text ReadText(const std::string& path);
// The same checks on text already in memory (size, NUL bytes, UTF-8).
std::optional<Error> CheckText(std::string_view text);

// Reads the header and every line. `isWindow` tells whether a window name is
// a toy's; the header is checked against `window` when that is not empty. The
// result holds every value read (lines after a faulty one too); `error` is the
// first faulty line of the header or the syntax. Names and limits are Check's.
struct Parsed {
  File file;
  std::optional<Error> error;
  bool headerRead = false;  // the format and the window were accepted
};
Parsed Parse(std::string_view text, const std::function<bool(const std::string&)>& isWindow,
             const std::string& window = {});

// Checks values against specs: known names, each once, kinds and limits. The
// first fault in the order given.
std::optional<Error> Check(const std::vector<Value>& values, const std::vector<Spec>& specs);

// The one of two faults on the earlier line.
std::optional<Error> First(std::optional<Error> a, std::optional<Error> b);

// A value of a NAME=VALUE argument; nullopt with `error` set when it is not.
std::optional<Value> ParseAssignment(std::string_view text, Error& error);

// The number's text as written to a file.
std::string FormatNumber(double v, Kind kind);

// "line 3: Unknown name: knobFoo" (or without "line N: " for line 0), each
// phrase through `translate`.
std::string Describe(const Error& e, const std::function<std::string(const char*)>& translate);

// Values by name.
std::map<std::string, double> ByName(const std::vector<Value>& values);

}  // namespace klarion::settings
