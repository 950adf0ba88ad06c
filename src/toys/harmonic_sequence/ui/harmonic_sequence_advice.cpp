// The advice window of the harmonic sequencing toy.
#include "toys/harmonic_sequence/ui/harmonic_sequence_row.h"

namespace klarion {

const AdviceSpec kHarmonicSequenceAdvice = {
    "frmAdviceEnglishHarmonicSequence", 255, 750, 11055, 7920, 10140, 7620, AdvicePictureAt::None, nullptr, false, 0, 0, 0, 0, 3,
     {{"Label1", 120, 10815, 2295,
       "Look at the balanced three-phase harmonics drawn under the fundamental. Some peak in the same order as "
       "the fundamental, red, yellow, blue: they are positive sequence (the 7th, 13th...). Some peak in the "
       "opposite order: they are negative sequence (the 5th, 11th...). And some peak on all three phases at the "
       "same moment: they are zero sequence (the 3rd, 9th...)."},
      {"Label2", 2520, 10815, 2295,
       "Sequencing applies only to three-phase systems. The toy shows perfectly balanced harmonics: equal on the "
       "three phases and shifted by the harmonic number times 120 degrees. Real harmonics are never perfectly "
       "balanced, but this is a reasonable simplification."},
      {"Label3", 4920, 10815, 3015,
       "Balanced zero-sequence harmonics are identical on the red, yellow and blue phases, so they give no "
       "phase-to-phase voltage and no phase-to-phase current. A delta system therefore carries none of them: no "
       "third harmonic, no ninth harmonic in its lines. This is why they vanish behind a delta-wye transformer: "
       "the zero-sequence currents of the wye side circulate in the delta winding and never reach the lines on "
       "the delta side."}},
     nullptr};

}  // namespace klarion
