// The advice window of the source impedance toy.
#include "toys/source_impedance/ui/source_impedance_row.h"

namespace klarion {

const AdviceSpec kSourceImpedanceAdvice = {
    "frmAdviceEnglishDistortion", 255, 750, 11055, 7920, 10140, 7620, AdvicePictureAt::None, nullptr, false, 0, 0, 0, 0, 5,
     {{"Label1", 120, 10815, 615, "Does harmonic current cause harmonic voltage distortion? Sort of."},
      {"Label2", 720, 10815, 975,
       "Every power system has a source impedance. The higher the source impedance and the larger the harmonic "
       "currents, the more distorted the voltage."},
      {"Label3", 1680, 10815, 1575,
       "The source impedance is usually inductive plus resistive, and the toy lets you adjust both. Its inductive "
       "part grows with frequency. A resonance, for example between power-factor capacitors and the system "
       "inductance, can make the impedance very high at one frequency."},
      {"Label4", 3360, 10815, 1335,
       "But voltage distortion also depends on the waveform of the current. And for resistive loads, such as "
       "incandescent lamps and heaters, it works the other way round: the current follows the voltage, so the "
       "voltage distortion causes the current distortion."},
      {"Label5", 4800, 10815, 855, "So finding who or what causes the distortion is rarely simple."}},
     nullptr};

}  // namespace klarion
