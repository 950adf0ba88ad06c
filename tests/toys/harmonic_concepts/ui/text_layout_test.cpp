// Where the harmonic concepts graph puts its texts, by their real boxes: the
// cursor readouts keep clear of the panel titles and of each other and stay
// on the surface, wherever the cursor stands, in every shipped language.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/program_fixture.h"
#include "widgets/slider.h"
#include "toys/harmonic_concepts/ui/harmonic_concepts_window.h"
#include "toys/ui/surface_texts.h"

namespace klarion {
namespace {

class HcTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<HarmonicConceptsWindow>(QStringLiteral("frmHarmonicConcepts"));
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
    if (w) w->UpdateLanguagesOnThisForm();
  }
  HarmonicConceptsWindow* w = nullptr;
};

TEST_F(HcTextLayoutTest, ReadoutsKeepClearOfTitlesAndEachOtherInEveryLanguage) {
  uitest::ShippedLanguages languages;
  ASSERT_EQ(languages.count(), 4);
  // The cursor at the panels' left end, at its load place (where +49 met
  // "Fundamental" and +39 the sum's title), in the middle and at the right end;
  // with the load amplitudes and with every channel at full amplitude, whose
  // sum runs over the neighbouring panels.
  const std::int16_t cursors[] = {1, 6, 55, 128, 250, 256};
  for (int language = 0; language < languages.count(); ++language) {
    uitest::ShippedLanguages::use(language, w);
    for (const bool full : {false, true}) {
      for (int k = 0; k < hc::kChannels; ++k) {
        auto* amplitude = w->findChild<Slider*>(QStringLiteral("sldrAmplitude(%1)").arg(k));
        ASSERT_NE(amplitude, nullptr);
        amplitude->setPosition(full ? 1.0 : hc::InitialChannels()[k].amplitude);
      }
      for (const std::int16_t cursor : cursors) {
        SCOPED_TRACE(testing::Message() << "language " << language << (full ? ", full amplitudes" : "")
                                        << ", cursor at " << cursor);
        w->toy().wave.CursorIndex = cursor;
        w->toy().DrawHarmonics();
        Surface* graphs = w->graphs();
        EXPECT_EQ(uitest::TextClashes(graphs, false), std::vector<std::string>{});
        // Not a twip of a readout (the texts after the six titles) on a title
        // (half a twip for rounding), and on the surface wherever its point is.
        const auto boxes = graphs->textBoxes();
        ASSERT_EQ(boxes.size(), 12u);
        const QRectF surface(0, 0, hc::kGraphsWidth, hc::kGraphsHeight);
        for (std::size_t r = 6; r < boxes.size(); ++r) {
          SCOPED_TRACE(graphs->record()->texts()[r]);
          for (std::size_t t = 0; t < 6; ++t) {
            const QRectF both = boxes[r].intersected(boxes[t]);
            EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5);
          }
          if (surface.contains(QPointF(w->toy().wave.CursorX[r - 6], w->toy().wave.CursorY[r - 6])))
            EXPECT_TRUE(surface.contains(boxes[r]));
        }
      }
    }
  }
}

}  // namespace
}  // namespace klarion
