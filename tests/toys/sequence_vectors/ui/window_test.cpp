// The sequence vectors window's wiring: sliders, toggles, examples, options
// and the check box to the toy; slider presses highlighting; grabbing and
// dragging a phase tip through real mouse events; focus loss; Copy; captions
// after a language change.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <string>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/slider.h"
#include "toys/sequence_vectors/ui/sequence_vectors_window.h"

namespace klarion {
namespace {

const QString kSequenceVectorsWindow = QStringLiteral("frmSequenceVectors");

class SequenceVectorsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<SequenceVectorsWindow>(kSequenceVectorsWindow);
    ASSERT_NE(w, nullptr);
    picture = w->findChild<Surface*>(QStringLiteral("Picture1"));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->record(), nullptr);
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
  }
  seqv::SequenceVectors& toy() { return w->toy(); }
  template <class T>
  T* child(const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QString caption(const char* button) { return child<QPushButton>(button)->text(); }
  bool drawn(const std::string& text) const {
    const auto t = picture->record()->texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // Push buttons by the mouse; check boxes and options as a click on their caption does.
  void click(const char* button) {
    QAbstractButton* b = child<QAbstractButton>(button);
    if (qobject_cast<QPushButton*>(b)) QTest::mouseClick(b, Qt::LeftButton);
    else b->click();
  }

  SequenceVectorsWindow* w = nullptr;
  Surface* picture = nullptr;
};

TEST_F(SequenceVectorsWindowTest, LoadRotatesWithTheUnbalancedExample) {
  EXPECT_EQ(caption("cmdGo"), QStringLiteral("Pause"));
  EXPECT_EQ(caption("cmdShowHideSum"), QStringLiteral("Hide Vector Sum"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Sequence Vector Klarion 2.0.2"));
  EXPECT_DOUBLE_EQ(child<Slider>("knobPositiveAmplitude")->position(), 0.8);
  EXPECT_DOUBLE_EQ(child<Slider>("sldrNegativeAngle")->position(), 0.44879895);
  EXPECT_DOUBLE_EQ(child<Slider>("knobZeroAmplitude")->position(), 0.2);
  EXPECT_TRUE(child<QRadioButton>("optReverseOrder")->isChecked());
  EXPECT_FALSE(toy().view.paused);
  EXPECT_TRUE(drawn("Vector sum"));
  for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Frame1", "Frame2",
                           "Frame3", "Frame4", "Frame5", "knobNegativeAmplitude", "sldrZeroAngle",
                           "cmdAdvice", "cmdCopy"})
    child<QWidget>(name);
}

TEST_F(SequenceVectorsWindowTest, TogglesFollowTheirState) {
  click("cmdGo");
  EXPECT_EQ(caption("cmdGo"), QStringLiteral("Rotate"));
  EXPECT_TRUE(drawn("Grab me!"));
  const float theta = toy().model.theta;
  w->TimerTick();
  EXPECT_EQ(toy().model.theta, theta);
  click("cmdShowHideSum");
  EXPECT_EQ(caption("cmdShowHideSum"), QStringLiteral("Show Vector Sum"));
  EXPECT_FALSE(drawn("Vector sum"));
  click("cmdGo");
  w->TimerTick();
  EXPECT_NE(toy().model.theta, theta);
}

TEST_F(SequenceVectorsWindowTest, SlidersExamplesAndCheckBoxReachTheToy) {
  child<Slider>("knobNegativeAmplitude")->setPosition(1.0);
  EXPECT_FLOAT_EQ(toy().model.L2, 853.5f);
  child<Slider>("sldrZeroAngle")->setPosition(-0.5);
  EXPECT_FLOAT_EQ(toy().model.delta0, -0.5f);
  click("cmdBalanced");
  EXPECT_DOUBLE_EQ(child<Slider>("knobPositiveAmplitude")->position(), 1.0);
  EXPECT_FLOAT_EQ(toy().model.L2, 0);
  click("cmdPhaseToPhase");
  EXPECT_FLOAT_EQ(toy().model.theta, 1.5707964f);
  click("chkShowSumOfSums");
  EXPECT_TRUE(drawn("Fundamental neutral"));
  click("optReverseRotate");
  w->TimerTick();
  EXPECT_EQ(toy().view.negativeConcept, seqv::Concept::ReverseRotate);
}

TEST_F(SequenceVectorsWindowTest, PressingASliderHighlightsItsSequence) {
  Slider* s = child<Slider>("sldrNegativeAngle");
  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, s->rect().center());
  EXPECT_TRUE(toy().view.highlight[seqv::Negative]);
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, s->rect().center());
  EXPECT_FALSE(toy().view.highlight[seqv::Negative]);
}

