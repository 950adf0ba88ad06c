#pragma once
// Shared between the files of the translation module; not for other modules.
#include <chrono>
#include <filesystem>
#include <string_view>

#include "i18n/languages.h"

namespace klarion::i18n {

// A file of that name in ProgramDirectory() (the working directory when none is set).
std::filesystem::path LanguageFilePath(std::string_view name);

// The folders set by SetLanguageFolders, or null after SetProgramDirectory.
const LanguageFolders* SearchedFolders();
// Makes dir ProgramDirectory() and keeps the folders set.
void UseLanguageFolder(const std::filesystem::path& dir);

// SaveDefaultLanguage waiting at most lockWait for another saver's lock
// (SaveDefaultLanguage waits 2 s).
bool SaveDefaultLanguageWaiting(const Hooks& hooks, std::chrono::milliseconds lockWait);

}  // namespace klarion::i18n
