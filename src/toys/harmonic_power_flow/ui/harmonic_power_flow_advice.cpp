// The advice window of the harmonic power flow toy.
#include "toys/harmonic_power_flow/ui/harmonic_power_flow_row.h"

namespace klarion {

const AdviceSpec kHarmonicPowerFlowAdvice = {
    "frmAdviceEnglishHarmonicPowerFlow", 255, 750, 11055, 7920, 10140, 7620, AdvicePictureAt::None, nullptr, false, 0, 0, 0, 0, 4,
     {{"Label1", 120, 10815, 855,
       "A fundamental current gives a large power flow when it is at the right phase angle to the fundamental "
       "voltage."},
      {"Label2", 960, 10815, 1215,
       "A harmonic current gives zero total watts at any phase angle, as long as the voltage is undistorted. "
       "Over each cycle its positive and negative instantaneous watts cancel exactly."},
      {"Label3", 2280, 10815, 1815,
       "This is the typical harmonics case: large harmonic currents, but a nearly sinusoidal voltage. The "
       "harmonic currents then carry no net power. They only make power wash back and forth between source and "
       "load, yet the cables, transformers and generators must still be sized to carry them."},
      {"Label4", 4320, 10815, 1095,
       "A distorted voltage changes this a little: a harmonic current in step with a harmonic voltage of the same "
       "frequency does carry some power. But the voltage stays mostly fundamental."}},
     nullptr};

}  // namespace klarion
