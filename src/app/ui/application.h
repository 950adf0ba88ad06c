#pragma once
// What both executables do before and at start-up.
#include <QString>

#include "i18n/languages.h"

namespace klarion {

// The names the user's settings are kept under and the desktop entry's id.
// Set before anything reads the settings (the zoom); StartProgram sets them too.
void SetProgramIdentity();
// Windows font names resolve to installed metric-compatible families.
void InstallFontSubstitutions();
// Registers the windows and creates the invisible start-up window, whose
// load step runs the start-up sequence. dir is where Languages.txt lives;
// `open` names a toy window to bring to front when the start-up ends.
void StartProgram(const QString& dir, const QString& open = {});
// The same with Languages.txt searched for in folders (see SetLanguageFolders).
void StartProgram(const i18n::LanguageFolders& folders, const QString& open = {});
// The folders of an installed program: the user's configuration folder
// (XDG config/klarion), beside the executable, the installed data folder.
i18n::LanguageFolders InstalledLanguageFolders();

}  // namespace klarion
