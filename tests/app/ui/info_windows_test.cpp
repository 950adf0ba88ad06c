// The welcome, about, revision-history and distributor windows, and the
// language files shipped with the program or kept as test data.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ui/index_window.h"
#include "shell/messages.h"
#include "app/ui/thanks_window.h"
#include "shell/windows.h"
#include "i18n/languages.h"
#include "app/ui/switching.h"

// Readable QString values in failure messages.
#include "qstring_printer.h"

namespace klarion {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The caption of a control of any kind, or of the window itself.
QString captionOf(QWidget* window, const QString& name) {
  if (name.isEmpty()) return window->windowTitle();
  QWidget* w = window->findChild<QWidget*>(name);
  if (!w) {
    ADD_FAILURE() << "no control " << name.toStdString() << " in " << window->objectName().toStdString();
    return {};
  }
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  ADD_FAILURE() << name.toStdString() << " has no caption";
  return {};
}

const char* const kInfoWindows[] = {"frmThanks", "frmAbout", "frmRevHistory", "frmBeg"};

class InfoWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool registered = false;
    if (!registered) {
      Windows::registerAll();
      registered = true;
    }
  }

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "klarion-info-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    i18n::Reset();
    i18n::SetProgramDirectory(dir_);
    SetMessageHandler([](const QString& text) { ADD_FAILURE() << "message: " << text.toStdString(); });
    hooks_.message = [](const std::string& text) { ADD_FAILURE() << "loader message: " << text; };
    hooks_.yield = [] {};
    hideAll();
  }

  void TearDown() override {
    hideAll();
    i18n::Reset();
    i18n::SetProgramDirectory({});
    SetMessageHandler({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static void hideAll() {
    for (const char* name : kInfoWindows)
      if (Form* w = Windows::existing(QString::fromLatin1(name))) w->hide();
  }

  // English, Español and Français; "Default = " names the default.
  void loadLanguages(const std::string& defaultName, const std::vector<std::string>& phrases = {}) {
    std::vector<std::string> lines = {"Default = " + defaultName, "English", "Espa\xF1ol", "Fran\xE7" "ais", "<end>",
                                      "Distributed by = None", "InitialSplash = No", "InitialBegForSupport = No"};
    lines.insert(lines.end(), phrases.begin(), phrases.end());
    lines.push_back("<end>");
    writeBytes(dir_ / "Languages.txt", crlf(lines));
    i18n::LoadLanguageFile(hooks_);
  }

  void useLanguage(int i) {
    i18n::State().CurrentLanguage = static_cast<std::int16_t>(i);
    i18n::SetFontSettings();
  }

  static Form* window(const char* name) { return Windows::get(QString::fromLatin1(name)); }
  template <class T>
  static T* control(const char* windowName, const char* name) {
    T* c = window(windowName)->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << windowName << "." << name;
    return c;
  }

  fs::path dir_;
  i18n::Hooks hooks_;
};

TEST_F(InfoWindowsTest, LanguagePickersFindTheTwelveOptionButtonsOfOneGroup) {
  loadLanguages("Espa\xF1ol");
  i18n::FillLanguagePickers();
  QButtonGroup* group = nullptr;
  for (int i = 0; i < ThanksWindow::kLanguageButtons; ++i) {
    const std::string name = "optLanguage(" + std::to_string(i) + ")";
    auto* opt = control<QRadioButton>("frmThanks", name.c_str());
    ASSERT_NE(opt, nullptr);
    if (i == 0) group = opt->group();
    EXPECT_EQ(opt->group(), group) << name;
    EXPECT_EQ(opt->isVisibleTo(window("frmThanks")), i < 3) << name;
    EXPECT_EQ(opt->isChecked(), i == 1) << name;
  }
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->exclusive());
  EXPECT_EQ(control<QRadioButton>("frmThanks", "optLanguage(2)")->text(), QStringLiteral("Français"));
}

TEST_F(InfoWindowsTest, ClickingTheCurrentLanguageDoesNothing) {
  loadLanguages("Espa\xF1ol");
  i18n::FillLanguagePickers();
  const std::string before = readBytes(dir_ / "Languages.txt");
  control<QRadioButton>("frmThanks", "optLanguage(1)")->click();
  EXPECT_EQ(i18n::State().CurrentLanguage, 1);
  EXPECT_EQ(i18n::State().DefaultLanguage, 1);
  EXPECT_EQ(readBytes(dir_ / "Languages.txt"), before);
  EXPECT_FALSE(fs::exists(dir_ / "Languages.old"));
  EXPECT_FALSE(fs::exists(dir_ / "temp.txt"));
}

TEST_F(InfoWindowsTest, ClickingAnotherLanguageChoosesIt) {
  loadLanguages("Espa\xF1ol");
  i18n::FillLanguagePickers();
  control<QRadioButton>("frmThanks", "optLanguage(0)")->click();
  EXPECT_EQ(i18n::State().CurrentLanguage, 0);
  EXPECT_EQ(i18n::State().DefaultLanguage, 0);
  EXPECT_NE(readBytes(dir_ / "Languages.txt").find("Default = English\r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "Languages.old"));
  Windows::index()->setMasterTimerEnabled(false);  // the choice started it again
}

TEST_F(InfoWindowsTest, TranslatorLineIsEmptyOnlyInLanguageZero) {
  loadLanguages("English", {"<New word or phrase> (Language) translation by (Translator's name)",
                            "<Espa\xF1ol> Traducci\xF3n de prueba"});
  const struct {
    int language;
    QString expected;
  } cases[] = {
      {0, QString()},
      {1, QStringLiteral("Traducción de prueba")},
      {2, QStringLiteral("(Language) translation by (Translator's name)")},  // no French credit in the file
  };
  auto* credit = control<QLabel>("frmThanks", "lblTranslator");
  for (const auto& c : cases) {
    useLanguage(c.language);
    window("frmThanks")->UpdateLanguagesOnThisForm();
    EXPECT_EQ(credit->text(), c.expected) << "language " << c.language;
  }
}

TEST_F(InfoWindowsTest, ButtonsHideOrKeepTheirWindowAndShowTheNext) {
  const struct {
    const char* window;
    const char* button;
    bool windowStaysOpen;
    const char* shows;  // nullptr: nothing else is shown
  } cases[] = {
      {"frmThanks", "cmdOK", false, nullptr},
      {"frmThanks", "cmdAbout", false, "frmAbout"},
      {"frmThanks", "cmdContribute", false, "frmBeg"},
      {"frmAbout", "cmdOK", false, nullptr},
      {"frmAbout", "cmdRevHistory", true, "frmRevHistory"},
      {"frmAbout", "cmdContribution", true, "frmBeg"},
  };
  for (const auto& c : cases) {
    hideAll();
    window(c.window)->show();
    control<QPushButton>(c.window, c.button)->click();
    EXPECT_EQ(window(c.window)->isVisible(), c.windowStaysOpen) << c.window << "." << c.button;
    for (const char* other : kInfoWindows) {
      if (std::string(other) == c.window) continue;
      const bool shown = c.shows && std::string(other) == c.shows;
      EXPECT_EQ(window(other)->isVisible(), shown) << c.window << "." << c.button << " -> " << other;
    }
  }
}

TEST_F(InfoWindowsTest, EnterPressesTheDefaultButton) {
  auto* contribute = control<QPushButton>("frmThanks", "cmdContribute");
  auto* contribution = control<QPushButton>("frmAbout", "cmdContribution");
  EXPECT_TRUE(contribute->isDefault());
  EXPECT_TRUE(contribution->isDefault());

  Form* thanks = window("frmThanks");
  thanks->show();
  // With no button focused (an earlier test may have left one so), Enter means the default.
  if (QWidget* focused = thanks->focusWidget()) focused->clearFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(thanks, &enter);
  EXPECT_FALSE(thanks->isVisible());
  EXPECT_TRUE(window("frmBeg")->isVisible());
}

TEST_F(InfoWindowsTest, WelcomeWindowIgnoresCloseWhileAboutIsDiscarded) {
  Form* thanks = window("frmThanks");
  thanks->show();
  EXPECT_FALSE(thanks->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(thanks->isVisible());
  EXPECT_EQ(Windows::existing(QStringLiteral("frmThanks")), thanks);
  EXPECT_FALSE(thanks->windowFlags() & Qt::WindowCloseButtonHint);

  // The about window goes away and comes back captioned by its load step.
  loadLanguages("Espa\xF1ol", {"<New word or phrase> About the Power Quality Klarion", "<Espa\xF1ol> Acerca de"});
  window("frmAbout")->show();
  EXPECT_TRUE(window("frmAbout")->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Windows::existing(QStringLiteral("frmAbout")), nullptr);
  EXPECT_EQ(window("frmAbout")->windowTitle(), QStringLiteral("Acerca de"));
}

TEST_F(InfoWindowsTest, ShortWelcomeWindowCutsOffTheContributionsSection) {
  Form* thanks = window("frmThanks");
  const int shortHeight = twipsToPixels(ThanksWindow::kShortHeightTwips);
  for (const char* below : {"Frame1", "lblTranslator"})
    EXPECT_GE(control<QWidget>("frmThanks", below)->y(), shortHeight) << below;
  for (const char* above : {"cmdAbout", "cmdOK", "Label10"})
    EXPECT_LE(control<QWidget>("frmThanks", above)->geometry().bottom(), shortHeight) << above;
  // In the tall window the translator's credit has a line of its own under the frame.
  const QRect credit = control<QWidget>("frmThanks", "lblTranslator")->geometry();
  EXPECT_GT(credit.top(), control<QWidget>("frmThanks", "Frame1")->geometry().bottom() + 1);
  EXPECT_LE(credit.bottom(), twipsToPixels(ThanksWindow::kTallHeightTwips));
  // The start-up sets either height while the window is hidden; shown, it keeps its size.
  const int width = thanks->width();
  for (int heightTwips : {ThanksWindow::kTallHeightTwips, ThanksWindow::kShortHeightTwips}) {
    thanks->resize(width, twipsToPixels(heightTwips));
    thanks->show();
    EXPECT_EQ(thanks->height(), twipsToPixels(heightTwips));
    thanks->resize(width + 40, thanks->height() + 40);
    EXPECT_EQ(thanks->size(), QSize(width, twipsToPixels(heightTwips)));
    thanks->hide();
  }
}

// Every captioned control, in the order the window's refresh sets it; a
// phrase is given where the English text is fixed, else the text is free.
struct Caption {
  const char* control;  // "" is the window caption
  const char* english;  // nullptr: a paragraph whose wording is the window's own
};
const std::map<std::string, std::vector<Caption>> kCaptions = {
    {"frmThanks",
     {{"", "FREE Power Quality Klarion"}, {"Label1", "This program is free."},
      {"Label2", "Please give it to students, share it with friends, post it on web sites, etc. Please make as many copies as you like."},
      {"Label3", "It is FREE, so NO SUPPORT is available - sorry !"}, {"Label10", nullptr}, {"Frame1", "Contributions"},
      {"Label4", nullptr}, {"cmdContribute", "How do I send a contribution?"}, {"Label8", "Thank you!"},
      {"cmdAbout", "About"}, {"cmdOK", "OK"}}},
    {"frmAbout",
     {{"", "About the Power Quality Klarion"}, {"Label3", "Dorvan's  Power Quality Klarion"},
      {"cmdRevHistory", "Revision history"}, {"Label4", "This program is a toy.  Please play with it !"},
      {"Label5", nullptr}, {"Label11", nullptr}, {"Label12", nullptr},
      {"cmdContribution", "How do I send a contribution?"}, {"Label9", nullptr}, {"Label8", nullptr},
      {"Label10", nullptr}, {"Label6", nullptr}, {"Label7", nullptr},
      {"Frame1", "Unlimited free copying and distribution"}, {"Label13", nullptr}, {"Label14", nullptr},
      {"Label2", nullptr}, {"cmdOK", "OK"}}},
    {"frmRevHistory",
     {{"", "Power Quality Klarion - Revision History"}, {"Frame1", "Revision 1.0"},
      {"Frame2", "Revision 2.0.0, 2.0.1, 2.0.2"}, {"Frame3", "Revision 2.0.3"},
      {"Frame4", "Revision 3.0.0, 3.0.2, 3.0.3, 3.0.4"}, {"Label1", nullptr}, {"Label2", nullptr},
      {"Label3", nullptr}, {"Label5", nullptr}}},
    {"frmBeg",
     {{"", "FREE Power Quality Klarion"}, {"Label1", "This program is free, but if you would like to help..."},
      {"Frame1", "Contributions?"},
      {"Label4", "If you find this program useful and you would like to encourage future editions, please send a small contribution -- US$5 or so -- to:"},
      {"Label3", nullptr}, {"Label10", "Or you can send cash or check in any world-wide currency to:"},
      {"Label8", "Thank you!"}, {"Check2", "I have sent a contribution."}, {"cmdCopy", "Copy to Clipboard"},
      {"cmdPrint", "Print this page"}, {"cmdAbout", "About"}, {"cmdOK", "OK"}}},
    {"frmThankYou", {{"Label1", "Thank you!"}}},
};

TEST_F(InfoWindowsTest, RefreshTranslatesEveryCaptionAndAppliesTheLanguageFont) {
  // English first: the captions are the phrase keys.
  std::map<std::string, std::map<std::string, QString>> keys;
  std::vector<std::string> phrases = {"<New word or phrase> MS Shell Dlg", "<Espa\xF1ol> Klarion Test Sans",
                                      "<New word or phrase> CharacterSet", "<Espa\xF1ol> 238",
                                      "<New word or phrase> Distributed by", "<Espa\xF1ol> [Distributed by]"};
  std::set<QString> seen;
  for (const auto& [name, captions] : kCaptions) {
    Form* w = window(name.c_str());
    w->UpdateLanguagesOnThisForm();
    for (const Caption& c : captions) {
      const QString text = captionOf(w, QString::fromLatin1(c.control));
      if (c.english) {
        EXPECT_EQ(text, QString::fromLatin1(c.english)) << name << "." << c.control;
      }
      EXPECT_FALSE(text.isEmpty()) << name << "." << c.control;
      EXPECT_EQ(text, text.trimmed()) << name << "." << c.control;
      keys[name][c.control] = text;
      if (seen.insert(text).second) {
        phrases.push_back("<New word or phrase> " + text.toStdString());
        phrases.push_back("<Espa\xF1ol> [" + text.toStdString() + "]");
      }
    }
  }
  loadLanguages("English", phrases);
  useLanguage(1);
  for (const auto& [name, captions] : kCaptions) {
    Form* w = window(name.c_str());
    w->UpdateLanguagesOnThisForm();
    for (const Caption& c : captions) {
      const QString where = QString::fromStdString(name) + QLatin1Char('.') + QLatin1String(c.control);
      EXPECT_EQ(captionOf(w, QString::fromLatin1(c.control)), QLatin1Char('[') + keys[name][c.control] + QLatin1Char(']'))
          << where.toStdString();
      QWidget* target = *c.control ? w->findChild<QWidget*>(QString::fromLatin1(c.control)) : w;
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->font().family(), QStringLiteral("Klarion Test Sans")) << where.toStdString();
      EXPECT_EQ(target->property("fontCharset").toInt(), 238) << where.toStdString();
    }
  }
  // Never translated.
  EXPECT_EQ(control<QLabel>("frmThanks", "Label9")->text(), QStringLiteral("Dorvan"));
  EXPECT_EQ(control<QLabel>("frmAbout", "Label1")->text(), QStringLiteral("Dorvan"));
  EXPECT_EQ(control<QLabel>("frmBeg", "Label9")->text(), QStringLiteral("Dorvan"));
  EXPECT_EQ(control<QLabel>("frmBeg", "Label11")->text(),
            QStringLiteral("Thank you! Merci! Domo arigato! Danke! Grazie! Obrigado! ¡Gracias! "));

  // The distributor windows caption themselves when created.
  const struct {
    const char* window;
    const char* address;
  } distributors[] = {{"frmDistribNorvex", "https://norvex.example.com"},
                      {"frmDistribTavro", "https://tavro.example.com"}};
  for (const auto& d : distributors) {
    if (Form* old = Windows::existing(QString::fromLatin1(d.window))) {
      old->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Form* w = window(d.window);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("[Distributed by] ") + QLatin1String(d.address));
    auto* label = control<QLabel>(d.window, "Label1");
    EXPECT_EQ(label->text(), QStringLiteral("[Distributed by]\n") + QLatin1String(d.address));
    EXPECT_EQ(label->property("fontCharset").toInt(), 238);
  }
}

// The language files kept with the program and as test data.

TEST_F(InfoWindowsTest, ShippedLanguageFileTranslatesEveryInformationWindow) {
  writeBytes(dir_ / "Languages.txt", readBytes(kSourceRoot / "resources" / "Languages.txt"));
  i18n::LoadLanguageFile(hooks_);
  const auto& s = i18n::State();
  ASSERT_EQ(s.LanguageCount, 4);
  EXPECT_EQ(s.DefaultLanguage, 0);
  EXPECT_EQ(s.DistributedBy, "None");
  EXPECT_FALSE(s.InitialSplash);
  EXPECT_FALSE(s.InitialBegForSupport);
  EXPECT_EQ(i18n::LanguageName(1), "Español");

  // Spanish differs from English in every caption of these windows.
  for (const auto& [name, captions] : kCaptions) {
    Form* w = window(name.c_str());
    useLanguage(0);
    w->UpdateLanguagesOnThisForm();
    std::vector<QString> english;
    for (const Caption& c : captions) english.push_back(captionOf(w, QString::fromLatin1(c.control)));
    useLanguage(1);
    w->UpdateLanguagesOnThisForm();
    for (size_t k = 0; k < captions.size(); ++k)
      EXPECT_NE(captionOf(w, QString::fromLatin1(captions[k].control)), english[k]) << name << "." << captions[k].control;
  }
  useLanguage(1);
  EXPECT_EQ(i18n::Translate("Amps phase angle = "), "Ángulo de fase de la corriente = ");
  EXPECT_EQ(i18n::Translate("Distributed by"), "Distribuido por");
  for (int l = 1; l < 4; ++l) EXPECT_EQ(i18n::LanguageCharset(l), 0) << l;
}

TEST_F(InfoWindowsTest, TestLanguageFilesDecodeWithTheirCodePages) {
  const struct {
    const char* folder;
    int charset;
    const char* name;
    const char* copy;
    const char* volts;
  } cases[] = {
      {"pl", 238, "Polski", "Kopiuj", "Wolty"},
      {"ru", 204, "Русский", "Копировать", "Вольты"},
      {"el", 161, "Ελληνικά", "Αντιγραφή", "Βολτ"},
  };
  for (const auto& c : cases) {
    writeBytes(dir_ / "Languages.txt", readBytes(kSourceRoot / "tests" / "data" / "languages" / c.folder / "Languages.txt"));
    i18n::LoadLanguageFile(hooks_);
    ASSERT_EQ(i18n::State().CurrentLanguage, 1) << c.folder;
    EXPECT_EQ(i18n::LanguageCharset(1), c.charset) << c.folder;
    EXPECT_EQ(i18n::LanguageName(1), c.name) << c.folder;
    EXPECT_EQ(i18n::Translate("Copy"), c.copy) << c.folder;
    EXPECT_EQ(i18n::Translate("Volts"), c.volts) << c.folder;
  }
  // All three side by side in one file, each read with its own code page.
  writeBytes(dir_ / "Languages.txt", readBytes(kSourceRoot / "tests" / "data" / "languages" / "mixed" / "Languages.txt"));
  i18n::LoadLanguageFile(hooks_);
  ASSERT_EQ(i18n::State().LanguageCount, 4);
  for (int l = 1; l <= 3; ++l) {
    EXPECT_EQ(i18n::LanguageName(l), cases[l - 1].name);
    EXPECT_EQ(i18n::TranslateIn(l, "Copy"), cases[l - 1].copy);
  }
}

TEST_F(InfoWindowsTest, AHugeTranslationShowsOnlyItsStartInMenusAndCaptions) {
  const std::string huge(1'000'000, 'x');
  loadLanguages("Espa\xF1ol", {"<New word or phrase> File", "<Espa\xF1ol> " + huge,
                                "<New word or phrase> Copy", "<Espa\xF1ol> " + huge});
  useLanguage(1);
  IndexWindow* index = Windows::index();
  index->UpdateLanguageOnThisForm();
  auto* file = index->findChild<QMenu*>(QStringLiteral("mnuFile"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->title().size(), 201);  // 200 characters and the ellipsis
  EXPECT_TRUE(file->title().endsWith(QChar(0x2026)));
  Form* toy = Windows::get(QStringLiteral("frmFundamentalPowerFlow"));
  toy->UpdateLanguagesOnThisForm();
  auto* copy = toy->findChild<QPushButton*>(QStringLiteral("cmdCopy"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text().size(), 201);
  // The table itself keeps the whole translation.
  EXPECT_EQ(i18n::Translate("Copy").size(), huge.size());
  useLanguage(0);
  index->UpdateLanguageOnThisForm();
  toy->UpdateLanguagesOnThisForm();
}

}  // namespace
}  // namespace klarion
