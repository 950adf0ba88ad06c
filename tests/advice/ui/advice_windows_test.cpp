// The toys' advice windows, each reached through its row of the toy table:
// layout, OK and close box, translation of their paragraphs, and the
// translations shipped in the sample language file.
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "advice/ui/advice.h"
#include "advice/ui/advice_window.h"
#include "app/ui/program_fixture.h"
#include "app/ui/switching.h"
#include "render/zoom.h"
#include "toys/flicker/ui/flicker_window.h"

#include "qstring_printer.h"

namespace klarion {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

// The advice windows of the toys, in table order.
std::vector<const AdviceSpec*> advices() {
  std::vector<const AdviceSpec*> out;
  for (const ToyRow& toy : Toys()) out.push_back(toy.advice);
  return out;
}

// The advice window whose picture carries captions (the cut-out of the
// fundamental toy's current controls).
const AdviceSpec* captionedPicture() {
  for (const AdviceSpec* a : advices())
    if (a->pictureCaptioned) return a;
  return nullptr;
}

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
    for (const AdviceSpec* a : advices()) window(a->name)->UpdateLanguagesOnThisForm();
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
  // The language file the program ships.
  void loadShippedFile() {
    std::ofstream(dir_ / "Languages.txt", std::ios::binary)
        << readBytes(kSourceRoot / "resources" / "Languages.txt");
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
  std::set<std::string> names;
  for (const AdviceSpec* a : advices()) {
    const AdviceSpec& l = *a;
    SCOPED_TRACE(l.name);
    EXPECT_TRUE(names.insert(l.name).second) << "two toys share an advice window";
    Form* w = window(l.name);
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
    EXPECT_EQ(paragraphs, l.count);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Picture1")) != nullptr, l.pictureAt == AdvicePictureAt::Box);
    EXPECT_EQ(qobject_cast<AdviceWindow*>(w)->pictureRect().isEmpty(), l.pictureAt == AdvicePictureAt::None);

    // Notes sit in their frame, one line each; a squared operator and the
    // degree sign show as such.
    auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame1"));
    ASSERT_EQ(frame != nullptr, l.notes != nullptr);
    if (!frame) continue;
    EXPECT_TRUE(frame->title().isEmpty());
    for (int i = 0; i < l.notes->count; ++i) {
      auto* line = frame->findChild<QLabel*>(QStringLiteral("Label5(%1)").arg(i));
      ASSERT_NE(line, nullptr) << i;
      EXPECT_FALSE(line->wordWrap());
      const QString key = QString::fromUtf8(l.notes->lines[i].text);
      EXPECT_FALSE(line->text().contains(QChar(0xBA))) << line->text().toStdString();
      if (key.contains(QLatin1String("a2 "))) {
        EXPECT_TRUE(line->text().contains(QStringLiteral("a\u00B2 "))) << line->text().toStdString();
      }
      if (key.contains(QChar(0xBA))) {
        EXPECT_TRUE(line->text().contains(QChar(0xB0))) << line->text().toStdString();
      }
    }
  }
  // The sequence vectors notes, as shown.
  bool shown = false;
  for (const AdviceSpec* a : advices())
    for (QLabel* l : window(a->name)->findChildren<QLabel*>())
      shown |= l->text() == QStringLiteral("counter-clockwise.  a\u00B2 rotates a vector 240\u00B0");
  EXPECT_TRUE(shown);
}

TEST_F(AdviceWindowsTest, OkHidesAndKeepsTheWindowWhileTheCloseBoxDiscardsIt) {
  const ToyRow& toy = Toys().front();
  const QString name = QString::fromLatin1(toy.advice->name);
  const QString topic = QString::fromLatin1(toy.adviceTopic);
  Advice::ShowAdvice(topic);
  Form* w = Windows::existing(name);
  ASSERT_TRUE(w && w->isVisible());
  w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Windows::existing(name), w);

