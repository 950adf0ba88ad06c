// The application shell: master-timer rotation and its no-nesting guard, the
// window lifecycle, the start-up sequence, the index window's buttons, the
// copy banner and unknown advice topics.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "advice/ui/advice.h"
#include "shell/copied_to_clipboard.h"
#include "app/ui/picture_button.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/slider.h"
#include "render/zoom.h"
#include "toys/fundamental_power_flow/model.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"

namespace klarion {
namespace {

using uitest::Discard;
using uitest::FlushDeletes;
using uitest::Messages;
using uitest::ToyNames;

// ---- Master timer -----------------------------------------------------------

// A toy window that records every TimerTick call: which tick of the test, the
// window's name and the index window's TickCounter at the time.
struct TickRecord {
  // Recorder's tick number at the time of the call, so a record can be matched against the
  // "tick:name" strings of expectedCalls.
  int tick;
  QString name;
  int counter;
};

// One instance, reached through rec(), is shared by every RecorderForm; the fixture resets it by
// assigning a fresh Recorder, which also clears onTick.
struct Recorder {
  std::vector<TickRecord> calls;
  int tick = 0;        // the test's own tick number
  // Raised on entry to TimerTick and lowered on exit, so a maxDepth above 1 means one toy's step
  // ran inside another's.
  int depth = 0;       // TimerTick calls currently running
  int maxDepth = 0;
  // Counts Load calls, so a window that is re-created shows up as one more load.
  int loads = 0;
  // Extra work of a toy's TimerTick, by window name.
  std::function<void(const QString&)> onTick;
};

// A function-local static, so windows built by the registered factories, which hold no pointer to
// the test, all reach the same recorder.
Recorder& rec() {
  static Recorder r;
  return r;
}

class RecorderForm : public Form {
 public:
  explicit RecorderForm(const QString& name) : Form(name) { resize(200, 100); }
  void Load() override { ++rec().loads; }
  void TimerTick() override {
    Recorder& r = rec();
    // Depth is raised before onTick runs, so a nested MasterTick that served a toy from inside
    // onTick would push maxDepth to 2.
    ++r.depth;
    r.maxDepth = std::max(r.maxDepth, r.depth);
    // Recorded before onTick runs, so the order of records is the order in which the toys were
    // served, even when onTick re-enters.
    r.calls.push_back({r.tick, objectName(), Windows::index()->TickCounter});
    if (r.onTick) r.onTick(objectName());
    --r.depth;
  }
};

// Every toy window replaced by a recorder for the test; the real windows come back afterwards.
class MasterTickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    for (const QString& name : ToyNames()) {
      // Each existing window is discarded before its factory is replaced, so the next show or get
      // builds a RecorderForm and not the real window.
      Discard(name);
      Windows::registerFactory(name, [name] { return new RecorderForm(name); });
    }
    // Cleared after the factories are swapped, because the static outlives each test.
    rec() = Recorder{};
    index = Windows::index();
    // From 0, the first MasterTick moves the counter to 1 and serves group 1, so test tick t
    // serves group t % 3.
    index->TickCounter = 0;  // as when the counter is created
  }
  void TearDown() override {
    // Stops the real timer first, so no tick arrives while the recorder windows are discarded and
    // the real factories put back.
    index->setMasterTimerEnabled(false);
    rec().onTick = nullptr;
    for (const QString& name : ToyNames()) Discard(name);
    // Registers the real factories again for later tests.
    Windows::registerAll();
    uitest::HideAll();
  }

  void showToys(const QStringList& names) {
    for (const QString& name : names) Windows::show(name);
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Raised before MasterTick, so every record made during this tick carries its number.
      ++rec().tick;
      index->MasterTick();
    }
  }
  // Calls as "tick:name".
  static std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const TickRecord& c : rec().calls)
      out.push_back(std::to_string(c.tick) + ":" + c.name.toStdString());
    return out;
  }

  IndexWindow* index = nullptr;
};

