#pragma once
#include "i18n/languages.h"
// Language pickers, the language choice and the refresh of every window.
namespace klarion::i18n {

// The Language menu items and the welcome window's option buttons from the phrase table.
void FillLanguagePickers();
// Font settings for the current language, then every window re-captioned in a fixed order.
void UpdateAllWindows();
// The language choice for item i (Language menu, welcome window).
void ChooseLanguage(int i);
// Hooks for the translation core that show message boxes and yield.

const Hooks& UiHooks();

}  // namespace klarion::i18n
