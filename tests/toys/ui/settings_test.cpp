// Settings files of every toy: random settings saved and opened again give the
// same controls, displays, drawn texts and line segments, into the same window
// with other settings and into a fresh one; a bad file changes nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/program_fixture.h"
#include "render/surface.h"
#include "toys/ui/toy_window.h"
#include "widgets/position_control.h"
#include "widgets/seven_segment_display.h"

namespace klarion {
namespace {

// What a user sees of a toy window: every control's value and state, every
// display and caption, and every surface's drawn texts and line segments. The
// segments' colours and widths are left out: the waveform panels' fading
// trail follows the sweep, which every redraw moves on, not a setting.
struct Look {
  std::map<std::string, std::string> items;
  bool operator==(const Look&) const = default;
};

// Seventeen significant digits are enough for any double to be read back exactly, so two values
// that differ in the last bit print differently: 0.1 prints as 0.10000000000000001.
std::string num(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

// Every named widget gives one item keyed by its object name, and every surface gives a second
// item under its name plus " drawing", so two looks compare control by control.
Look lookOf(ToyWindow* w) {
  Look l;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    const std::string name = c->objectName().toStdString();
    // Widgets with no object name, and Qt's own internal children named with a "qt_" prefix, are
    // left out.
    if (name.empty() || name.starts_with("qt_")) continue;
    std::string d = c->isEnabled() ? "enabled " : "disabled ";
    // isVisibleTo(w) asks whether the widget would show with the window shown, so the look is the
    // same whether or not the window itself is on screen.
    d += c->isVisibleTo(w) ? "shown " : "hidden ";
    // A widget of none of these four kinds still gets an item, holding only its enabled and shown
    // state.
    if (auto* p = qobject_cast<PositionControl*>(c))
      d += num(p->position()) + " in " + num(p->positionMin()) + ".." + num(p->positionMax());
    else if (auto* s = qobject_cast<SevenSegmentDisplay*>(c))
      d += num(s->value()) + " " + s->displayText().toStdString();
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
      d += b->text().toStdString() + (b->isChecked() ? " checked" : "");
    else if (auto* t = qobject_cast<QLabel*>(c))
      d += t->text().toStdString();
    l.items[name] = d;
    // When record() gives nothing, the drawing item is an empty string, which still has to match.
    if (auto* s = qobject_cast<Surface*>(c)) {
      std::string ops;
      if (const RecordingBackend* r = s->record())
        for (const DrawOp& op : r->ops()) {
          // Only text and line operations are kept; every other kind of drawing operation is
          // skipped.
          if (op.kind == DrawOp::Kind::Text) ops += "T " + op.text + "\n";
          if (op.kind == DrawOp::Kind::Line)
            ops += "L " + num(op.x1) + " " + num(op.y1) + " " + num(op.x2) + " " + num(op.y2) + "\n";
        }
      l.items[name + " drawing"] = ops;
    }
  }
  return l;
}

// The first item that differs.
std::string difference(const Look& a, const Look& b) {
  // Walks a's items in name order and reports the first one that b lacks or holds differently;
  // items found only in b are reported only when all of a's items match.
  for (const auto& [name, value] : a.items) {
    const auto it = b.items.find(name);
    if (it == b.items.end()) return name + " missing";
    if (it->second != value) {
      // i ends as the length of the common prefix of the two values.
      std::size_t i = 0;
      while (i < value.size() && i < it->second.size() && value[i] == it->second[i]) ++i;
      // The excerpt starts up to 80 characters before the first differing character and runs for
      // 200: a difference at character 500 shows characters 420 to 619 of each value.
      const std::size_t from = i > 80 ? i - 80 : 0;
      return name + ":\n  saved:  " + value.substr(from, 200) + "\n  opened: " + it->second.substr(from, 200);
    }
  }
  // gtest streams this message only when the looks differ, so reaching here means b holds items
  // that a lacks.
  return "the other has more items";
}

// A user's random session: options chosen, boxes ticked, knobs and sliders
// moved wherever they are enabled, then the toy's own settings (dragged
// points, paused state) anywhere within their limits.
void randomise(ToyWindow* w, QRandomGenerator& rng) {
  std::vector<QWidget*> controls;
  for (QWidget* c : w->findChildren<QWidget*>())
    if (!c->objectName().isEmpty() &&
        (qobject_cast<PositionControl*>(c) || qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)))
      controls.push_back(c);
  // A fatal assertion in a void helper returns from randomise only; the calling test goes on.
  ASSERT_FALSE(controls.empty());
  // There are 24 picks with repeats, and a pick of a disabled or hidden control is skipped rather
  // than drawn again, so a session can change fewer than 24 controls. Clicks may enable other
  // controls for later picks.
  for (int step = 0; step < 24; ++step) {
    QWidget* c = controls[rng.bounded(int(controls.size()))];
    if (!c->isEnabled() || !c->isVisibleTo(w)) continue;
    if (auto* p = qobject_cast<PositionControl*>(c))
      p->setPosition(p->positionMin() + rng.generateDouble() * (p->positionMax() - p->positionMin()));
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
      b->click();
  }
  std::vector<settings::Value> own;
  const std::vector<settings::Entry> entries = w->settingEntries();
  for (const settings::Entry& e : entries) {
    // Names without a dot belong to controls, already set through the widgets above; only the
    // toy's own entries get values here.
    if (e.spec.name.find('.') == std::string::npos) continue;  // a control's
    // generateDouble is below 1, so v lies in [min, max), and flooring a Whole value cannot push
    // it past max: between 1 and 10, 7.8 becomes 7.
    double v = e.spec.min + rng.generateDouble() * (e.spec.max - e.spec.min);
    // Switch entries get 0 or 1 whatever their limits.
    if (e.spec.kind == settings::Kind::Switch) v = rng.bounded(2);
    if (e.spec.kind == settings::Kind::Whole) v = std::floor(v);
    // Single entries are rounded to float precision, so the value written is the value the toy can
    // hold.
    if (e.spec.kind == settings::Kind::Single) v = static_cast<float>(v);
    own.push_back({e.spec.name, v, 0});
  }
  // Three sessions in four apply these values; the rest keep whatever the controls produced.
  if (rng.bounded(4) != 0) w->applySettings(own);  // now and then left as the controls made them
}

class ToySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    ASSERT_TRUE(dir_.isValid());
  }
  void TearDown() override { uitest::ReleaseAndHideAll(); }

  // Writing the same name again replaces the earlier file. QFile closes when f goes out of scope,
  // before the path is returned, so the whole text is on disk when the caller opens it.
  QString write(const QString& name, const QByteArray& text) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
  }

  // The cast gives null when the window shown is not a ToyWindow, which every caller asserts
  // against.
  ToyWindow* show(const char* name) {
    return qobject_cast<ToyWindow*>(uitest::ShowAndWait(QString::fromLatin1(name)));
  }

  QTemporaryDir dir_;
};

