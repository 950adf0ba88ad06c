#pragma once
// Shared by the toy window tests that check where the texts of a drawing
// surface lie: the shipped language file loaded (and the program's empty
// table back afterwards), and the texts of a surface's last redraw that lie
// over each other or outside the surface, by their real laid-out boxes.
#include <QCoreApplication>
#include <QRectF>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "i18n/languages.h"
#include "shell/windows.h"
#include "render/surface.h"

namespace klarion::uitest {

// The shipped Languages.txt, loaded for as long as the object lives.
class ShippedLanguages {
 public:
  ShippedLanguages() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    std::string pattern = (fs::temp_directory_path() / "klarion-texts-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir_ = pattern;
    std::ifstream in(root / "resources" / "Languages.txt", std::ios::binary);
    std::ofstream(dir_ / "Languages.txt", std::ios::binary)
        << std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    hooks_.message = [](const std::string& text) { ADD_FAILURE() << "loader message: " << text; };
    hooks_.yield = [] {};
    i18n::SetProgramDirectory(dir_);
    i18n::LoadLanguageFile(hooks_);
  }
  ~ShippedLanguages() {
    i18n::Reset();
    i18n::SetProgramDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ShippedLanguages(const ShippedLanguages&) = delete;
  ShippedLanguages& operator=(const ShippedLanguages&) = delete;

  int count() const { return i18n::State().LanguageCount; }
  // Makes language i current and re-captions the window in it.
  static void use(int i, Form* window) {
    i18n::State().CurrentLanguage = static_cast<std::int16_t>(i);
    i18n::SetFontSettings();
    window->UpdateLanguagesOnThisForm();
  }

 private:
  std::filesystem::path dir_;
  i18n::Hooks hooks_;
};

// What is wrong with the texts of the surface's last redraw: two whose boxes
// overlap by more than a pixel (15 twips) both ways, as line boxes that share
// a row of leading do not count, or, unless `edges` is off, one that leaves the surface.
inline std::vector<std::string> TextClashes(Surface* s, bool edges = true) {
  std::vector<std::string> out;
  const auto texts = s->record()->texts();
  const std::vector<QRectF> boxes = s->textBoxes();
  if (texts.size() != boxes.size()) return {"texts and boxes differ in number"};
  const QRectF surface(0, 0, s->canvas().width(), s->canvas().height());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (edges && !surface.contains(boxes[i])) out.push_back("\"" + texts[i] + "\" leaves the surface");
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const QRectF both = boxes[i].intersected(boxes[j]);
      if (both.width() > 15 && both.height() > 15) out.push_back("\"" + texts[i] + "\" over \"" + texts[j] + "\"");
    }
  }
  return out;
}

// The box of the first text of the last redraw that equals `text`; empty when none does.
inline QRectF BoxOf(Surface* s, const std::string& text) {
  const auto texts = s->record()->texts();
  const std::vector<QRectF> boxes = s->textBoxes();
  for (std::size_t i = 0; i < texts.size() && i < boxes.size(); ++i)
    if (texts[i] == text) return boxes[i];
  return {};
}

}  // namespace klarion::uitest
