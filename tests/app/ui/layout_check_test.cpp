// Every window of the program, in every shipped language and at every zoom,
// and in a pseudo-language whose phrases are about 40 % longer than the
// English ones: no control outside its window or frame, no caption cut, no
// two captions over each other, no caption over a frame border, a slider's
// scale or a knob's ticks, and no two texts of one drawing surface over each
// other. Measured from the laid-out widgets. One process per language.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

#include "app/ui/application.h"
#include "app/ui/index_window.h"
#include "app/ui/splash.h"
#include "app/ui/switching.h"
#include "i18n/languages.h"
#include "shell/layout_report.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "render/surface.h"
#include "render/zoom.h"
#include "toys/ui/toy_table.h"
#include "toys/ui/toy_window.h"
#include "plot/settings_file.h"

namespace klarion {
namespace {

constexpr int kPseudo = -1;

// A phrase about 40 % longer: each word of three letters or more gets the
// first 40 % of its letters again; numbers, patterns and short words stay.
QByteArray longer(const QByteArray& phrase) {
  QByteArray out;
  QByteArray word;
  auto flush = [&] {
    bool letters = word.size() >= 3;
    for (char c : word) letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    out += word;
    if (letters) out += word.left(int(std::ceil(word.size() * 0.4))).toLower();
    word.clear();
  };
  for (char c : phrase) {
    if (c == ' ') {
      flush();
      out += c;
    } else {
      word += c;
    }
  }
  flush();
  return out;
}

// The shipped language file with one more language, "Pseudo", after the others.
QByteArray withPseudo(const QByteArray& shipped) {
  QList<QByteArray> lines = shipped.split('\n');
  QList<QByteArray> out;
  bool listed = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray line = lines[i];
    if (!listed && line.startsWith("<end>")) {
      out << "Pseudo\r";
      listed = true;
    }
    out << line;
    static const QByteArray key = "<New word or phrase> ";
    if (!line.startsWith(key)) continue;
    QByteArray phrase = line.mid(key.size());
    if (phrase.endsWith('\r')) phrase.chop(1);
    // Continuation lines belong to the phrase.
    while (i + 1 < lines.size() && (lines[i + 1].startsWith(' ') || lines[i + 1].startsWith('\t'))) {
      QByteArray more = lines[++i];
      out << more;
      if (more.endsWith('\r')) more.chop(1);
      phrase += ' ' + more.trimmed();
    }
    QByteArray text = phrase == "MS Shell Dlg" ? phrase : phrase == "CharacterSet" ? QByteArray("0") : longer(phrase);
    out << "<Pseudo> " + text + "\r";
  }
  return out.join('\n');
}

// How many languages a language file lists.
int listedLanguages(const QByteArray& file) {
  int n = 0;
  bool inList = false;
  for (const QByteArray& line : file.split('\n')) {
    if (line.startsWith("Default =")) inList = true;
    else if (line.startsWith("<end>")) break;
    else if (inList && !line.trimmed().isEmpty() && !line.startsWith('\'')) ++n;
  }
  return n;
}

// The language index a test parameter names.
int languageIndex(int param) { return param == kPseudo ? i18n::State().LanguageCount - 1 : param; }

std::string rectText(const QRect& r) {
  return "[" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + "]";
}

// What is wrong with one window as laid out now; empty when nothing is.
std::vector<std::string> problems(Form* window) {
  std::vector<std::string> out;
  const layout::Report r = layout::measure(window);
  const QRect client(QPoint(0, 0), r.size);
  std::map<QString, const layout::Control*> byName;
  for (const layout::Control& c : r.controls) byName[c.name] = &c;
  auto shown = [&](const layout::Control& c) { return c.visible && client.intersects(c.rect); };
  auto name = [](const layout::Control& c) { return c.name.toStdString(); };

  for (const layout::Control& c : r.controls) {
    if (!shown(c)) continue;
    // A control wholly outside is cut off by design (the short welcome window).
    if (!client.contains(c.rect) && client.intersects(c.rect))
      out.push_back(name(c) + " " + rectText(c.rect) + " is not inside the window");
    if (auto it = byName.find(c.parent); it != byName.end() && it->second->kind == QLatin1String("frame") &&
                                         !it->second->rect.contains(c.rect))
      out.push_back(name(c) + " is not inside its frame " + it->first.toStdString());
    if (c.textRect && c.clipped) out.push_back(name(c) + " caption is cut: \"" + c.widget->property("text").toString().toStdString() + "\"");
  }
  // A top-aligned label's first line, glyph by glyph: accents on capitals reach
  // above the font's ascent, and the label cuts what lies above its contents.
  for (const layout::Control& c : r.controls) {
    auto* l = qobject_cast<QLabel*>(c.widget);
    if (!shown(c) || !l || l->text().isEmpty() || !(l->alignment() & Qt::AlignTop)) continue;
    const QFontMetricsF fm(l->font());
    const QString firstWord = l->text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const double inkTop = l->contentsRect().top() + fm.ascent() + fm.tightBoundingRect(firstWord).top();
    if (inkTop < -0.5)
      out.push_back(name(c) + " cuts the top of \"" + firstWord.toStdString() + "\" by " +
                    std::to_string(-inkTop) + " px");
  }
  // Captions against captions and marks of other controls.
  for (const layout::Control& a : r.controls) {
    if (!shown(a) || !a.textRect || a.textRect->isEmpty()) continue;
    for (const layout::Control& b : r.controls) {
      if (&a == &b || !shown(b)) continue;
      // Line boxes hold the font's leading: one shared row of pixels is not text over text.
      const QRect both = b.textRect ? a.textRect->intersected(*b.textRect) : QRect();
      if (&a < &b && both.width() > 1 && both.height() > 1)
        out.push_back("captions of " + name(a) + " " + rectText(*a.textRect) + " and " + name(b) + " " +
                      rectText(*b.textRect) + " overlap");
      // A picture (a label showing a pixmap) is no place for a caption either.
      if (auto* picture = qobject_cast<QLabel*>(b.widget); picture && !picture->pixmap().isNull() &&
                                                          a.textRect->intersects(b.rect))
        out.push_back("caption of " + name(a) + " " + rectText(*a.textRect) + " runs into picture " + name(b) + " " +
                      rectText(b.rect));
      for (const QRect& m : b.marks)
        if (a.textRect->intersects(m))
          out.push_back("caption of " + name(a) + " " + rectText(*a.textRect) + " runs into " + b.kind.toStdString() +
                        " " + name(b) + " " + rectText(m));
    }
  }
  // Texts of one drawing surface against each other.
  for (const layout::SurfaceTexts& s : r.surfaces) {
    for (std::size_t i = 0; i < s.boxes.size(); ++i)
      for (std::size_t j = i + 1; j < s.boxes.size(); ++j) {
        const QRectF overlap = s.boxes[i].intersected(s.boxes[j]);
        // Glyph boxes of neighbouring lines may share a twip or two of leading.
        if (overlap.width() > 15 && overlap.height() > 15)
          out.push_back("texts \"" + s.texts[i].toStdString() + "\" and \"" + s.texts[j].toStdString() + "\" on " +
                        s.name.toStdString() + " overlap");
      }
  }
  return out;
}

class LayoutCheck : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(LayoutCheck, NothingCutOrCollidingInAnyWindowAtAnyZoom) {
  static QTemporaryDir dir;
  QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Languages.txt"));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  const auto [param, percent] = GetParam();
  QByteArray text = shipped.readAll();
  if (param == kPseudo) {
    if (percent != 100) GTEST_SKIP() << "the pseudo-language is checked at 100 %";
    text = withPseudo(text);
  } else if (param >= listedLanguages(text)) {
    GTEST_SKIP() << "not a shipped language";
  }
  QFile copy(dir.filePath(QStringLiteral("Languages.txt")));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(text);
  copy.close();