TEST_F(ToySettingsTest, RandomSettingsOfEveryToyComeBackTheSameIntoAnyWindow) {
  // A fixed seed makes every session repeatable. The generator runs on across toys and rounds, so
  // each session depends on all the sessions before it.
  QRandomGenerator rng(2026);
  for (const ToyRow& row : Toys()) {
    SCOPED_TRACE(row.window);
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      ToyWindow* w = show(row.window);
      ASSERT_TRUE(w);
      randomise(w, rng);
      // The text and the look are both taken from the same state, before any reopening, so they
      // describe the same thing.
      const std::string text = w->settingsText();
      const Look saved = lookOf(w);
      const QString path = write(QStringLiteral("%1-%2.klarion").arg(QLatin1String(row.window)).arg(round),
                                 QByteArray::fromStdString(text));

      // Into the same window after other settings.
      randomise(w, rng);
      ASSERT_TRUE(w->openSettingsFile(path)) << uitest::Messages().join(QStringLiteral("\n")).toStdString();
      EXPECT_EQ(lookOf(w), saved) << difference(saved, lookOf(w));
      // The settings text must come back byte for byte, not just the visible state.
      EXPECT_EQ(w->settingsText(), text);

      // Into a fresh window, as after the close box.
      uitest::Discard(QString::fromLatin1(row.window));
      // After Discard, show gives a newly built window, so nothing from the earlier state can
      // carry over.
      w = show(row.window);
      ASSERT_TRUE(w);
      ASSERT_TRUE(w->openSettingsFile(path));
      EXPECT_EQ(lookOf(w), saved) << difference(saved, lookOf(w));
      EXPECT_EQ(w->settingsText(), text);
      // No message may be left in uitest::Messages() after the two opens.
      EXPECT_TRUE(uitest::Messages().isEmpty());
    }
    uitest::HideAll();
  }
}