TEST_F(MasterTickTest, TimerRunsAtTheRealPeriodOf15Ms) {
  // Looked up by object name, so the check needs the index window's timer to be named MasterTimer.
  auto* timer = index->findChild<QTimer*>(QStringLiteral("MasterTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 15);
}

// The calls over ticks 1..ticks that the toy table asks for when the given
// toys are visible: on tick t, the every-tick toys, then group t % 3 in slot
// order.
std::vector<std::string> expectedCalls(const QStringList& visible, int ticks) {
  std::vector<std::string> out;
  for (int t = 1; t <= ticks; ++t)
    for (int g : {kEveryTick, t % 3}) {
      std::vector<const ToyRow*> rows;
      for (const ToyRow& r : Toys())
        if (r.group == g && visible.contains(QLatin1String(r.window))) rows.push_back(&r);
      // Sorted by slot because the order of Toys() need not be the order in which the timer serves
      // them.
      std::sort(rows.begin(), rows.end(), [](const ToyRow* a, const ToyRow* b) { return a->slot < b->slot; });
      for (const ToyRow* r : rows) out.push_back(std::to_string(t) + ":" + r->window);
    }
  return out;
}

// The first row of a master-timer group.
const ToyRow& firstOfGroup(int g) {
  for (const ToyRow& r : Toys())
    if (r.group == g) return r;
  // Reports the failure and still returns a valid reference, so callers go on without undefined
  // behaviour.
  ADD_FAILURE() << "no toy in group " << g;
  return Toys().front();
}

TEST(ToyTableTest, MasterTimerGroupsAreWholeAndSlotsUnique) {
  // Keyed by (group, slot); an insert that returns false means two rows share a place.
  std::set<std::pair<int, int>> places;
  int groups[3] = {};
  for (const ToyRow& r : Toys()) {
    SCOPED_TRACE(r.window);
    ASSERT_TRUE(r.group == kEveryTick || (r.group >= 0 && r.group <= 2));
    EXPECT_TRUE(places.insert({r.group, r.slot}).second) << "slot taken twice";
    // Every-tick rows are left out of the counts; indexing groups is safe because the ASSERT above
    // stops any out-of-range group.
    if (r.group != kEveryTick) ++groups[r.group];
  }
  // Every group has a toy, so a tick is never empty while all are shown.
  for (int g = 0; g < 3; ++g) EXPECT_GT(groups[g], 0) << "group " << g;
}

TEST_F(MasterTickTest, EveryTickToysOnEachTickAndOneGroupPerTickInRotation) {
  showToys(ToyNames());
  tick(6);
  const std::vector<std::string> expected = expectedCalls(ToyNames(), 6);
  EXPECT_EQ(calls(), expected);
  // Each toy served twice in six ticks, an every-tick toy six times.
  for (const ToyRow& r : Toys())
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                            [&](const std::string& c) { return c.ends_with(std::string(":") + r.window); }),
              r.group == kEveryTick ? 6 : 2)
        << r.window;
  // Six ticks from 0 take the counter through 1, 2, 0, 1, 2, 0 and back to 0.
  EXPECT_EQ(index->TickCounter, 0);
}

TEST_F(MasterTickTest, OnlyVisibleToysAreServed) {
  struct Case {
    const char* what;
    QStringList visible;
    std::vector<std::string> expected;  // over ticks 1..9
  };
  // With no toy shown no calls are expected, but the counter must still advance 1, 2, 0, as the
  // check after the ticks requires.
  std::vector<Case> cases = {{"no toy open", {}, {}}};
  // Each toy alone: on every tick, or on every third tick from its group's.
  for (const ToyRow& r : Toys()) {
    Case c{r.window, {QString::fromLatin1(r.window)}, {}};
    for (int t = 1; t <= 9; ++t)
      if (r.group == kEveryTick || t % 3 == r.group) c.expected.push_back(std::to_string(t) + ":" + r.window);
    cases.push_back(c);
  }
  {
    // Group 1 is served on ticks 1, 4 and 7 and group 2 on 2, 5 and 8, so the two toys alternate.
    const ToyRow &a = firstOfGroup(1), &b = firstOfGroup(2);
    cases.push_back({"one toy of each later group",
                     {QString::fromLatin1(a.window), QString::fromLatin1(b.window)},
                     {std::string("1:") + a.window, std::string("2:") + b.window, std::string("4:") + a.window,
                      std::string("5:") + b.window, std::string("7:") + a.window, std::string("8:") + b.window}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with every toy hidden, a fresh recorder and the counter at 0, so its calls
    // begin from tick 1.
    for (const QString& name : ToyNames()) Windows::get(name)->hide();
    rec() = Recorder{};
    index->TickCounter = 0;
    showToys(c.visible);
    std::vector<int> counters;
    for (int t = 0; t < 9; ++t) {
      tick();
      counters.push_back(index->TickCounter);
    }
    EXPECT_EQ(calls(), c.expected);
    // The counter advances on every tick, whether or not any toy was served.
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0}));
  }
}