  // Each language and zoom starts the program afresh, in a process of its own.
  if (Windows::existing(QStringLiteral("frmIndex"))) GTEST_SKIP() << "the program already runs in this process";
  SetMessageHandler([](const QString& m) { ADD_FAILURE() << "message: " << m.toStdString(); });
  Surface::setRecordingEnabled(true);
  Zoom::setPersistent(false);
  // Windows are made at the zoom (changing it while they are open is another matter).
  Zoom::set(percent / 100.0);
  i18n::Reset();
  StartProgram(dir.path());
  auto* splash = Windows::get<Splash>(QStringLiteral("frmSplash"));
  while (splash->timer()->isActive()) splash->CountdownTick();
  Windows::index()->setMasterTimerEnabled(false);
  const int language = languageIndex(param);
  ASSERT_GE(language, 0);
  if (language != 0) i18n::ChooseLanguage(language);
  Windows::index()->setMasterTimerEnabled(false);
  ASSERT_EQ(i18n::State().CurrentLanguage, language);

  const QStringList names = Windows::knownNames();
  {
    const double zoom = Zoom::factor();
    for (const QString& n : names) {
      if (n == QLatin1String("frmSplash")) continue;
      Form* w = Windows::get(n);
      ASSERT_NE(w, nullptr) << n.toStdString();
      const bool was = w->isVisible();
      w->show();
      QCoreApplication::processEvents();
      if (ToyByWindow(n.toStdString())) w->TimerTick();
      for (const std::string& p : problems(w))
        ADD_FAILURE() << n.toStdString() << " at " << zoom * 100 << " %: " << p;
      if (!was && n != QLatin1String("frmIndex")) w->hide();
    }
  }

