#pragma once
// The toys of the program, one row each. The window registry, the index
// window, the master timer, the language refresh, the advice dispatch and the
// tests all read this table; a new toy adds its row here and its window's
// factory line in app/ui/register_windows.cpp.
#include <span>
#include <string_view>

namespace klarion {

struct ToyRow {
  const char* window;        // the toy's window name
  const char* button;        // the index window's button that opens it
  const char* opens;         // what that button shows (the flicker toy's warning comes first)
  int group;                 // master-timer group 0..2, or kEveryTick
  int slot;                  // order within the group
  const char* adviceTopic;   // topic code of the toy's advice button
  const char* adviceWindow;  // the advice window of that topic
};

inline constexpr int kEveryTick = -1;

// In the order of the language refresh.
inline constexpr ToyRow kToys[] = {
    {"frmFundamentalPowerFlow", "cmdFundamentalPowerFlow", "frmFundamentalPowerFlow", 0, 0,
     "Fundamental Power Flow", "frmAdviceEnglishFundamentalPower"},
    {"frmFlicker", "cmdFlicker", "frmWarning", kEveryTick, 0, "Flicker", "frmAdviceEnglishFlicker"},
    {"frmSequenceVectors", "cmdSequenceVectors", "frmSequenceVectors", 1, 1, "Sequence Vectors",
     "frmAdviceEnglishSequenceVectors"},
    {"frmVoltageSagEffects", "cmdVoltageSags", "frmVoltageSagEffects", 0, 2, "Voltage Sag Effects",
     "frmAdviceEnglishVoltageSagEffects"},
    {"frmHarmonicConcepts", "cmdHarmonics", "frmHarmonicConcepts", 1, 0, "Harmonic Concepts",
     "frmAdviceEnglishHarmonicConcepts"},
    {"frmHarmonicPowerFlow", "cmdHarmonicPower", "frmHarmonicPowerFlow", 2, 0, "Harmonic power flow",
     "frmAdviceEnglishHarmonicPowerFlow"},
    {"frmHarmonicSequence", "cmdHarmonicSequencing", "frmHarmonicSequence", 0, 1, "Harmonic sequence",
     "frmAdviceEnglishHarmonicSequence"},
    {"frmHarmonicsImpedance", "cmdHarmonicImpedance", "frmHarmonicsImpedance", 2, 1, "Harmonic distortion",
     "frmAdviceEnglishDistortion"},
};

inline constexpr std::span<const ToyRow> Toys() { return kToys; }

// The row of a toy by its window name, its index button or its advice topic; nullptr when none.
inline const ToyRow* ToyByWindow(std::string_view window) {
  for (const ToyRow& r : kToys)
    if (window == r.window) return &r;
  return nullptr;
}
inline const ToyRow* ToyByButton(std::string_view button) {
  for (const ToyRow& r : kToys)
    if (button == r.button) return &r;
  return nullptr;
}
inline const ToyRow* ToyByAdviceTopic(std::string_view topic) {
  for (const ToyRow& r : kToys)
    if (topic == r.adviceTopic) return &r;
  return nullptr;
}

}  // namespace klarion