TEST_F(SequenceVectorsWindowTest, DraggingATipWritesTheSlidersAndFocusLossEndsIt) {
  click("cmdGo");  // pause
  const seqv::Point a = toy().tips[0];
  picture->setFocus();
  picture->sendMouse(QEvent::MouseButtonPress, a.x, a.y);
  ASSERT_EQ(toy().grabbed, 0);
  picture->sendMouse(QEvent::MouseMove, a.x + 400, a.y + 200);
  EXPECT_NEAR(toy().tips[0].x, a.x + 400, 20);
  EXPECT_NEAR(child<Slider>("knobPositiveAmplitude")->position(), toy().model.L1 / 853.5, 1e-6);
  EXPECT_FALSE(drawn("Grab me!"));
  child<QPushButton>("cmdCopy")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(toy().grabbed, -1);
  const float L1 = toy().model.L1;
  picture->sendMouse(QEvent::MouseMove, a.x, a.y);  // only hovers now
  EXPECT_EQ(toy().model.L1, L1);
}

TEST_F(SequenceVectorsWindowTest, KeysPauseThenMoveOneTipAtATime) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* go = child<QPushButton>("cmdGo");
  go->setFocus(Qt::TabFocusReason);
  QTest::keyClick(go, Qt::Key_Space);
  ASSERT_TRUE(toy().view.paused);
  picture->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(picture->grabPoints().size(), 3u);
  const std::array<seqv::Point, 3> before = toy().tips;
  QTest::keyClick(picture, Qt::Key_Tab);  // the second tip
  ASSERT_TRUE(picture->hasFocus());
  EXPECT_EQ(picture->grabbedPoint(), 1);
  QTest::keyClick(picture, Qt::Key_Right);
  // As far as the sliders written back from the tips can hold it (as with the mouse).
  EXPECT_NEAR(toy().tips[1].x, before[1].x + picture->keyStep(false), 20);
  EXPECT_NEAR(toy().tips[1].y, before[1].y, 20);
  for (int k : {0, 2}) {
    EXPECT_EQ(toy().tips[k].x, before[k].x);
    EXPECT_EQ(toy().tips[k].y, before[k].y);
  }
  EXPECT_EQ(toy().grabbed, -1);  // no grab left behind
  EXPECT_NEAR(child<Slider>("knobPositiveAmplitude")->position(), toy().model.L1 / 853.5, 1e-6);
}

TEST_F(SequenceVectorsWindowTest, HoveringWithNoButtonHighlightsADiagram) {
  EXPECT_TRUE(picture->hasMouseTracking());
  auto hover = [this](QPointF p) {
    QMouseEvent move(QEvent::MouseMove, p, picture->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
  };
  // The positive diagram's centre, (0.2 W, 0.3 H), in pixels of the surface.
  hover(QPointF(0.2 * 8535 / 15, 0.3 * 8055 / 15));
  EXPECT_TRUE(toy().view.highlight[seqv::Positive]);
  hover(QPointF(5, 5));
  EXPECT_FALSE(toy().view.highlight[seqv::Positive]);
}

TEST_F(SequenceVectorsWindowTest, CopyPutsThePictureOnTheClipboard) {
  QClipboard* cb = QApplication::clipboard();
  cb->clear();
  Windows::copiedToClipboard()->hide();
  click("cmdCopy");
  ASSERT_FALSE(cb->image().isNull());
  EXPECT_EQ(cb->image().size(), picture->image().size());
  EXPECT_FALSE(toy().view.copyMode);
  EXPECT_TRUE(Windows::copiedToClipboard()->isVisible());
}

TEST_F(SequenceVectorsWindowTest, LanguageRefreshKeepsTheToggleCaptionsInStep) {
  click("cmdGo");
  click("cmdShowHideSum");
  w->UpdateLanguagesOnThisForm();
  EXPECT_EQ(caption("cmdGo"), QStringLiteral("Rotate"));
  EXPECT_EQ(caption("cmdShowHideSum"), QStringLiteral("Show Vector Sum"));
}

}  // namespace
}  // namespace klarion