TEST_F(MasterTickTest, TickArrivingDuringATickIsDropped) {
  showToys(ToyNames());
  // Expected to reach 4: group 0 is served on ticks 3 and 6, and group 1 on ticks 1 and 4, one
  // re-entry each.
  int reentries = 0;
  const QString inGroup0 = QString::fromLatin1(firstOfGroup(0).window);
  const QString inGroup1 = QString::fromLatin1(firstOfGroup(1).window);
  rec().onTick = [&](const QString& name) {
    if (name == inGroup0) {
      // Straight from inside a toy's step ...
      ++reentries;
      // Called while this toy's step is still running; if it were served, maxDepth would reach 2
      // and extra records would break the expected order.
      index->MasterTick();
    } else if (name == inGroup1) {
      // ... and as an expiry that the tick's next yield delivers.
      QTimer::singleShot(0, index, [&] {
        ++reentries;
        index->MasterTick();
      });
    }
  };
  tick(6);
  EXPECT_EQ(reentries, 4);
  EXPECT_EQ(rec().maxDepth, 1);
  EXPECT_EQ(index->TickCounter, 0);
  // Every tick served exactly its own group: the nested ticks changed nothing.
  ASSERT_EQ(calls(), expectedCalls(ToyNames(), 6));
  for (const TickRecord& c : rec().calls) {
    EXPECT_GE(c.counter, 0);
    EXPECT_LE(c.counter, 2);
    // Each toy saw the counter of its own tick, so no nested tick moved the counter mid-tick.
    EXPECT_EQ(c.counter, c.tick % 3) << c.name.toStdString();
  }
}

TEST_F(MasterTickTest, RunningTimerNeverNestsWhenAToyYieldsPastTheNextExpiry) {
  showToys(ToyNames());
  rec().onTick = [](const QString&) {
    // The 20 ms sleep outlasts the 15 ms period, so an expiry is already pending when Yield runs.
    QThread::msleep(20);  // longer than the timer's period ...
    Yield();              // ... and then a yield that delivers the expiry
  };
  index->setMasterTimerEnabled(true);
  (void)QTest::qWaitFor([] { return rec().calls.size() >= 30; }, 5000);
  index->setMasterTimerEnabled(false);
  ASSERT_GE(rec().calls.size(), 30u);
  EXPECT_EQ(rec().maxDepth, 1);
  for (const TickRecord& c : rec().calls) {
    EXPECT_GE(c.counter, 0);
    EXPECT_LE(c.counter, 2);
  }
  EXPECT_GE(index->TickCounter, 0);
  // However ticks and yields interleave, the counter stays within the three groups.
  EXPECT_LE(index->TickCounter, 2);
}

TEST_F(MasterTickTest, TimerSleepsWhileNoToyIsVisibleAndWakesWhenOneIsShown) {
  const QString toy = QString::fromLatin1(firstOfGroup(1).window);
  index->setMasterTimerEnabled(true);
  EXPECT_TRUE(index->masterTimerEnabled());
  // Enabled but not running: with no toy visible there is nothing to animate.
  EXPECT_FALSE(index->masterTimerRunning());  // nothing to animate
  Windows::show(QStringLiteral("frmAbout"));  // a window the timer does not serve
  EXPECT_FALSE(index->masterTimerRunning());
  Windows::get(QStringLiteral("frmAbout"))->hide();

  Windows::show(toy);
  EXPECT_TRUE(index->masterTimerRunning());
  ASSERT_TRUE(QTest::qWaitFor([] { return !rec().calls.empty(); }, 2000));

  Windows::get(toy)->hide();
  tick();  // finds nothing to serve and sends the timer to sleep
  EXPECT_FALSE(index->masterTimerRunning());
  const int counter = index->TickCounter;
  const std::size_t served = rec().calls.size();
  QTest::qWait(100);
  EXPECT_EQ(index->TickCounter, counter);  // no ticks while asleep
  EXPECT_EQ(rec().calls.size(), served);

  Windows::show(toy);  // shown again: awake, and the rotation goes on from where it stopped
  EXPECT_TRUE(index->masterTimerRunning());
  // Disabled here so the manual ticks below are the only ones.
  index->setMasterTimerEnabled(false);
  tick(3);
  EXPECT_EQ(index->TickCounter, counter);
  // Three ticks take the counter back to where it stopped, and this group-1 toy was served with
  // counter 1.
  EXPECT_EQ(rec().calls.back().counter, 1);

  // Disabled, it stays off whatever is shown.
  Windows::get(toy)->hide();
  Windows::show(toy);
  EXPECT_FALSE(index->masterTimerRunning());
  EXPECT_FALSE(index->masterTimerEnabled());
}

