#include "toys/harmonic_power_flow/ui/harmonic_power_flow_window.h"

#include "shell/builders.h"
#include "shell/windows.h"
#include "toys/ui/toy_accessibility.h"

namespace klarion {

namespace {
const PositionSpec kKnob{.min = 0, .max = 1.2, .position = 1.0, .majorTicks = 5, .minorTicks = 4};
// The toy reads the harmonic knob rounded down.
const PositionSpec kHarmonicKnob{.min = 0, .max = 24, .position = 1.0, .stepping = PositionControl::Stepping::Floor,
                                 .majorTicks = 5, .minorTicks = 5};
const PositionSpec kPhase{.min = -3.14159, .max = 3.14159, .position = 0, .majorTicks = 5, .minorTicks = 0, .labels = true, .labelDecimals = 2};
const QColor kMeterGreen(0, 255, 64);
}  // namespace

HarmonicPowerFlowWindow::HarmonicPowerFlowWindow()
    : ToyWindow(QStringLiteral("frmHarmonicPowerFlow"), Windows::state<hpf::HarmonicPowerFlow>()),
      toy_(Windows::state<hpf::HarmonicPowerFlow>()) {
  // 90 twips wider than designed: the frames on the right end at 12015, which
  // would put their borders on the window's edge.
  setGeometryTwips(-30, 360, 12105, 8340);
  setFixedSize(size());
  setTitlePhrase("Harmonic Power Flow Klarion", QStringLiteral("  2.0.3"));

  addTitle("Label8", 120, 120, 8340, 315, "Dorvan's  Harmonic Power Flow Klarion");
  addMenuButton(this, 8535, 105, 300);
  chkShowCursor_ = addCheck(this, "chkShowCursor", 9000, 480, 2955, 255, "Show cursor");
  chkShowCursor_->setChecked(true);

  pctGraphs_ = addSurface(this, "pctGraphs", 120, 420, 8715, 7875, [this] { toy_.DrawWaveforms(); });
  addAdviceButton(pctGraphs_, "Harmonic power flow", 8160, 7320);

  QGroupBox* frame1 = addFrame(this, "Frame1", 8940, 780, 3075, 1455, "Volts");
  frame1->setFont(build::designFont("Times New Roman", 8.25));
  Knob* knobVolts = addKnob(frame1, "knobVolts", 120, 300, 1095, 1035, kKnob);
  SevenSegmentDisplay* meterRMSVolts =
      addDisplay(frame1, "meterRMSVolts", 1200, 420, 1020, 540, {.digits = 3, .decimals = 0, .colour = Qt::white});
  addLabel(frame1, "Label1", 2280, 480, 675, 795, "Volts RMS")->setBuddy(meterRMSVolts);

  QGroupBox* frame2 = addFrame(this, "Frame2", 8940, 2340, 3075, 3555, "Amps");
  Knob* knobCurrent = addKnob(frame2, "knobCurrent", 120, 240, 1095, 1035, kKnob);
  SevenSegmentDisplay* meterRMSAmps =
      addDisplay(frame2, "meterRMSAmps", 1200, 420, 1020, 540, {.digits = 3, .decimals = 2, .colour = Qt::yellow});
  // In line with "Volts RMS" above, clear of the frame's border in every language.
  addLabel(frame2, "Label2", 2280, 360, 675, 795, "Amps RMS")->setBuddy(meterRMSAmps);
  Slider* sldrPhase = addSlider(frame2, "sldrPhase(1)", Qt::Horizontal, 240, 1140, 2535, 195, kPhase);
  addLabel(frame2, "lblPhase(1)", 120, 1380, 2895, 255, "Amps phase angle", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(sldrPhase);
  // Three pixels lower than drawn at first, so its top tick stays clear of the caption above.
  Knob* knobHarmonic = addKnob(frame2, "knobHarmonic", 120, 1605, 1395, 1395, kHarmonicKnob);
  SevenSegmentDisplay* meterHarmonic =
      addDisplay(frame2, "meterHarmonic", 1680, 2100, 720, 540, {.digits = 2, .decimals = 0, .colour = Qt::yellow});
  QLabel* lblFundamental = addLabel(frame2, "lblFundamental", 1560, 2640, 1395, 255, "Fundamental");
  addLabel(frame2, "lblPhase(0)", 180, 3000, 2775, 495, "Amps - harmonic order", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(knobHarmonic);
  accessibility::setNamePhrase(meterHarmonic, "Amps - harmonic order");

  SevenSegmentDisplay* meterWatts =
      addDisplay(this, "meterWatts", 9120, 5940, 1200, 540, {.digits = 3, .decimals = 0, .colour = Qt::green});
  meterWatts->setShowSign(true);
  addLabel(this, "Label5", 10440, 6120, 1455, 315, "Watts")->setBuddy(meterWatts);
  SevenSegmentDisplay* meterVoltAmps =
      addDisplay(this, "meterVoltAmps", 9120, 6600, 1200, 540, {.digits = 4, .decimals = 0, .colour = kMeterGreen});
  addLabel(this, "Label4", 10440, 6780, 1515, 315, "Volt-Amps")->setBuddy(meterVoltAmps);
  SevenSegmentDisplay* meterPowerFactor = addDisplay(this, "MeterPowerFactor", 9120, 7320, 1200, 540,
                                                     {.digits = 3, .decimals = 2, .colour = kMeterGreen});
  meterPowerFactor->setShowSign(true);
  addLabel(this, "Label3", 10440, 7320, 1455, 555, "Power Factor")->setBuddy(meterPowerFactor);

  addCopyButton(this, 11040, 7920, 855, 375);

  for (PositionControl* c : std::initializer_list<PositionControl*>{knobVolts, knobCurrent, knobHarmonic, sldrPhase})
    onChange(c, [this] { toy_.DrawWaveforms(); });
  onToggle(chkShowCursor_, [this] { toy_.DrawWaveforms(); });
  wireDrag(pctGraphs_, toy_.cursor, [this] { toy_.DrawWaveforms(); });
  copyOnDoubleClick(pctGraphs_);

  toy_.attach(this,
              {knobVolts, knobCurrent, knobHarmonic, sldrPhase, switchPort(chkShowCursor_), meterRMSVolts,
               meterRMSAmps, meterHarmonic, meterWatts, meterVoltAmps, meterPowerFactor, textPort(lblFundamental)},
              &pctGraphs_->canvas());
}

void HarmonicPowerFlowWindow::captionsApplied() {
  chkShowCursor_->setToolTip(tr8("Try grabbing and sliding the cursor with your mouse!"));
}

void HarmonicPowerFlowWindow::focusInEvent(QFocusEvent* e) {
  ToyWindow::focusInEvent(e);
  update();
}

}  // namespace klarion
