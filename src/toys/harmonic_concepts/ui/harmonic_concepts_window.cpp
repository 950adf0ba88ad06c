/*
 * Builds the fixed-size harmonic concepts window. It holds the graph surface and a controls frame
 * with five stacked channel groups: amplitude slider, order knob, order display, fundamental
 * label, phase slider and caption. It also has five preset buttons, the show-cursor and
 * even-harmonics check boxes and a copy button. Each control's notification is forwarded to the
 * matching toy handler, with its channel index captured. The ports are gathered into hc::Controls
 * and passed to the toy through attach once everything is wired. The toy comes from
 * Windows::state, so its settings outlive the window.
 */
#include "toys/harmonic_concepts/ui/harmonic_concepts_window.h"

#include <string>

#include "shell/builders.h"
#include "shell/windows.h"
#include "toys/ui/toy_accessibility.h"
#include "shell/wrapping_buttons.h"

namespace klarion {

namespace {

// Channel groups are stacked in the controls frame at these offsets.
constexpr int kRowOffset[hc::kChannels] = {0, 1680, 3300, 4980, 6600};
// Caption i belongs to the button that calls PresetClicked(i).
constexpr const char* kPresetCaptions[hc::kPresetCount] = {
    "Triangle wave", "3-phase bridge rectifier", "Phase-control current", "Flat-top voltage", "Notched voltage"};
// The button with this index, "Phase-control current", is built but disabled.
constexpr int kDisabledPreset = 2;

// For example, indexed("sldrPhase", 3) gives "sldrPhase(3)".
std::string indexed(const char* name, int k) { return std::string(name) + "(" + std::to_string(k) + ")"; }

}  // namespace

HarmonicConceptsWindow::HarmonicConceptsWindow()
    : ToyWindow(QStringLiteral("frmHarmonicConcepts"), Windows::state<hc::HarmonicConcepts>()),
      toy_(Windows::state<hc::HarmonicConcepts>()) {
  // Only a title and a close button, with no minimise or maximise buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setGeometryTwips(45, 435, 12030, 8700);
  setFixedSize(size());
  setTitlePhrase("Harmonics Concept Klarion", QStringLiteral(" 2.0.2"));

  addTitle("lblHarmonicsKlarion", 120, 0, 6540, 315, "Dorvan's  Harmonics Concept Klarion");
  addMenuButton(this, 6720, 0);

  pctGraphs_ = addSurface(this, "pctGraphs", 120, 300, 6885, 8355, [this] { toy_.DrawHarmonics(); });
  // Its bottom border stays inside the window (8415 high it would lie one pixel below it).
  QGroupBox* controls = addFrame(this, "frmHarmonicsControls", 7140, 300, 2895, 8370, "Harmonics controls");
  addAdviceButton(this, "Harmonic Concepts", 6540, 8160);
  chkShowCursor_ = addWrappingCheck("chkShowCursor", 10320, 360, 1635, 735, "Show cursor");
  // Checked before onToggle is wired further down, so this initial tick does not reach the toy.
  chkShowCursor_->setChecked(true);

  hc::Controls ports;
  // The knobs and amplitude sliders start at the toy's initial channel values, so the first redraw
  // matches them.
  const hc::Channels initial = hc::InitialChannels();
  for (int k = 0; k < hc::kChannels; ++k) {
    const int y = kRowOffset[k];
    const std::string n = std::to_string(k);
    const PositionSpec amplitude{.min = 0, .max = 1, .position = initial[k].amplitude, .majorTicks = 5,
                                 .minorTicks = 0};
    // The toy reads the order knob rounded to the nearest whole number.
    const PositionSpec order{.min = 0, .max = 12, .position = initial[k].knob,
                             .stepping = PositionControl::Stepping::Nearest, .majorTicks = 5, .minorTicks = 2,
                             .labels = true, .labelDecimals = 0};
    const PositionSpec phase{.min = -3.14159, .max = 3.14159, .position = 0, .majorTicks = 5, .minorTicks = 0,
                             .labels = true, .labelDecimals = 2};
    // Each group's tops are offset by its row. For example, channel 2's amplitude slider starts at
    // 300 + 3300 = 3600.
    Slider* sldrAmplitude = addSlider(controls, indexed("sldrAmplitude", k).c_str(), Qt::Vertical, 120, 300 + y,
                                      195, 1155, amplitude);
    Knob* knobHarmonic = addKnob(controls, indexed("knobHarmonic", k).c_str(), 480, 300 + y, 855, 735, order);
    SevenSegmentDisplay* sevseg = addDisplay(controls, indexed("sevsegHarmonic", k).c_str(), 1860, 240 + y, 735,
                                             555, {.digits = 2, .decimals = 0, .colour = QColor(128, 255, 0)});
    QLabel* fundamental = addLabel(controls, indexed("lblFundamental", k).c_str(), 1320, 780 + y, 1515, 255,
                                   "( fundamental )", Qt::AlignHCenter | Qt::AlignTop);
    addLabel(controls, indexed("lblHarm", k).c_str(), 360, 1020 + y, 2475, 255, "-- Harmonic order --",
             Qt::AlignHCenter | Qt::AlignTop)
        ->setBuddy(knobHarmonic);
    accessibility::setNamePhrase(sevseg, "-- Harmonic order --");
    Slider* sldrPhase =
        addSlider(controls, indexed("sldrPhase", k).c_str(), Qt::Horizontal, 1200, 1260 + y, 1635, 195, phase);
    accessibility::setNamePhrase(sldrPhase, "Phase angle");
    // Three pixels below the slider's scale numbers, which it would touch at 1440.
    QLabel* lblPhase = addLabel(controls, indexed("lblPhase", k).c_str(), 1260, 1485 + y,
                                k == 1 || k == 2 ? 1575 : 1515, 255, "Phase angle", Qt::AlignHCenter | Qt::AlignTop);
    // Channel 0's amplitude label has its own top and size (1095 × 195 at 1500) rather than the
    // 975 × 255 of the others.
    QLabel* lblAmplitude = k == 0 ? addLabel(controls, "lblAmplitude(0)", 60, 1500, 1095, 195, "Amplitude")
                                  : addLabel(controls, indexed("lblAmplitude", k).c_str(), 60, 1500 + y, 975, 255,
                                             "Amplitude");
    lblAmplitude->setBuddy(sldrAmplitude);

    // k is captured by value, so each handler keeps its own channel.
    onChange(knobHarmonic, [this, k] { toy_.OnKnobChanged(k); });
    onChange(sldrAmplitude, [this, k] { toy_.OnAmplitudeChanged(k); });
    onChange(sldrPhase, [this, k] { toy_.OnPhaseChanged(k); });
    ports.knobHarmonic[k] = knobHarmonic;
    ports.sldrAmplitude[k] = sldrAmplitude;
    ports.sldrPhase[k] = sldrPhase;
    ports.sevsegHarmonic[k] = sevseg;
    ports.lblFundamental[k] = textPort(fundamental);
    ports.lblPhase[k] = textPort(lblPhase);
  }

  QGroupBox* presets = addFrame(this, "frmPresets", 10080, 3240, 1875, 3915, "Pre-set waveforms");
  for (int i = 0; i < hc::kPresetCount; ++i) {
    // The preset buttons are built by hand as wrapping buttons. Each sits 720 twips below the
    // last; the fifth starts at 240 + 720 × 4 = 3120.
    auto* b = new WrappingButton(presets);
    b->setObjectName(QString::fromStdString(indexed("cmdPreSet", i)));
    b->setFont(build::defaultFont());
    placeTwips(b, 120, 240 + 720 * i, 1635, 615);
    caption(b, kPresetCaptions[i]);
    b->setEnabled(i != kDisabledPreset);
    onClick(b, [this, i] { toy_.PresetClicked(i); });
  }

  QCheckBox* chkEvens = addWrappingCheck("chkEvens", 10200, 7200, 1815, 855, "Play with even harmonics");
  addCopyButton(this, 10920, 8280, 975, 375);

  // Wired only after the initial check state is set.
  onToggle(chkShowCursor_, [this] { toy_.OnShowCursorChanged(); });
  onToggle(chkEvens, [this] { toy_.OnEvensChanged(); });
  // Dragging the cursor on the graphs redraws through DrawHarmonics.
  wireDrag(pctGraphs_, toy_.cursor, [this] { toy_.DrawHarmonics(); });
  copyOnDoubleClick(pctGraphs_);

  ports.chkShowCursor = switchPort(chkShowCursor_);
  ports.chkEvens = switchPort(chkEvens);
  // Comes last, once every port has been filled in.
  toy_.attach(this, ports, &pctGraphs_->canvas());
}

// The check box's parent is the window itself, not a frame, and its object name is taken as
// Latin-1.
QCheckBox* HarmonicConceptsWindow::addWrappingCheck(const char* name, int left, int top, int width, int height,
                                                    const char* phrase) {
  auto* b = new WrappingCheckBox(this);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(build::defaultFont());
  placeTwips(b, left, top, width, height);
  caption(b, phrase);
  return b;
}

// Sets the cursor tip with tr8 whenever captions are applied, so it follows the language like the
// captions do.
void HarmonicConceptsWindow::captionsApplied() {
  chkShowCursor_->setToolTip(tr8("Try grabbing and sliding the cursor with your mouse!"));
}

}  // namespace klarion
