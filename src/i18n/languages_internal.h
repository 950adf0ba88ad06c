#pragma once
// Shared between the files of the translation module; not for other modules.
#include <filesystem>
#include <string_view>

namespace klarion::i18n {

// A file of that name in ProgramDirectory() (the working directory when none is set).
std::filesystem::path LanguageFilePath(std::string_view name);

}  // namespace klarion::i18n
