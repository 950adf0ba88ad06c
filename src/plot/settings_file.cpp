#include "plot/settings_file.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "i18n/codepage.h"

namespace klarion::settings {

namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<double> number(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

struct Line {
  int number;
  std::string_view text;  // trimmed
};

// The lines that say something: not blank, not a comment.
std::vector<Line> significantLines(std::string_view text, int& count) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Line> out;
  count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++count;
    const std::string_view line = trim(text.substr(start, end - start));
    if (!line.empty() && line.front() != '#') out.push_back({count, line});
    start = end + 1;
  }
  return out;
}

bool split(std::string_view line, std::string_view& name, std::string_view& value) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  name = trim(line.substr(0, eq));
  value = trim(line.substr(eq + 1));
  return !name.empty();
}

std::string show(double v) { return FormatNumber(v, Kind::Number); }

}  // namespace

std::string FormatNumber(double v, Kind kind) {
  char buf[64];
  std::to_chars_result r{};
  switch (kind) {
    case Kind::Switch:
    case Kind::Whole:
      if (v == std::floor(v) && std::abs(v) < 1e15) {
        r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        break;
      }
      r = std::to_chars(buf, buf + sizeof buf, v);
      break;
    case Kind::Single:
      r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
      break;
    case Kind::Number:
      r = std::to_chars(buf, buf + sizeof buf, v);
      break;
  }
  return std::string(buf, r.ptr);
}

std::string Write(const File& file, const std::vector<Spec>& specs) {
  std::map<std::string, Kind> kinds;
  for (const Spec& s : specs) kinds[s.name] = s.kind;
  std::string out = "# Power Quality Klarion settings: one \"name = value\" a line\n";
  out += std::string(kFormatKey) + " = " + std::to_string(kFormat) + "\n";
  out += std::string(kWindowKey) + " = " + file.window + "\n";
  for (const Value& v : file.values) {
    const auto it = kinds.find(v.name);
    out += v.name + " = " + FormatNumber(v.value, it == kinds.end() ? Kind::Number : it->second) + "\n";
  }
  out += std::string(kEndLine) + "\n";
  return out;
}

std::optional<Error> CheckText(std::string_view text) {
  if (text.size() > kMaxFileBytes) return Error{0, phrase::kTooLarge, std::to_string(text.size()) + " bytes"};
  if (text.find('\0') != std::string_view::npos) return Error{0, phrase::kBinary, "NUL"};
  if (!i18n::IsValidUtf8(text)) return Error{0, phrase::kBinary, "UTF-8"};
  return std::nullopt;
}

Text ReadText(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return {{}, Error{0, phrase::kUnreadable, "no such file"}};
  if (!fs::is_regular_file(st)) return {{}, Error{0, phrase::kUnreadable, "not a file"}};
  const auto size = fs::file_size(path, ec);
  if (ec) return {{}, Error{0, phrase::kUnreadable, ec.message()}};
  if (size > kMaxFileBytes) return {{}, Error{0, phrase::kTooLarge, std::to_string(size) + " bytes"}};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, Error{0, phrase::kUnreadable, "permission denied or unreadable"}};
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size)) text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return {{}, Error{0, phrase::kUnreadable, "read error"}};
  // A file that grew since its size was taken is read only up to that size.
  if (auto e = CheckText(text)) return {{}, e};
  return {std::move(text), std::nullopt};
}

