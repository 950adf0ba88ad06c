// The eight advice windows: layout, OK and close box, translation of their
// paragraphs, and the translations shipped in the sample language file.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "advice/ui/advice.h"
#include "advice/ui/advice_window.h"
#include "app/ui/program_fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace klarion {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

struct Layout {
  const char* window;
  int left, top, width, height;  // twips
  int okLeft, okTop;
  int paragraphs;  // labels named Label<n> (not the formula lines)
};

constexpr Layout kLayouts[] = {
    {"frmAdviceEnglishFundamentalPower", 285, 360, 11055, 8475, 10140, 8160, 4},
    {"frmAdviceEnglishHarmonicPowerFlow", 255, 750, 11055, 7920, 10140, 7620, 4},
    {"frmAdviceEnglishHarmonicConcepts", 255, 750, 11235, 8250, 10320, 7920, 6},
    {"frmAdviceEnglishHarmonicSequence", 255, 750, 11055, 7920, 10140, 7620, 3},
    {"frmAdviceEnglishSequenceVectors", 255, 750, 11415, 8085, 10560, 7800, 5},
    {"frmAdviceEnglishDistortion", 255, 750, 11055, 7920, 10140, 7620, 5},
    {"frmAdviceEnglishVoltageSagEffects", 255, 750, 11055, 7920, 10140, 7620, 5},
    {"frmAdviceEnglishFlicker", 255, 750, 11055, 7920, 10140, 7620, 4},
};

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The paragraph labels of a window, in refresh order.
std::vector<QLabel*> paragraphsOf(Form* w) {
  std::vector<QLabel*> out;
  for (QLabel* l : w->findChildren<QLabel*>())
    if (l->objectName().startsWith(QLatin1String("Label"))) out.push_back(l);
  return out;
}

class AdviceWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    std::string pattern = (fs::temp_directory_path() / "klarion-advice-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    hooks_.message = [](const std::string& text) { ADD_FAILURE() << "loader message: " << text; };
    hooks_.yield = [] {};
  }
  void TearDown() override {
    uitest::HideAll();
    // Back to the program's empty table and English captions.
    i18n::Reset();
    i18n::SetProgramDirectory({});
    for (const Layout& l : kLayouts) window(l.window)->UpdateLanguagesOnThisForm();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A language file with English and one test language; lines are the phrase section.
  void loadFile(const std::vector<std::string>& phrases) {
    std::string text = "Default = English\r\nEnglish\r\nTestish\r\n<end>\r\nDistributed by = None\r\n"
                       "InitialSplash = No\r\nInitialBegForSupport = No\r\n";
    for (const std::string& p : phrases) text += p + "\r\n";
    text += "<end>\r\n";
    std::ofstream(dir_ / "Languages.txt", std::ios::binary) << text;
    i18n::SetProgramDirectory(dir_);
    i18n::LoadLanguageFile(hooks_);
  }
  static void useLanguage(int i) {
    i18n::State().CurrentLanguage = static_cast<std::int16_t>(i);
    i18n::SetFontSettings();
  }
  static Form* window(const char* name) { return Windows::get(QString::fromLatin1(name)); }

  fs::path dir_;
  i18n::Hooks hooks_;
};

TEST_F(AdviceWindowsTest, WindowsStandWhereTheyBelongWithSerifParagraphsAndAnOkButton) {
  ASSERT_EQ(AdviceWindow::names().size(), int(std::size(kLayouts)));
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.window);
    Form* w = window(l.window);
    ASSERT_NE(qobject_cast<AdviceWindow*>(w), nullptr);
    EXPECT_EQ(w->pos(), QPoint(twipsToPixels(l.left), twipsToPixels(l.top)));
    EXPECT_EQ(w->size(), QSize(twipsToPixels(l.width), twipsToPixels(l.height)));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Advice"));

    auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(twipsToPixels(l.okLeft), twipsToPixels(l.okTop), twipsToPixels(855),
                                    twipsToPixels(255)));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));

    const std::vector<QLabel*> labels = paragraphsOf(w);
    int paragraphs = 0;
    for (QLabel* p : labels) {
      SCOPED_TRACE(p->objectName().toStdString());
      const bool line = p->objectName().startsWith(QLatin1String("Label5("));
      if (!line) {
        ++paragraphs;
        EXPECT_EQ(p->x(), twipsToPixels(120));
        EXPECT_TRUE(p->wordWrap());
      }
      EXPECT_FALSE(p->text().isEmpty());
      EXPECT_EQ(p->font().family(), QStringLiteral("Times New Roman"));
      EXPECT_EQ(p->font().pointSizeF(), 12.0);
      EXPECT_TRUE(p->font().bold());
    }
    EXPECT_EQ(paragraphs, l.paragraphs);
  }
  // The formula notes sit in their frame, one line each, beside the formulas.
  Form* sv = window("frmAdviceEnglishSequenceVectors");
  auto* frame = sv->findChild<QGroupBox*>(QStringLiteral("Frame1"));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->title().isEmpty());
  for (int i = 0; i < 6; ++i) {
    auto* line = frame->findChild<QLabel*>(QStringLiteral("Label5(%1)").arg(i));
    ASSERT_NE(line, nullptr) << i;
    EXPECT_FALSE(line->wordWrap());
  }
  EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("Label5(4)"))->text(),
            QStringLiteral("counter-clockwise.  a2 rotates a vector 240º"));
  EXPECT_NE(sv->findChild<QLabel*>(QStringLiteral("Picture1")), nullptr);
}

