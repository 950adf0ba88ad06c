// Where the sequence vectors window puts its texts and frames, measured from
// the real boxes and the laid-out widgets, in every shipped language and at
// every zoom: the phase tip labels and the neutral's label keep clear of
// each other and of the titles (close tips put the longer translations of
// "Grab me!" over each other), a title's subtitle starts below it, the frames
// end above what lies under them, and Copy stays off the window's edge.
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

#include "app/ui/program_fixture.h"
#include "shell/layout_report.h"
#include "render/zoom.h"
#include "toys/sequence_vectors/ui/sequence_vectors_window.h"
#include "toys/ui/surface_texts.h"

namespace klarion {
namespace {

class SvTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<SequenceVectorsWindow>(QStringLiteral("frmSequenceVectors"));
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    Zoom::set(1.0);
    QCoreApplication::processEvents();
    uitest::ReleaseAndHideAll();
    if (w) w->UpdateLanguagesOnThisForm();
  }
  SequenceVectorsWindow* w = nullptr;
};

TEST_F(SvTextLayoutTest, TipLabelsAndTitlesKeepClearOfEachOther) {
  uitest::ShippedLanguages languages;
  seqv::SequenceVectors& toy = w->toy();
  for (int language = 0; language < languages.count(); ++language) {
    uitest::ShippedLanguages::use(language, w);
    for (const double zoom : {1.0, 2.0}) {
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      for (const seqv::Example example :
           {seqv::Example::Balanced, seqv::Example::Unbalanced, seqv::Example::PhaseToPhase}) {
        for (const bool hint : {true, false}) {
          for (const bool neutral : {false, true}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " at " << zoom * 100 << " %, example "
                                            << int(example) << (hint ? ", grab hints" : ", values")
                                            << (neutral ? ", neutral" : ""));
            toy.ApplyExample(example);
            toy.view.paused = true;
            toy.view.grabHint = hint;
            toy.view.showNeutral = neutral;
            toy.DrawVectors();
            EXPECT_EQ(uitest::TextClashes(w->picture()), std::vector<std::string>{});
          }
        }
      }
    }
  }
}

TEST_F(SvTextLayoutTest, FramesEndAboveWhatLiesUnderThemAndCopyStaysOffTheEdge) {
  uitest::ShippedLanguages languages;
  for (int language = 0; language < languages.count(); ++language) {
    uitest::ShippedLanguages::use(language, w);
    for (const double zoom : {1.0, 1.25, 1.5, 2.0}) {
      SCOPED_TRACE(testing::Message() << "language " << language << " at " << zoom * 100 << " %");
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      const layout::Report r = layout::measure(w);
      for (const layout::Control& frame : r.controls) {
        if (frame.kind != QLatin1String("frame") || !frame.visible) continue;
        for (const layout::Control& c : r.controls) {
          if (&c == &frame || c.parent == frame.name || !c.visible) continue;
          for (const QRect& border : frame.marks) {
            // No border of one frame under another frame's title, nor under a button outside it.
            if (c.textRect) EXPECT_FALSE(c.textRect->intersects(border)) << c.name.toStdString() << " / " << frame.name.toStdString();
            if (c.kind == QLatin1String("button"))
              EXPECT_FALSE(c.rect.intersects(border)) << c.name.toStdString() << " / " << frame.name.toStdString();
          }
        }
      }
      auto* copy = w->findChild<QPushButton*>(QStringLiteral("cmdCopy"));
      ASSERT_NE(copy, nullptr);
      // As far inside the window's right edge as the slider frames above it.
      auto* frame5 = w->findChild<QWidget*>(QStringLiteral("Frame5"));
      ASSERT_NE(frame5, nullptr);
      EXPECT_LE(copy->geometry().right(), frame5->geometry().right());
      EXPECT_GE(r.size.width() - 1 - copy->geometry().right(), Zoom::pixels(120) - 1);
    }
  }
}

}  // namespace
}  // namespace klarion