Parsed Parse(std::string_view text, const std::function<bool(const std::string&)>& isWindow,
             const std::string& window) {
  Parsed p;
  if (auto e = CheckText(text)) {
    p.error = e;
    return p;
  }
  int count = 0;
  const std::vector<Line> lines = significantLines(text, count);
  if (lines.empty()) {
    p.error = Error{0, phrase::kEmpty, {}};
    return p;
  }
  std::string_view name, value;
  // Header: the format, then the window.
  const Line& head = lines[0];
  if (!split(head.text, name, value) || name != kFormatKey) {
    p.error = Error{head.number, phrase::kNotSettings, {}};
    return p;
  }
  const std::optional<double> format = number(value);
  if (!format || *format < 1 || *format != std::floor(*format)) {
    p.error = Error{head.number, phrase::kBadFormat, std::string(value)};
    return p;
  }
  if (*format > kFormat) {
    p.error = Error{head.number, phrase::kNewer, std::string(value)};
    return p;
  }
  if (lines.size() < 2 || !split(lines[1].text, name, value) || name != kWindowKey) {
    p.error = Error{lines.size() < 2 ? count : lines[1].number, phrase::kNoWindow, {}};
    return p;
  }
  p.file.window = std::string(value);
  if (!isWindow(p.file.window)) {
    p.error = Error{lines[1].number, phrase::kUnknownWindow, p.file.window};
    return p;
  }
  if (!window.empty() && p.file.window != window) {
    p.error = Error{lines[1].number, phrase::kOtherWindow, p.file.window};
    return p;
  }
  p.headerRead = true;
  auto fault = [&p](Error e) {
    if (!p.error) p.error = std::move(e);
  };
  bool ended = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (ended) {
      fault({l.number, phrase::kAfterEnd, std::string(l.text)});
      break;
    }
    if (l.text == kEndLine) {
      ended = true;
      continue;
    }
    if (!split(l.text, name, value)) {
      fault({l.number, phrase::kNotAssignment, std::string(l.text)});
      continue;
    }
    const std::optional<double> v = number(value);
    if (!v) {
      fault({l.number, phrase::kNotNumber, std::string(name) + " = " + std::string(value)});
      continue;
    }
    p.file.values.push_back({std::string(name), *v, l.number});
  }
  if (!ended) fault({count, phrase::kNoEnd, {}});
  return p;
}

std::optional<Error> Check(const std::vector<Value>& values, const std::vector<Spec>& specs) {
  std::map<std::string, const Spec*> byName;
  for (const Spec& s : specs) byName[s.name] = &s;
  std::set<std::string> seen;
  for (const Value& v : values) {
    const auto it = byName.find(v.name);
    if (it == byName.end()) return Error{v.line, phrase::kUnknownName, v.name};
    if (!seen.insert(v.name).second) return Error{v.line, phrase::kTwice, v.name};
    const Spec& s = *it->second;
    const std::string given = v.name + " = " + show(v.value);
    if (s.kind == Kind::Switch && v.value != 0 && v.value != 1) return Error{v.line, phrase::kNotSwitch, given};
    if (s.kind == Kind::Whole && v.value != std::floor(v.value)) return Error{v.line, phrase::kNotWhole, given};
    if (v.value < s.min || v.value > s.max)
      return Error{v.line, phrase::kOutside, given + " (" + show(s.min) + " .. " + show(s.max) + ")"};
  }
  return std::nullopt;
}

std::optional<Error> First(std::optional<Error> a, std::optional<Error> b) {
  if (!a) return b;
  if (!b) return a;
  return b->line < a->line ? b : a;
}

std::optional<Value> ParseAssignment(std::string_view text, Error& error) {
  std::string_view name, value;
  if (!split(trim(text), name, value)) {
    error = {0, phrase::kNotAssignment, std::string(text)};
    return std::nullopt;
  }
  const std::optional<double> v = number(value);
  if (!v) {
    error = {0, phrase::kNotNumber, std::string(text)};
    return std::nullopt;
  }
  return Value{std::string(name), *v, 0};
}

std::string Describe(const Error& e, const std::function<std::string(const char*)>& translate) {
  std::string out;
  if (e.line > 0) out += translate(phrase::kLine) + " " + std::to_string(e.line) + ": ";
  out += translate(e.phrase);
  if (!e.detail.empty()) out += ": " + e.detail;
  return out;
}

std::map<std::string, double> ByName(const std::vector<Value>& values) {
  std::map<std::string, double> out;
  for (const Value& v : values) out[v.name] = v.value;
  return out;
}

}  // namespace klarion::settings