// ---- Window lifecycle -------------------------------------------------------

TEST_F(MasterTickTest, ClosedToyIsNoLongerServedAndComesBackHidden) {
  const QString name = QString::fromLatin1(firstOfGroup(0).window);
  // Within three ticks a group-0 toy is served only on tick 3.
  showToys({name});
  tick(3);
  ASSERT_EQ(calls(), (std::vector<std::string>{"3:" + name.toStdString()}));
  // A QPointer becomes null when the form is deleted, which the check after the flush relies on.
  QPointer<Form> before = Windows::existing(name);
  const int loads = rec().loads;

  before->close();  // the close box
  // Closing hands the form to deferred deletion; flushing runs it now.
  FlushDeletes();
  EXPECT_TRUE(before.isNull());
  EXPECT_EQ(Windows::existing(name), nullptr);

  // Ticks 4 to 9: group 0's queries on ticks 6 and 9 find the window gone and re-create it hidden,
  // so it is not served again.
  tick(6);
  EXPECT_EQ(calls().size(), 1u);
  // The visibility query re-created it, hidden, with its load step run again.
  Form* again = Windows::existing(name);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(rec().loads, loads + 1);

  Windows::show(name);
  tick(3);
  // Ticks 10 to 12 follow; 12 % 3 is 0, so the shown toy is served on tick 12.
  EXPECT_EQ(calls().back(), "12:" + name.toStdString());
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::StartOnce(); }
  void TearDown() override { uitest::HideAll(); }
};

TEST_F(LifecycleTest, ClosedFundamentalToyReturnsWithLoadValuesAndKeepsItsSweep) {
  const QString name = QStringLiteral("frmFundamentalPowerFlow");
  auto* w = Windows::get<FundamentalPowerFlowWindow>(name);
  ASSERT_NE(w, nullptr);
  Windows::show(name);
  // Values set away from those checked after re-creation, so the checks show the new window starts
  // from its load values and not from the closed one's.
  w->findChild<Knob*>(QStringLiteral("knobVolts"))->setPosition(0.4);
  w->findChild<Knob*>(QStringLiteral("knobCurrent"))->setPosition(1.1);
  w->findChild<Slider*>(QStringLiteral("sldrPhase(1)"))->setPosition(-1.0);
  fpf::FundamentalPowerFlow& toy = w->toy();
  toy.wave.CursorIndex = 30;
  toy.wave.SweepIndex = 200;

  w->close();
  FlushDeletes();
  ASSERT_EQ(Windows::existing(name), nullptr);

  // At 2, the next MasterTick moves the counter to 0 and queries group 0, which holds this toy.
  Windows::index()->TickCounter = 2;
  Windows::index()->MasterTick();  // group 0's visibility query re-creates it
  auto* again = qobject_cast<FundamentalPowerFlowWindow*>(Windows::existing(name));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isVisible());
  EXPECT_DOUBLE_EQ(again->findChild<Knob*>(QStringLiteral("knobVolts"))->position(), 1.0);
  EXPECT_DOUBLE_EQ(again->findChild<Knob*>(QStringLiteral("knobCurrent"))->position(), 0.8);
  EXPECT_DOUBLE_EQ(again->findChild<Slider*>(QStringLiteral("sldrPhase(1)"))->position(), 0.3);
  EXPECT_EQ(again->toy().wave.CursorIndex, 160);
  EXPECT_TRUE(again->toy().GrabMeHint);
  // The sweep is not reset: the load step's redraws carry it on from 200.
  const int sweep = again->toy().wave.SweepIndex;
  EXPECT_GT(sweep, 200);
  EXPECT_LT(sweep, 230);
  // The sweep moved on from 200 in steps of 3 and by fewer than 30.
  EXPECT_EQ((sweep - 200) % 3, 0);
  EXPECT_EQ(again->findChild<QLabel*>(QStringLiteral("lblRelativeAngle"))->text(),
            QStringLiteral("Amps phase angle = 17 degrees."));
}

