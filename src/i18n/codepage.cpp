#include "i18n/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace klarion::i18n {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One open converter per code page and thread, closed when the thread ends.
class ConverterCache {
 public:
  ConverterCache() = default;
  ConverterCache(const ConverterCache&) = delete;
  ConverterCache& operator=(const ConverterCache&) = delete;
  ~ConverterCache() {
    for (auto& [name, cd] : converters_) {
      if (cd != kInvalid) iconv_close(cd);
    }
  }
  // The converter from codePage to UTF-8, or kInvalid when iconv has none.
  iconv_t Get(const char* codePage) {
    auto it = converters_.find(codePage);
    if (it == converters_.end()) {
      it = converters_.emplace(codePage, iconv_open("UTF-8", codePage)).first;
    }
    return it->second;
  }
  static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

 private:
  std::map<std::string, iconv_t, std::less<>> converters_;
};

ConverterCache& Converters() {
  thread_local ConverterCache cache;
  return cache;
}

std::string AsciiOnly(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char ch : bytes) {
    if (ch < 0x80) {
      out.push_back(static_cast<char>(ch));
    } else {
      out += kReplacement;
    }
  }
  return out;
}

// Length of the well-formed UTF-8 sequence at the start of s, or 0 if there is none.
std::size_t WellFormedLength(const unsigned char* s, std::size_t n) {
  const unsigned char b0 = s[0];
  if (b0 < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;       // no overlong forms
    if (b0 == 0xED) hi = 0x9F;       // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;       // no overlong forms
    if (b0 == 0xF4) hi = 0x8F;       // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (n < len) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  }
  return len;
}

}  // namespace

const char* CodePageOfCharset(int charset) {
  switch (charset) {
    case 0: return "CP1252";
    case 238: return "CP1250";
    case 204: return "CP1251";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 186: return "CP1257";
    case 222: return "CP874";
    case 128: return "CP932";
    case 129: return "CP949";
    case 134: return "CP936";
    case 136: return "CP950";
    default: return "CP1252";
  }
}

std::string DecodeCodePage(std::string_view bytes, const char* codePage) {
  if (bytes.empty()) return {};
  iconv_t cd = Converters().Get(codePage);
  if (cd == ConverterCache::kInvalid) return AsciiOnly(bytes);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // initial shift state

  std::string out(bytes.size() * 3 + 16, '\0');
  std::size_t used = 0;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  auto grow = [&](std::size_t atLeast) {
    if (out.size() - used < atLeast) out.resize(out.size() * 2 + atLeast);
  };

  while (inLeft > 0) {
    char* o = out.data() + used;
    std::size_t oLeft = out.size() - used;
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    const int err = errno;
    used = static_cast<std::size_t>(o - out.data());
    if (r != static_cast<std::size_t>(-1)) break;
    if (err == E2BIG) {
      grow(out.size());
    } else if (err == EILSEQ || err == EINVAL) {
      // An undefined byte or an incomplete sequence: replace one byte, go on.
      grow(sizeof kReplacement);
      std::memcpy(out.data() + used, kReplacement, 3);
      used += 3;
      ++in;
      --inLeft;
    } else {
      // Not expected from iconv; keep what was converted and mark the rest.
      std::string rest = AsciiOnly(std::string_view(in, inLeft));
      out.resize(used);
      out += rest;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      return out;
    }
  }
  // Flush a character the converter may still hold (e.g. CP1255 composition).
  for (int tries = 0; tries < 8; ++tries) {
    char* o = out.data() + used;
    std::size_t oLeft = out.size() - used;
    const std::size_t r = iconv(cd, nullptr, nullptr, &o, &oLeft);
    const int err = errno;
    used = static_cast<std::size_t>(o - out.data());
    if (r != static_cast<std::size_t>(-1) || err != E2BIG) break;
    grow(64);
  }
  out.resize(used);
  return out;
}

std::string DecodeCharset(std::string_view bytes, int charset) {
  return DecodeCodePage(bytes, CodePageOfCharset(charset));
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t len = WellFormedLength(s + i, n - i);
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(bytes.data() + i, len);
      i += len;
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t len = WellFormedLength(s + i, n - i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::size_t Utf8CharCount(std::string_view bytes) {
  std::size_t count = 0;
  for (unsigned char ch : bytes) {
    if ((ch & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace klarion::i18n
