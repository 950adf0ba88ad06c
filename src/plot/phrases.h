#pragma once
// Phrase tables: each toy lists its drawn texts once, as (field, English
// phrase); the fields start in English and are translated in one step.
#include <string>

#include "i18n/languages.h"
#include "plot/canvas.h"

namespace klarion {

template <class P>
struct Phrase {
  std::string P::*field;
  const char* english;
};

// P has a static `table()` returning a span of Phrase<P> (static storage).
template <class P>
void SetEnglish(P& p) {
  for (const Phrase<P>& e : P::table()) p.*(e.field) = e.english;
}

template <class P>
void TranslatePhrases(P& p) {
  for (const Phrase<P>& e : P::table()) p.*(e.field) = i18n::Translate(e.english);
}

// The current language's font name and character set, taken once per
// language refresh and shared by a window's controls and its surfaces.
struct LanguageFont {
  std::string name = "MS Shell Dlg";
  int charset = 0;
  static LanguageFont current() { return {i18n::State().FontName, i18n::State().FontCharset}; }
  void applyTo(Canvas& c) const {
    c.font.name = name;
    c.font.charset = charset;
  }
};

}  // namespace klarion
