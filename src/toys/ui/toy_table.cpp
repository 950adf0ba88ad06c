/*
 * The toy table: one constant row per toy, kept in the order of the language refresh, with lookups
 * by window name and by advice topic. Each row points at a window factory made from make<W>, at a
 * button picture and at an advice spec taken from the toy's own folder headers. Toys hands out the
 * whole array, and both lookups scan it in that order.
 */
#include "toys/ui/toy_table.h"

#include "toys/flicker/ui/flicker_row.h"
#include "toys/flicker/ui/flicker_window.h"
#include "toys/flicker/ui/warning_window.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_row.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"
#include "toys/harmonic_concepts/ui/harmonic_concepts_row.h"
#include "toys/harmonic_concepts/ui/harmonic_concepts_window.h"
#include "toys/harmonic_power_flow/ui/harmonic_power_flow_row.h"
#include "toys/harmonic_power_flow/ui/harmonic_power_flow_window.h"
#include "toys/harmonic_sequence/ui/harmonic_sequence_row.h"
#include "toys/harmonic_sequence/ui/harmonic_sequence_window.h"
#include "toys/sequence_vectors/ui/sequence_vectors_row.h"
#include "toys/sequence_vectors/ui/sequence_vectors_window.h"
#include "toys/source_impedance/ui/source_impedance_row.h"
#include "toys/source_impedance/ui/source_impedance_window.h"
#include "toys/voltage_sag/ui/voltage_sag_row.h"
#include "toys/voltage_sag/ui/voltage_sag_window.h"

namespace klarion {

namespace {

// Instantiated once per window type, so that ToyRow::make and makeOpens can be plain function
// pointers in a constexpr table.
template <class W>
Form* make() {
  // Each call builds a new window; the table keeps no pointer to it, so the caller owns what it
  // gets.
  return new W;
}

// In the order of the language refresh.
constexpr ToyRow kToys[] = {
    {"frmFundamentalPowerFlow", make<FundamentalPowerFlowWindow>,
     "cmdFundamentalPowerFlow", "Fundamental power flow", 240, 480, true, fundamentalPowerFlowButtonPicture,
     "frmFundamentalPowerFlow", nullptr, 0, 0, "Fundamental Power Flow", &kFundamentalPowerFlowAdvice},
    {"frmFlicker", make<FlickerWindow>, "cmdFlicker", "Flicker", 8880, 480, true, flickerButtonPicture,
     "frmWarning", make<WarningWindow>, kEveryTick, 0, "Flicker", &kFlickerAdvice},
    {"frmSequenceVectors", make<SequenceVectorsWindow>,
     "cmdSequenceVectors", "Fundamental sequence vectors", 3120, 480, true, sequenceVectorsButtonPicture,
     "frmSequenceVectors", nullptr, 1, 1, "Sequence Vectors", &kSequenceVectorsAdvice},
    {"frmVoltageSagEffects", make<VoltageSagWindow>, "cmdVoltageSags", "Voltage sag/dip effects", 6000, 480, true,
     voltageSagButtonPicture, "frmVoltageSagEffects", nullptr, 0, 2, "Voltage Sag Effects", &kVoltageSagAdvice},
    {"frmHarmonicConcepts", make<HarmonicConceptsWindow>, "cmdHarmonics", "Harmonic concepts", 240, 2400, true,
     harmonicConceptsButtonPicture, "frmHarmonicConcepts", nullptr, 1, 0, "Harmonic Concepts",
     &kHarmonicConceptsAdvice},
    {"frmHarmonicPowerFlow", make<HarmonicPowerFlowWindow>,
     "cmdHarmonicPower", "Harmonic power flow", 3120, 2400, false, harmonicPowerFlowButtonPicture,
     "frmHarmonicPowerFlow", nullptr, 2, 0, "Harmonic power flow", &kHarmonicPowerFlowAdvice},
    {"frmHarmonicSequence", make<HarmonicSequenceWindow>,
     "cmdHarmonicSequencing", "Harmonic sequencing", 6000, 2400, true, harmonicSequenceButtonPicture,
     "frmHarmonicSequence", nullptr, 0, 1, "Harmonic sequence", &kHarmonicSequenceAdvice},
    {"frmHarmonicsImpedance", make<SourceImpedanceWindow>,
     "cmdHarmonicImpedance", "Source impedance and distortion", 8880, 2400, false, sourceImpedanceButtonPicture,
     "frmHarmonicsImpedance", nullptr, 2, 1, "Harmonic distortion", &kSourceImpedanceAdvice},
};

}  // namespace

// The span covers every row of kToys, eight in all, in table order.
std::span<const ToyRow> Toys() { return kToys; }

// Compares the text of the name, not the pointer, so any string_view with the same characters
// finds the row.
const ToyRow* ToyByWindow(std::string_view window) {
  // The first row that matches wins, so a name repeated in the table would only ever find its
  // earlier row.
  for (const ToyRow& r : kToys)
    if (window == r.window) return &r;
  return nullptr;
}

// The match is exact and case-sensitive: the harmonic power flow row's topic is "Harmonic power
// flow" while the fundamental one is "Fundamental Power Flow", so a topic must be spelled as its
// row has it.
const ToyRow* ToyByAdviceTopic(std::string_view topic) {
  for (const ToyRow& r : kToys)
    if (topic == r.adviceTopic) return &r;
  return nullptr;
}

}  // namespace klarion