TEST_F(LifecycleTest, WindowHiddenByTheProgramKeepsItsState) {
  const QString name = QStringLiteral("frmFundamentalPowerFlow");
  // Discarded first so the test starts from a freshly built window.
  Discard(name);
  auto* w = Windows::get<FundamentalPowerFlowWindow>(name);
  Windows::show(name);
  w->findChild<Knob*>(QStringLiteral("knobVolts"))->setPosition(0.4);
  w->hide();
  // A tick while the program has hidden the window must leave the same window in place, unlike a
  // close.
  Windows::index()->MasterTick();
  Windows::show(name);
  EXPECT_EQ(Windows::existing(name), w);
  EXPECT_DOUBLE_EQ(w->findChild<Knob*>(QStringLiteral("knobVolts"))->position(), 0.4);
}

// ---- Start-up ---------------------------------------------------------------

// Runs the start-up window's load step again with a language file of the
// test's choosing (or none) and counts the 100 ms countdown ticks.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    // Hides the windows a start-up run may have shown, so later tests start with them hidden.
    for (const char* name : {"frmDistribNorvex", "frmDistribTavro", "frmThanks"})
      if (Form* w = Windows::existing(QString::fromLatin1(name))) w->hide();
    i18n::Reset();
    // Passes an empty distributor so the start-up state does not carry into later tests.
    Windows::index()->showDistributor("");
    Windows::index()->hide();
    uitest::HideAll();
  }

  void writeLanguageFile(const std::string& distributor, bool splash, bool tall) {
    // Binary mode keeps the written CR LF line ends as they are.
    std::ofstream out(dir.filePath(QStringLiteral("Languages.txt")).toStdString(), std::ios::binary);
    for (const std::string& line :
         {std::string("Default = English"), std::string("English"), std::string("<end>"),
          "Distributed by = " + distributor, std::string("InitialSplash = ") + (splash ? "Yes" : "No"),
          std::string("InitialBegForSupport = ") + (tall ? "Yes" : "No"), std::string("<end>")})
      out << line << "\r\n";
  }

  // The start-up window's load step, as at the start of the program.
  Splash* startUp() {
    Windows::index()->hide();
    if (Form* thanks = Windows::existing(QStringLiteral("frmThanks"))) thanks->hide();
    // Discarded so that get builds a new splash, whose load step reads the language file from the
    // directory set just above.
    Discard(QStringLiteral("frmSplash"));
    i18n::SetProgramDirectory(dir.path().toStdString());
    return Windows::get<Splash>(QStringLiteral("frmSplash"));
  }

  static bool visible(const char* name) {
    Form* w = Windows::existing(QString::fromLatin1(name));
    return w && w->isVisible();
  }

  QTemporaryDir dir;
};