  // A toy's file dialog shows at the toy's zoom and, in a shipped language, in that language.
  if (param != kPseudo) {
    auto* toy = qobject_cast<ToyWindow*>(Windows::get(QString::fromLatin1(Toys().front().window)));
    ASSERT_NE(toy, nullptr);
    toy->show();
    QStringList texts;
    double points = 0;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      points = dialog->font().pointSizeF();
      for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) texts << b->text().remove(QLatin1Char('&'));
      for (QLabel* l : dialog->findChildren<QLabel*>()) texts << l->text().remove(QLatin1Char('&'));
      dialog->reject();
    });
    toy->findChild<QAction*>(QStringLiteral("mnuSavePicture"))->trigger();
    EXPECT_DOUBLE_EQ(points, toy->font().pointSizeF()) << "the file dialog's font";
    ASSERT_FALSE(texts.isEmpty()) << "no file dialog";
    if (language != 0)
      for (const char* english : {"Cancel", "Save", "File name:", "Look in:", "Files of type:"})
        EXPECT_FALSE(texts.contains(QLatin1String(english))) << "the file dialog says \"" << english << "\"";
    toy->hide();
  }

  // No phrase of any window, menu or message shows in English in a shipped language.
  if (param == kPseudo || language == 0 || percent != 100) return;
  for (const QString& n : names) {
    auto* toy = qobject_cast<ToyWindow*>(Windows::existing(n));
    if (!toy) continue;
    // The settings messages: a file that is not there, a folder that cannot be written.
    SetMessageHandler([](const QString&) {});
    toy->openSettingsFile(dir.filePath(QStringLiteral("missing.klarion")));
    toy->saveSettingsFile(dir.filePath(QStringLiteral("no-such-folder/a.klarion")));
    SetMessageHandler([](const QString& m) { ADD_FAILURE() << "message: " << m.toStdString(); });
  }
  for (const char* p : settings::phrase::kAll) i18n::Translate(p);
  i18n::Translate(ToyWindow::kSettingsFilterPhrase);  // the file dialogs' filter
  for (const std::string& p : i18n::PhrasesNotInFile()) ADD_FAILURE() << "not in the language file: \"" << p << "\"";
}

// Every language a file may list (those the shipped file lists are checked)
// and the pseudo-language, at every zoom level.
INSTANTIATE_TEST_SUITE_P(
    Languages, LayoutCheck, ::testing::Combine(::testing::Range(kPseudo, i18n::kMaxLanguages), ::testing::Values(100, 125, 150, 200)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
      const int language = std::get<0>(info.param);
      return (language == kPseudo ? std::string("Pseudo") : "Language" + std::to_string(language)) + "_" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace klarion
