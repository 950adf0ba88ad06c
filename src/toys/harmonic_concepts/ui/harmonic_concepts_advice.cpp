// The advice window of the harmonic concepts toy.
#include "toys/harmonic_concepts/ui/harmonic_concepts_row.h"

namespace klarion {

// Six advice paragraphs and no picture: the placement is AdvicePictureAt::None, the picture
// builder is null, its flag is false and the numbers after it are zero. Unlike the power flow
// advice, the entries run in name order Label1 to Label6. The text gives both the 50 Hz and the 60
// Hz harmonic series.
const AdviceSpec kHarmonicConceptsAdvice = {
    "frmAdviceEnglishHarmonicConcepts", 255, 750, 11235, 8250, 10320, 7920, AdvicePictureAt::None, nullptr, false, 0, 0, 0, 0, 6,
     {{"Label1", 60, 11055, 780,
       "The voltages and currents of real power systems are distorted: they are not the ideal sine waves of the "
       "textbooks."},
      {"Label2", 840, 11055, 1335,
       "We know how circuits, transformers and motors respond to sine waves: impedances, phasors and power "
       "calculations are all built on them. So what do we do with distorted waveforms?"},
      {"Label3", 2280, 11055, 1215,
       "The answer: any repetitive waveform, however distorted, is a sum of sine waves of different frequencies, "
       "each with its own amplitude and phase."},
      {"Label4", 3600, 11055, 1335,
       "On AC power systems these are mostly odd multiples of the 50 or 60 Hz fundamental: 150, 250, 350 Hz... "
       "or 180, 300, 420 Hz... A sine wave at three times the fundamental frequency is the third harmonic, at "
       "five times the fifth harmonic, and so on."},
      {"Label5", 5040, 11055, 1455,
       "The response of a linear system to a distorted wave is the sum of its responses to each harmonic taken "
       "alone. For example, work out how a transformer responds at 60 Hz, then at 300 Hz with its impedance at "
       "300 Hz, and so on, and add the results."},
      {"Label6", 6480, 11055, 1695,
       "Try it: vary the amplitude and the phase of each harmonic and watch the waveform change. Odd harmonics "
       "dominate in power systems because even harmonics make the waveform asymmetrical, with different positive "
       "and negative half-cycles, while most loads treat both half-cycles alike."}},
     nullptr};

}  // namespace klarion
