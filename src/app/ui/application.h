#pragma once
// What both executables do before and at start-up.
#include <QString>

namespace klarion {

// Windows font names resolve to installed metric-compatible families.
void InstallFontSubstitutions();
// The organization and application names the user's settings are kept under.
void SetSettingsName();
// Registers the windows and creates the invisible start-up window, whose
// load step runs the start-up sequence. dir is where Languages.txt lives;
// `open` names a toy window to bring to front when the start-up ends.
void StartProgram(const QString& dir, const QString& open = {});

}  // namespace klarion