TEST_F(StartUpTest, CountdownAndWindowsFollowTheLanguageFile) {
  struct Case {
    const char* what;
    std::optional<std::string> distributor;  // no value: no language file
    bool splash, tall;
    int ticks;                    // countdown ticks until the index window shows
    const char* distributorWindow;  // shown during the countdown, or nullptr
    bool norvexPicture, tavroPicture;
    int welcomeHeightTwips;
  };
  const Case cases[] = {
      {"no language file", std::nullopt, false, false, 1, nullptr, false, false, 4080},
      {"splash with an unknown distributor", "Acme", true, false, 2, nullptr, false, false, 4080},
      {"Tavro splash", "Tavro", true, false, 26, "frmDistribTavro", false, true, 4080},
      {"Norvex splash", "Norvex", true, true, 26, "frmDistribNorvex", true, false, 6720},
      {"Norvex without splash, tall welcome", "Norvex", false, true, 1, nullptr, true, false, 6720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed first so a file written for an earlier case is not read by a case that expects none.
    QFile::remove(dir.filePath(QStringLiteral("Languages.txt")));
    if (c.distributor) writeLanguageFile(*c.distributor, c.splash, c.tall);
    Messages().clear();

    Splash* splash = startUp();
    ASSERT_NE(splash, nullptr);
    IndexWindow* index = Windows::index();
    EXPECT_TRUE(index->masterTimerEnabled());
    EXPECT_TRUE(splash->timer()->isActive());
    EXPECT_EQ(splash->timer()->interval(), 100);
    EXPECT_FALSE(splash->isVisible());
    // isVisibleTo is used because the index window itself is still hidden during the countdown.
    EXPECT_EQ(index->findChild<QWidget*>(QStringLiteral("pictNorvex"))->isVisibleTo(index), c.norvexPicture);
    EXPECT_EQ(index->findChild<QWidget*>(QStringLiteral("pictTavro"))->isVisibleTo(index), c.tavroPicture);
    // Stopped so that only the CountdownTick calls below drive the countdown.
    splash->timer()->stop();  // the test ticks the countdown itself

    int ticks = 0;
    // Capped at 40 ticks, so a countdown that never ends fails the tick count instead of hanging
    // the test.
    while (!index->isVisible() && ticks < 40) {
      if (c.distributorWindow) {
      EXPECT_TRUE(visible(c.distributorWindow)) << "tick " << ticks;
    }
      EXPECT_FALSE(visible("frmThanks"));
      splash->CountdownTick();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_FALSE(visible("frmDistribNorvex"));
    EXPECT_FALSE(visible("frmDistribTavro"));
    ASSERT_TRUE(visible("frmThanks"));
    // The welcome window's height depends on the file's setting: 6720 twips when set to Yes, 4080
    // otherwise.
    EXPECT_EQ(Windows::existing(QStringLiteral("frmThanks"))->height(), twipsToPixels(c.welcomeHeightTwips));
    // Held above the index window, which a window manager would otherwise put on top.
    const QWindow* welcome = Windows::existing(QStringLiteral("frmThanks"))->windowHandle();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->transientParent(), Windows::index()->windowHandle());
    EXPECT_EQ(index->windowTitle(), QStringLiteral("Dorvan's  Power Quality Klarion -  Edition 3.0.4"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('|')).toStdString();
  }
}

// ---- Index window -----------------------------------------------------------

class IndexWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    index = static_cast<IndexWindow*>(uitest::ShowAndWait(QStringLiteral("frmIndex")));
    // The index window is created and shown once; everything else is hidden so each test starts
    // with no toy up.
    uitest::HideAll();
  }
  void TearDown() override {
    uitest::HideAll();
    index->hide();
  }
  QPushButton* button(const char* name) { return index->findChild<QPushButton*>(QString::fromLatin1(name)); }
  static QStringList visibleWindows() {
    QStringList out;
    for (const QString& name : Windows::knownNames())
      if (Form* w = Windows::existing(name); w && w->isVisible()) out << name;
    // Sorted so comparisons do not depend on the order of knownNames.
    out.sort();
    return out;
  }
  IndexWindow* index = nullptr;
};

TEST_F(IndexWindowTest, FutureTopicButtonsAreDisabledAndNeverReact) {
  for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
                           "Command8"}) {
    SCOPED_TRACE(name);
    QPushButton* b = button(name);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isEnabled());
    QSignalSpy clicked(b, &QPushButton::clicked);
    // Both a real mouse click and click() are tried; neither may emit clicked while the button is
    // disabled.
    QTest::mouseClick(b, Qt::LeftButton);
    b->click();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("frmIndex")});
  }
}

TEST_F(IndexWindowTest, ToyButtonsShowTheirWindowOrTheWindowThatComesFirst) {
  int first = 0;
  for (const ToyRow& toy : Toys()) {
    SCOPED_TRACE(toy.button);
    QPushButton* b = button(toy.button);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->text(), QString::fromLatin1(toy.buttonPhrase));
    EXPECT_EQ(b->parentWidget()->objectName(), toy.buttonInFrame ? QStringLiteral("Frame1") : QStringLiteral("client"));
    QTest::mouseClick(b, Qt::LeftButton);
    // Sorted like visibleWindows, so only the set of windows is compared.
    QStringList expected{QString::fromLatin1(toy.opens), QStringLiteral("frmIndex")};
    expected.sort();
    EXPECT_EQ(visibleWindows(), expected);
    // A window shown first is not the toy; the toy needs it for nothing else.
    if (toy.makeOpens) {
      ++first;
      EXPECT_STRNE(toy.opens, toy.window);
    } else {
      EXPECT_STREQ(toy.opens, toy.window);
    }
    // Hidden again so the next button starts from the index window alone.
    Windows::existing(QString::fromLatin1(toy.opens))->hide();
  }
  EXPECT_EQ(first, 1) << "only the flicker toy warns first";
}