// Sessions whose controls enable one another and limit one another: the
// dip's box unticked after its options were chosen, a figure of the standard
// then its phase-to-phase vectors, a load above the single-phase range.
TEST_F(ToySettingsTest, DependentVoltageSagControlsComeBackFromAnyStart) {
  ToyWindow* w = show("frmVoltageSagEffects");
  ASSERT_TRUE(w);
  auto click = [w](const char* name) { w->findChild<QAbstractButton*>(QString::fromLatin1(name))->click(); };
  auto set = [w](const char* name, double v) { w->findChild<PositionControl*>(QString::fromLatin1(name))->setPosition(v); };
  const std::vector<std::function<void()>> sessions = {
      [&] {
        // The comma operator runs the calls left to right, just as separate statements would.
        click("optThreePhase"), set("sldrLoad", 4000), click("optThreePhaseSag"), set("sldrDepth", 0.4);
        click("chkVoltageSag");
      },
      [&] {
        click("optThreePhase"), click("optPhaseToPhaseSag"), click("optIEC(3)"), click("chkPhasetoPhaseVectors");
        set("sldrDuration", 4.5);
      },
      [&] { click("optThreePhase"), click("optIEC(1)"), click("chkVoltageSag"), set("sldrLoad", 2600); },
  };
  const std::vector<std::function<void()>> starts = {
      [&] { click("cmdDefault"); },
      [&] { click("optThreePhase"), click("optThreePhaseSag"), click("optIEC(2)"), click("chkVoltageSag"); },
  };
  int n = 0;
  for (const auto& session : sessions) {
    SCOPED_TRACE(n++);
    // Every session starts from the defaults rather than from the end of the session before it.
    click("cmdDefault");
    session();
    const std::string text = w->settingsText();
    const Look saved = lookOf(w);
    const QString path = write(QStringLiteral("sag.klarion"), QByteArray::fromStdString(text));
    for (const auto& start : starts) {
      click("cmdDefault");
      // Each start begins from the defaults in single phase, so the file must change the phase and
      // the limits that depend on it before its other values apply.
      click("optSinglePhase");
      start();
      ASSERT_TRUE(w->openSettingsFile(path));
      EXPECT_EQ(w->settingsText(), text);
      EXPECT_EQ(lookOf(w), saved) << difference(saved, lookOf(w));
    }
  }
}

TEST_F(ToySettingsTest, ABadFileGivesOneMessageNamingTheFileAndLineAndChangesNothing) {
  ToyWindow* w = show("frmVoltageSagEffects");
  ASSERT_TRUE(w);
  QRandomGenerator rng(7);
  randomise(w, rng);
  const std::string good = w->settingsText();
  // A good file's lines up to the end line, for files that go wrong late.
  const QByteArray body = QByteArray::fromStdString(good.substr(0, good.rfind("end\n")));
  const QByteArray head = "klarion-settings = 1\nwindow = frmVoltageSagEffects\n";
  const int lastGood = int(body.count('\n'));
  // Dropping the good text's sldrDepth line leaves one line fewer, so the sldrDepth line appended
  // after it is line lastGood.
  QByteArray withoutDepth;
  for (const QByteArray& line : body.split('\n'))
    if (!line.isEmpty() && !line.startsWith("sldrDepth =")) withoutDepth += line + '\n';

  // Another state to keep while each bad file is refused.
  randomise(w, rng);
  // Every refused file is checked against this second state, not against the good text, so a file
  // that partly applied would show up.
  const Look before = lookOf(w);
  const std::string settingsBefore = w->settingsText();

  struct Case {
    const char* what;
    QByteArray text;
    QString line;  // what the message must hold besides the file's name
  };
  const Case cases[] = {
      {"empty", "", QStringLiteral("empty")},
      {"another toy's", "klarion-settings = 1\nwindow = frmFlicker\nPercentageSlider = 10\nend\n",
       QStringLiteral("line 2: The file holds the settings of another toy: frmFlicker")},
      {"newer format", "klarion-settings = 3\nwindow = frmVoltageSagEffects\nend\n",
       QStringLiteral("line 1: The file was written by a newer version of the program, format: 3")},
      {"unknown name last", body + "sldrFromTheFuture = 1\nend\n",
       QStringLiteral("line %1: Unknown name: sldrFromTheFuture").arg(lastGood + 1)},
      {"outside the limits last", withoutDepth + "sldrDepth = 1.2\nend\n",
       QStringLiteral("line %1: Outside the limits: sldrDepth = 1.2").arg(lastGood)},
      {"not a number", head + "sldrDepth = 0,5\nend\n", QStringLiteral("line 3: Not a number: sldrDepth = 0,5")},
      {"a single-phase load above its range", head + "optSinglePhase = 1\noptThreePhase = 0\nsldrLoad = 3000\nend\n",
       QStringLiteral("line 5: Outside the limits: sldrLoad = 3000 (10 .. 1000)")},
      {"truncated", body.left(body.size() - 3), QStringLiteral("The end line is missing")},
      {"binary", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10), QStringLiteral("The file is not text")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is cleared before each case so that exactly one message has to come from each
    // refusal.
    uitest::Messages().clear();
    const QString path = write(QStringLiteral("bad.klarion"), c.text);
    EXPECT_FALSE(w->openSettingsFile(path));
    ASSERT_EQ(uitest::Messages().size(), 1);
    const QString message = uitest::Messages().front();
    // The message must name the path in the platform's native separators.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    EXPECT_TRUE(message.contains(c.line)) << message.toStdString();
    // Both the settings text and the visible state must be as they were before the refused open.
    EXPECT_EQ(w->settingsText(), settingsBefore);
    EXPECT_EQ(lookOf(w), before) << difference(before, lookOf(w));
  }

  // Missing, a folder, 100 MB.
  uitest::Messages().clear();
  EXPECT_FALSE(w->openSettingsFile(dir_.filePath(QStringLiteral("missing.klarion"))));
  EXPECT_FALSE(w->openSettingsFile(dir_.path()));
  // write creates an empty file, and resize then extends it to 100 MiB.
  const QString big = write(QStringLiteral("big.klarion"), {});
  QFile(big).resize(100LL * 1024 * 1024);
  EXPECT_FALSE(w->openSettingsFile(big));
  // Each of the three refusals adds one message; the third comes from the oversized file.
  ASSERT_EQ(uitest::Messages().size(), 3);
  EXPECT_TRUE(uitest::Messages()[2].contains(QStringLiteral("too large"))) << uitest::Messages()[2].toStdString();
  EXPECT_EQ(lookOf(w), before);

  // The command line's values, checked with the file's before any applies.
  uitest::Messages().clear();
  const QString goodPath = write(QStringLiteral("good.klarion"), QByteArray::fromStdString(good));
  // The file itself is valid, but the --set value of 7 for sldrDepth is refused along with it, and
  // no value from either source may apply.
  EXPECT_FALSE(ToyWindow::openSettings(goodPath, QStringLiteral("frmVoltageSagEffects"), {{"sldrDepth", 7, 0}}, false));
  ASSERT_EQ(uitest::Messages().size(), 1);
  EXPECT_TRUE(uitest::Messages().front().contains(QStringLiteral("--set"))) << uitest::Messages().front().toStdString();
  EXPECT_EQ(lookOf(w), before);
}