  // Closed, it comes back with the next request, translated by its load step.
  loadFile({"<New word or phrase> Advice", "<Testish> Rat"});
  useLanguage(1);
  Advice::ShowAdvice(topic);
  uitest::Discard(name);
  EXPECT_EQ(Windows::existing(name), nullptr);
  Advice::ShowAdvice(topic);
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
  for (const AdviceSpec* a : advices()) {
    const QString name = QString::fromLatin1(a->name);
    const QStringList keys = AdviceWindow::paragraphKeys(*a);
    for (int k = 1; k < keys.size(); ++k) {
      phrases.push_back("<New word or phrase> " + keys[k].toLatin1().toStdString());  // Western text
      phrases.push_back("<Testish> " + translation(name, k).toStdString());
    }
  }
  loadFile(phrases);
  useLanguage(1);
  for (const AdviceSpec* a : advices()) {
    const QString name = QString::fromLatin1(a->name);
    SCOPED_TRACE(name.toStdString());
    Form* w = Windows::get(name);
    w->UpdateLanguagesOnThisForm();
    const QStringList keys = AdviceWindow::paragraphKeys(*a);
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
  // The labels in refresh order: the paragraphs, the notes after theirs.
  int quoted = 0;
  for (const AdviceSpec* a : advices()) {
    SCOPED_TRACE(a->name);
    QStringList labels;
    for (int i = 0; i < a->count; ++i) {
      if (a->notes && i == a->notes->after)
        for (int k = 0; k < a->notes->count; ++k) labels << QStringLiteral("Label5(%1)").arg(k);
      labels << QString::fromLatin1(a->paragraphs[i].name);
    }
    const QStringList keys = AdviceWindow::paragraphKeys(*a);
    ASSERT_EQ(keys.size(), labels.size());
    Form* w = window(a->name);
    for (int k = 0; k < keys.size(); ++k) {
      SCOPED_TRACE(labels[k].toStdString());
      auto* label = w->findChild<QLabel*>(labels[k]);
      ASSERT_NE(label, nullptr);
      if (!labels[k].startsWith(QLatin1String("Label5("))) {
        EXPECT_EQ(label->text(), keys[k]);
      }
      // Straight double quotes, as the language file's keys have them.
      EXPECT_FALSE(keys[k].contains(QChar(0x201C)) || keys[k].contains(QChar(0x201D)));
      quoted += keys[k].contains(QLatin1Char('"'));
    }
  }
  EXPECT_GE(quoted, 3);
}

TEST_F(AdviceWindowsTest, ShippedLanguageFileTranslatesEveryParagraph) {
  loadShippedFile();
  ASSERT_EQ(i18n::State().LanguageCount, 4);
  for (int language = 1; language < 4; ++language) {
    SCOPED_TRACE(language);
    for (const AdviceSpec* a : advices()) {
      for (const QString& key : AdviceWindow::paragraphKeys(*a)) {
        const std::string translated = i18n::TranslateIn(language, key.toStdString());
        EXPECT_NE(translated, key.toStdString()) << a->name << ": " << key.toStdString();
        EXPECT_FALSE(translated.empty());
      }
    }
  }
  EXPECT_EQ(i18n::TranslateIn(3, "a is an operator that rotates a vector 120º"),
            "a ist ein Operator, der einen Zeiger um 120°");
}

// Paragraph labels of a window only (not the formula lines in their frame).
std::vector<QLabel*> paragraphLabelsOf(QWidget* w) {
  std::vector<QLabel*> out;
  for (QLabel* l : w->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->objectName().startsWith(QLatin1String("Label"))) out.push_back(l);
  return out;
}

// The height of a label's text as Qt lays it out in the label's contents.
int textHeightIn(const QLabel* l) {
  const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
  return QFontMetrics(l->font()).boundingRect(l->contentsRect(), flags, l->text()).height();
}

bool allWhite(const QImage& image, const QRect& band) {
  const QRect r = band.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return false;
  return true;
}

// Every shipped language at 100 % and 200 %: each paragraph as tall as its
// wrapped text, clear of the window's edges, of the picture, of the other
// paragraphs, the formula frame and the OK button; and nothing drawn where
// the text would touch the top edge or the picture.
TEST_F(AdviceWindowsTest, ParagraphsFitAndKeepClearOfEdgesPicturesAndEachOther) {
  loadShippedFile();
  ASSERT_EQ(i18n::State().LanguageCount, 4);
  for (const ToyRow& toy : Toys()) Windows::show(QString::fromLatin1(toy.advice->name));
  for (int language = 0; language < 4; ++language) {
    useLanguage(language);
    i18n::UpdateAllWindows();
    Windows::index()->setMasterTimerEnabled(false);
    for (double zoom : {1.0, 2.0}) {
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      // A few pixels at 100 %, growing with the zoom: from the window's
      // edges, and more between a text and the next thing below or above it.
      const int margin = int(3 * zoom);
      const int clearance = int(5 * zoom);
      for (const ToyRow& toy : Toys()) {
        SCOPED_TRACE(std::string(toy.advice->name) + " in language " + std::to_string(language) + " at " +
                     std::to_string(int(zoom * 100)) + " %");
        auto* w = qobject_cast<AdviceWindow*>(Windows::get(QString::fromLatin1(toy.advice->name)));
        ASSERT_NE(w, nullptr);
        const QRect client = w->rect();
        const QImage shown = w->grab().toImage();
        ASSERT_EQ(shown.size(), client.size() * shown.devicePixelRatio());
        // Nothing touches the top edge.
        EXPECT_TRUE(allWhite(shown, QRect(0, 0, client.width(), margin)));

        auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_GE(client.right() - ok->geometry().right(), margin);
        EXPECT_GE(client.bottom() - ok->geometry().bottom(), margin);

        // What a paragraph must keep clear of: the picture, the frame, the button.
        std::vector<QRect> others = {ok->geometry()};
        if (!w->pictureRect().isEmpty()) others.push_back(w->pictureRect());
        if (auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame1"))) others.push_back(frame->geometry());
        for (const QRect& o : others) {
          if (o == ok->geometry()) continue;
          // The bands just above and below the picture and the frame are bare.
          EXPECT_TRUE(allWhite(shown, QRect(o.left(), o.top() - clearance, o.width(), clearance)));
          EXPECT_TRUE(allWhite(shown, QRect(o.left(), o.bottom() + 1, o.width(), clearance)));
        }

        const std::vector<QLabel*> paragraphs = paragraphLabelsOf(w);
        ASSERT_FALSE(paragraphs.empty());
        for (QLabel* p : paragraphs) {
          SCOPED_TRACE(p->objectName().toStdString());
          const QRect r = p->geometry();
          const int text = textHeightIn(p);
          EXPECT_LE(text, r.height());
          EXPECT_GE(r.top(), margin);
          EXPECT_GE(client.right() - r.right(), margin);
          // The text's box, and what lies below it in the same columns.
          const QRect box(r.left(), r.top(), r.width(), text);
          EXPECT_GE(client.bottom() - box.bottom(), margin);
          const auto sharesColumns = [&](const QRect& o) { return o.left() <= r.right() && o.right() >= r.left(); };
          for (const QRect& o : others) {
            if (o.bottom() < r.top() && sharesColumns(o)) {
              EXPECT_GE(r.top() - o.bottom() - 1, clearance) << "text starts at " << r.top() << " under " << o.bottom();
            }
          }
          std::vector<QRect> around = others;
          for (QLabel* q : paragraphs)
            if (q != p) around.push_back(q->geometry());
          for (const QRect& o : around) {
            EXPECT_FALSE(r.intersects(o)) << "meets " << o.x() << "," << o.y() << " " << o.width() << "x" << o.height();
            if (o.top() > r.top() && sharesColumns(o)) {
              EXPECT_GE(o.top() - box.bottom() - 1, clearance) << "text ends at " << box.bottom() << ", next at " << o.top();
            }
          }
        }
        // The formula notes: one whole line each, inside their frame.
        if (auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame1"))) {
          for (QLabel* line : frame->findChildren<QLabel*>()) {
            SCOPED_TRACE(line->objectName().toStdString());
            EXPECT_LE(textHeightIn(line), line->height());
            EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->contentsRect().width());
            EXPECT_TRUE(frame->rect().contains(line->geometry()));
          }
        }
      }
    }
    Zoom::set(1.0);
  }
  // English windows keep their designed size.
  useLanguage(0);
  i18n::UpdateAllWindows();
  for (const AdviceSpec* l : advices()) {
    SCOPED_TRACE(l->name);
    EXPECT_EQ(window(l->name)->size(), QSize(twipsToPixels(l->width), twipsToPixels(l->height)));
  }
  // Every window back to the program's own captions for the tests that follow.
  i18n::Reset();
  i18n::SetProgramDirectory({});
  i18n::UpdateAllWindows();
  Windows::index()->setMasterTimerEnabled(false);
}

// Scans down from the slider's track of the drawn cut-out, under each of its
// five major ticks: a thin tick, then a clear row, then its number.
void expectTicksClearOfNumbers(const QImage& image) {
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 140; };
  // The track: the row with the longest dark stretch, the pointer's gap bridged.
  const auto stretch = [&](int y, int& from, int& to) {
    int start = -1, last = -1000;
    from = 0, to = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (!dark(x, y)) continue;
      if (x - last > 20) start = x;
      last = x;
      if (last - start > to - from) from = start, to = last;
    }
    return to - from + 1;
  };
  int trackRow = 0, x0 = 0, x1 = -1;
  for (int y = 0; y < image.height(); ++y) {
    int from, to;
    if (stretch(y, from, to) > x1 - x0 + 1) trackRow = y, x0 = from, x1 = to;
  }
  ASSERT_GE(x1 - x0, image.width() / 10) << "no slider track found";
  const int length = x1 - x0 + 1;
  int from, to;
  int trackTop = trackRow, trackBottom = trackRow;
  while (trackTop > 0 && stretch(trackTop - 1, from, to) > length / 2) --trackTop;
  while (trackBottom + 1 < image.height() && stretch(trackBottom + 1, from, to) > length / 2) ++trackBottom;
  const int thickness = trackBottom - trackTop + 1;
  const double a0 = x0 + thickness / 2.0, a1 = x1 - thickness / 2.0;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    const int cx = int(std::lround(a0 + i * (a1 - a0) / 4));
    const auto darkIn = [&](int y, int half) {
      int n = 0;
      for (int x = std::max(0, cx - half); x <= std::min(image.width() - 1, cx + half); ++x) n += dark(x, y);
      return n;
    };
    int y = trackBottom + 1;
    const int end = std::min(image.height(), trackBottom + 8 * thickness + 40);
    while (y < end && darkIn(y, 1) == 0) ++y;  // down to the tick
    ASSERT_LT(y, end) << "no tick below the track";
    int tickRows = 0;
    for (; y < end && darkIn(y, 1) > 0; ++y, ++tickRows)
      EXPECT_LE(darkIn(y, 6), 3) << "the tick meets its number at row " << y;
    EXPECT_GE(tickRows, 1);
    const int clear = y;
    while (y < end && darkIn(y, 6) == 0) ++y;  // down to the number
    EXPECT_GT(y, clear) << "no clear row between tick and number";
    EXPECT_LT(y, end) << "no number under the tick";
  }
}