TEST_F(AdviceWindowsTest, OkHidesAndKeepsTheWindowWhileTheCloseBoxDiscardsIt) {
  const QString name = QStringLiteral("frmAdviceEnglishFlicker");
  Advice::ShowAdvice(QStringLiteral("Flicker"));
  Form* w = Windows::existing(name);
  ASSERT_TRUE(w && w->isVisible());
  w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Windows::existing(name), w);

  // Closed, it comes back with the next request, translated by its load step.
  loadFile({"<New word or phrase> Advice", "<Testish> Rat"});
  useLanguage(1);
  Advice::ShowAdvice(QStringLiteral("Flicker"));
  uitest::Discard(name);
  EXPECT_EQ(Windows::existing(name), nullptr);
  Advice::ShowAdvice(QStringLiteral("Flicker"));
  Form* again = Windows::existing(name);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(again->windowTitle(), QStringLiteral("Rat"));
}

TEST_F(AdviceWindowsTest, RefreshTranslatesEachParagraphAndLeavesUntranslatedOnesInEnglish) {
  // Every key but the first paragraph of each window gets a translation
  // naming its window and place, and the test language names its own font.
  const auto translation = [](const QString& name, int k) { return QStringLiteral("[%1 %2]").arg(name).arg(k); };
  std::vector<std::string> phrases = {"<New word or phrase> MS Shell Dlg", "<Testish> Klarion Test Serif",
                                      "<New word or phrase> CharacterSet", "<Testish> 238",
                                      "<New word or phrase> OK", "<Testish> [OK]"};
  for (const QString& name : AdviceWindow::names()) {
    const QStringList keys = AdviceWindow::paragraphKeys(name);
    for (int k = 1; k < keys.size(); ++k) {
      phrases.push_back("<New word or phrase> " + keys[k].toLatin1().toStdString());  // Western text
      phrases.push_back("<Testish> " + translation(name, k).toStdString());
    }
  }
  loadFile(phrases);
  useLanguage(1);
  for (const QString& name : AdviceWindow::names()) {
    SCOPED_TRACE(name.toStdString());
    Form* w = Windows::get(name);
    w->UpdateLanguagesOnThisForm();
    const QStringList keys = AdviceWindow::paragraphKeys(name);
    for (int k = 0; k < keys.size(); ++k) {
      const QString expected = k == 0 ? keys[0] : translation(name, k);  // no translation: English
      QLabel* found = nullptr;
      for (QLabel* l : paragraphsOf(w))
        if (l->text() == expected) found = l;
      ASSERT_NE(found, nullptr) << expected.toStdString();
      EXPECT_EQ(found->font().family(), QStringLiteral("Klarion Test Serif"));
      EXPECT_EQ(found->property("fontCharset").toInt(), 238);
      EXPECT_TRUE(found->font().bold());
    }
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), QStringLiteral("[OK]"));
  }
}

TEST_F(AdviceWindowsTest, ParagraphKeysKeepTheirQuotesAndFollowTheRefreshOrder) {
  const struct {
    const char* window;
    int index;
    const char* label;    // the label that shows the key
    const char* quoted;   // a word the key holds in straight double quotes, or nullptr
  } cases[] = {
      {"frmAdviceEnglishFundamentalPower", 1, "Label4", nullptr},
      {"frmAdviceEnglishFundamentalPower", 2, "Label2", "\"Amps phase angle\""},
      {"frmAdviceEnglishVoltageSagEffects", 0, "Label1", "\"sag\""},
      {"frmAdviceEnglishVoltageSagEffects", 0, "Label1", "\"dip\""},
      {"frmAdviceEnglishFlicker", 1, "Label2", "\"flicker curve\""},
      {"frmAdviceEnglishSequenceVectors", 4, "Label5(0)", nullptr},
      {"frmAdviceEnglishSequenceVectors", 10, "Label6", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + "." + c.label);
    const QStringList keys = AdviceWindow::paragraphKeys(QString::fromLatin1(c.window));
    ASSERT_GT(keys.size(), c.index);
    Form* w = window(c.window);
    auto* label = w->findChild<QLabel*>(QString::fromLatin1(c.label));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), keys[c.index]);
    if (c.quoted) {
      EXPECT_TRUE(keys[c.index].contains(QLatin1String(c.quoted)));
    }
  }
}

TEST_F(AdviceWindowsTest, ShippedLanguageFileTranslatesEveryParagraph) {
  std::ofstream(dir_ / "Languages.txt", std::ios::binary)
      << readBytes(kSourceRoot / "resources" / "Languages.txt");
  i18n::SetProgramDirectory(dir_);
  i18n::LoadLanguageFile(hooks_);
  ASSERT_EQ(i18n::State().LanguageCount, 4);
  for (int language = 1; language < 4; ++language) {
    SCOPED_TRACE(language);
    for (const QString& name : AdviceWindow::names()) {
      for (const QString& key : AdviceWindow::paragraphKeys(name)) {
        const std::string translated = i18n::TranslateIn(language, key.toStdString());
        EXPECT_NE(translated, key.toStdString()) << name.toStdString() << ": " << key.toStdString();
        EXPECT_FALSE(translated.empty());
      }
    }
  }
  EXPECT_EQ(i18n::TranslateIn(3, "a is an operator that rotates a vector 120º"),
            "a ist ein Operator, der einen Zeiger um 120°");
}

}  // namespace
}  // namespace klarion