TEST_F(ToySettingsTest, OpeningAFileAloneShowsTheToyItNamesWithValuesSetOverIt) {
  ToyWindow* w = show("frmHarmonicSequence");
  ASSERT_TRUE(w);
  const QString path = write(QStringLiteral("sequence.klarion"),
                             "klarion-settings = 1\nwindow = frmHarmonicSequence\nknobHarmonic(2) = 5\nend\n");
  // Every window is hidden first, so the visibility check shows that opening the file brought the
  // toy up.
  uitest::HideAll();
  ASSERT_TRUE(ToyWindow::openSettings(path, {}, {}, true));
  EXPECT_TRUE(w->isVisible());
  // The lambda runs at once, collecting every entry's current value for ByName; at() fails if the
  // name is missing.
  const auto values = settings::ByName([&] {
    std::vector<settings::Value> v;
    for (const settings::Entry& e : w->settingEntries()) v.push_back({e.spec.name, e.value, 0});
    return v;
  }());
  EXPECT_EQ(values.at("knobHarmonic(2)"), 5);

  // The command line's --set over the file's value.
  ASSERT_TRUE(ToyWindow::openSettings(path, QStringLiteral("frmHarmonicSequence"), {{"knobHarmonic(2)", 4, 0}}, false));
  for (const settings::Entry& e : w->settingEntries())
    if (e.spec.name == "knobHarmonic(2)") EXPECT_EQ(e.value, 4);
  EXPECT_TRUE(uitest::Messages().isEmpty());
}

TEST_F(ToySettingsTest, EveryShippedScenarioOpensItsToy) {
  // QT_TESTCASE_SOURCEDIR is a string literal, so the relative path is joined onto it at compile
  // time.
  const QDir scenarios(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../resources/scenarios"));
  const QStringList files = scenarios.entryList({QStringLiteral("*.klarion")}, QDir::Files);
  EXPECT_GE(files.size(), 4);
  QSet<QString> toys;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    // Hiding every window first leaves the toy this file opened as the only visible one.
    uitest::HideAll();
    uitest::Messages().clear();
    EXPECT_TRUE(ToyWindow::openSettings(scenarios.filePath(name), {}, {}, true))
        << uitest::Messages().join(QStringLiteral("\n")).toStdString();
    ToyWindow* front = nullptr;
    for (const ToyRow& row : Toys())
      if (auto* w = qobject_cast<ToyWindow*>(Windows::existing(QString::fromLatin1(row.window))); w && w->isVisible())
        front = w;
    ASSERT_TRUE(front);
    toys.insert(front->objectName());
  }
  // As many distinct toys as files means no two scenarios open the same toy.
  EXPECT_EQ(toys.size(), files.size()) << "one scenario a toy";
}

}  // namespace
}  // namespace klarion