TEST_F(AdviceWindowsTest, CutOutOfTheToysControlsKeepsSliderTicksOffTheirNumbers) {
  const AdviceSpec* cutOut = captionedPicture();
  ASSERT_NE(cutOut, nullptr);
  auto* w = qobject_cast<AdviceWindow*>(window(cutOut->name));
  ASSERT_NE(w, nullptr);
  for (double zoom : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(zoom);
    Zoom::set(zoom);
    QCoreApplication::processEvents();
    const QSize size = w->pictureRect().size();
    ASSERT_EQ(size.height(), twipsToPixels(cutOut->pictureHeight));
    expectTicksClearOfNumbers(cutOut->picture(size, 1.0).toImage());
  }
  Zoom::set(1.0);
}

// A toy's advice button is its round picture only: around it shows what it
// sits on, as it shows there with the button hidden (the flicker toy's
// panel grey, the toys' black graphs), never a square of the button's own.
TEST_F(AdviceWindowsTest, AdviceButtonsShowTheirSurfaceAroundTheRoundPicture) {
  for (const ToyRow& toy : Toys()) {
    SCOPED_TRACE(toy.window);
    Form* w = uitest::ShowAndWait(QString::fromLatin1(toy.window));
    ASSERT_NE(w, nullptr);
    if (auto* flicker = qobject_cast<FlickerWindow*>(w)) {
      // A mid grey on the panel, far from the button's black and blue.
      for (int k = 0; k < 400 && (flicker->panelGrey() > 200 || flicker->panelGrey() < 120); ++k) flicker->TimerTick();
      ASSERT_LE(flicker->panelGrey(), 200);
    }
    auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
    ASSERT_NE(advice, nullptr);
    QCoreApplication::processEvents();
    const QRect at(advice->mapTo(w, QPoint(0, 0)), advice->size());
    const QImage with = w->grab(at).toImage();
    advice->hide();
    const QImage without = w->grab(at).toImage();
    advice->show();
    ASSERT_EQ(with.size(), without.size());
    const int W = with.width() - 1, H = with.height() - 1;
    const QPoint edges[] = {{0, 0}, {W, 0}, {0, H}, {W, H}, {W / 2, 0}, {0, H / 2}, {W, H / 2}, {W / 2, H}};
    for (const QPoint& e : edges)
      EXPECT_EQ(with.pixelColor(e), without.pixelColor(e)) << e.x() << "," << e.y();
    // The picture itself is there, in the middle.
    EXPECT_NE(with.pixelColor(W / 2, H / 2), without.pixelColor(W / 2, H / 2));
    if (auto* flicker = qobject_cast<FlickerWindow*>(w)) {
      const QColor grey(flicker->panelGrey(), flicker->panelGrey(), flicker->panelGrey());
      for (const QPoint& e : edges) EXPECT_EQ(with.pixelColor(e), grey) << e.x() << "," << e.y();
      // No black anywhere: the round picture's rim blends into the grey.
      int black = 0;
      for (int y = 0; y <= H; ++y)
        for (int x = 0; x <= W; ++x) black += qGray(with.pixel(x, y)) < 24;
      EXPECT_EQ(black, 0);
    }
  }
}

}  // namespace
}  // namespace klarion