TEST_F(IndexWindowTest, ToyButtonsFillTheUpperRowsAndNoButtonsOverlap) {
  std::vector<QPushButton*> toys, future;
  // The picture buttons are split by whether their name appears in the toy table; the rest are the
  // future-topic buttons.
  for (PictureButton* b : index->findChildren<PictureButton*>()) {
    const bool toy = std::any_of(Toys().begin(), Toys().end(),
                                 [&](const ToyRow& r) { return b->objectName() == QLatin1String(r.button); });
    (toy ? toys : future).push_back(b);
  }
  EXPECT_EQ(toys.size(), Toys().size());
  EXPECT_EQ(future.size(), 8u);
  // Boxes are mapped into the index window's coordinates because the buttons sit in different
  // parents, Frame1 or client.
  const auto box = [this](QPushButton* b) { return QRect(b->mapTo(index, QPoint(0, 0)), b->size()); };
  std::vector<QPushButton*> all = toys;
  all.insert(all.end(), future.begin(), future.end());
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(box(all[i]).intersects(box(all[j])))
          << all[i]->objectName().toStdString() << " and " << all[j]->objectName().toStdString();
  for (QPushButton* t : toys)
    for (QPushButton* f : future) EXPECT_LT(box(t).bottom(), box(f).top()) << t->objectName().toStdString();
}

TEST_F(IndexWindowTest, ToyButtonOnlyShowsItsWindowAndResetsNothing) {
  QTest::mouseClick(button("cmdFundamentalPowerFlow"), Qt::LeftButton);
  Form* toy = Windows::existing(QStringLiteral("frmFundamentalPowerFlow"));
  ASSERT_TRUE(toy && toy->isVisible());
  toy->findChild<Knob*>(QStringLiteral("knobVolts"))->setPosition(0.5);
  QTest::mouseClick(button("cmdFundamentalPowerFlow"), Qt::LeftButton);  // already shown
  toy->hide();
  QTest::mouseClick(button("cmdFundamentalPowerFlow"), Qt::LeftButton);  // hidden by the program
  EXPECT_EQ(Windows::existing(QStringLiteral("frmFundamentalPowerFlow")), toy);
  EXPECT_TRUE(toy->isVisible());
  EXPECT_DOUBLE_EQ(toy->findChild<Knob*>(QStringLiteral("knobVolts"))->position(), 0.5);
}

TEST_F(IndexWindowTest, CaptionAndEditionLineEndInTheVersion) {
  EXPECT_TRUE(index->windowTitle().endsWith(QStringLiteral(" 3.0.4"))) << index->windowTitle().toStdString();
  auto* label = index->findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Power Quality Klarion   Edition 3.0.4"));
}

// ---- Copy banner ------------------------------------------------------------

class BannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    banner = Windows::copiedToClipboard();
    ASSERT_NE(banner, nullptr);
  }
  void TearDown() override { uitest::HideAll(); }
  CopiedToClipboard* banner = nullptr;
};

TEST_F(BannerTest, StaysUpForTwentyTicksOf15MsThenHidesItself) {
  // present is expected to set the count to 20 and start the 15 ms timer.
  banner->present();
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->BannerCount, 20);
  ASSERT_TRUE(banner->timer()->isActive());
  EXPECT_EQ(banner->timer()->interval(), 15);
  EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Copied to Clipboard"));
  // Emitting timeout directly runs the countdown without waiting; after 19 calls the count is 1
  // and the banner is still up.
  for (int i = 1; i <= 19; ++i) QMetaObject::invokeMethod(banner->timer(), "timeout");
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(banner->BannerCount, 1);
  QMetaObject::invokeMethod(banner->timer(), "timeout");
  EXPECT_FALSE(banner->isVisible());
  EXPECT_EQ(banner->BannerCount, 0);
  EXPECT_FALSE(banner->timer()->isActive());
}

TEST_F(MasterTickTest, BannerHidesByItselfWhileTheToysKeepAnimating) {
  // An every-tick toy is served on every tick, so any tick during the wait leaves a record.
  showToys({QString::fromLatin1(firstOfGroup(kEveryTick).window)});
  CopiedToClipboard* banner = Windows::copiedToClipboard();
  index->setMasterTimerEnabled(true);
  banner->present();
  ASSERT_TRUE(banner->isVisible());
  // The banner must hide by itself while the master timer keeps ticking.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !banner->isVisible(); }, 5000));
  EXPECT_FALSE(rec().calls.empty());  // the toy was animated meanwhile
  EXPECT_LE(banner->BannerCount, 0);
}

// ---- Advice -----------------------------------------------------------------

class AdviceTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::StartOnce(); }
  void TearDown() override { uitest::HideAll(); }
};

TEST_F(AdviceTest, UnknownTopicShowsTheMessageAndOpensNothing) {
  // Near misses of known topics (different case, a trailing space) and the empty string must all
  // be rejected.
  for (const char* topic : {"Harmonic Power Flow", "fundamental power flow", "Fundamental Power Flow ", "", "Advice"}) {
    SCOPED_TRACE(topic);
    Messages().clear();
    Advice::ShowAdvice(QString::fromLatin1(topic));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Unknown advice topic has been requested.")});
    for (const QString& name : Windows::knownNames())
      if (name.startsWith(QLatin1String("frmAdvice"))) {
        EXPECT_FALSE(Windows::existing(name) && Windows::existing(name)->isVisible()) << name.toStdString();
      }
  }
}

TEST_F(AdviceTest, EachTopicShowsItsOneWindow) {
  std::set<std::string> topics, windows;
  for (const ToyRow& toy : Toys()) {
    SCOPED_TRACE(toy.adviceTopic);
    // The sets show that no topic and no advice window belongs to two toys.
    EXPECT_TRUE(topics.insert(toy.adviceTopic).second) << "topic of two toys";
    EXPECT_TRUE(windows.insert(toy.advice->name).second) << "advice window of two toys";
    const QString window = QString::fromLatin1(toy.advice->name);
    Advice::ShowAdvice(QString::fromLatin1(toy.adviceTopic));
    Form* w = Windows::existing(window);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Only that advice window is up.
    for (const QString& name : Windows::knownNames()) {
      if (name != window && name.startsWith(QLatin1String("frmAdvice"))) {
        EXPECT_FALSE(Windows::existing(name) && Windows::existing(name)->isVisible()) << name.toStdString();
      }
    }
    Advice::ShowAdvice(QString::fromLatin1(toy.adviceTopic));  // already open: brought up, no second window
    EXPECT_EQ(Windows::existing(window), w);
    w->hide();
  }
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(AdviceTest, EachToyWindowsAdviceButtonShowsItsOwnAdvice) {
  // Through the toy's own button, not the topic table: the topic the window
  // asks for is the one its row names.
  for (const ToyRow& toy : Toys()) {
    SCOPED_TRACE(toy.window);
    // get builds the toy window without showing it; its advice button works while the window is
    // hidden.
    Form* w = Windows::get(QString::fromLatin1(toy.window));
    ASSERT_NE(w, nullptr);
    auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
    ASSERT_NE(advice, nullptr);
    advice->click();
    Form* shown = Windows::existing(QString::fromLatin1(toy.advice->name));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    shown->hide();
  }
  EXPECT_TRUE(Messages().isEmpty());
}

}  // namespace
}  // namespace klarion

namespace klarion {
namespace {

// Every tile caption of the index grows with the zoom, in and out of the framed area.
TEST(IndexZoomTest, EveryTileCaptionScalesWithTheZoom) {
  uitest::StartOnce();
  QWidget* index = Windows::get(QStringLiteral("frmIndex"));
  ASSERT_NE(index, nullptr);
  std::vector<std::pair<QPushButton*, qreal>> tiles;
  // Each button's point size is recorded before zooming, to compare against after each zoom
  // change.
  for (auto* b : index->findChildren<QPushButton*>()) tiles.emplace_back(b, b->font().pointSizeF());
  // The count makes sure every tile was captured before the sizes are compared.
  ASSERT_EQ(tiles.size(), 16u);
  Zoom::set(2.0);
  // Events are processed so the zoom change reaches the fonts before they are read.
  QCoreApplication::processEvents();
  // A caption that had to shrink to fit keeps at least 80 % of the zoomed size.
  for (const auto& [b, size] : tiles) {
    // E.g. 10 pt at zoom 2 with a fit of 0.9 gives 18 pt.
    EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 2 * size * Zoom::fontFit(b)) << qPrintable(b->objectName());
    EXPECT_GE(Zoom::fontFit(b), 0.8) << qPrintable(b->objectName());
  }
  // Zoom 1 must bring every caption back to its recorded size, and leaves later tests unzoomed.
  Zoom::set(1.0);
  QCoreApplication::processEvents();
  for (const auto& [b, size] : tiles) EXPECT_DOUBLE_EQ(b->font().pointSizeF(), size) << qPrintable(b->objectName());
}

}  // namespace
}  // namespace klarion
