/*
 * Builds the fixed-size fundamental power flow window, with every widget placed in twips. It holds
 * the waveform surface, the Volts and Amps frames with their knobs, meters and phase slider, the
 * power triangle surface, and a displacement power factor frame. The toy comes from
 * Windows::state, so its state outlives the window. The constructor forwards control changes,
 * cursor drags, triangle-handle drags and double clicks to the toy. Only then does it hand the toy
 * its ports and both canvases through attach.
 */
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"

#include "shell/builders.h"
#include "shell/windows.h"
#include "toys/ui/toy_accessibility.h"

namespace klarion {

namespace {
// Shared by the volts and amps knobs: 0 to 1.2, starting at 1.0.
const PositionSpec kKnob{.min = 0, .max = 1.2, .position = 1.0, .majorTicks = 5, .minorTicks = 4};
// About ±π on the phase slider, with scale labels at two decimals, starting in phase at 0.
const PositionSpec kPhase{.min = -3.14159, .max = 3.14159, .position = 0, .majorTicks = 5, .minorTicks = 0, .labels = true, .labelDecimals = 2};
}  // namespace

FundamentalPowerFlowWindow::FundamentalPowerFlowWindow()
    : ToyWindow(QStringLiteral("frmFundamentalPowerFlow"), Windows::state<fpf::FundamentalPowerFlow>()),
      toy_(Windows::state<fpf::FundamentalPowerFlow>()) {
  setGeometryTwips(-30, 450, 11940, 8445);
  // Locks the size that setGeometryTwips just set, so it must come after that call.
  setFixedSize(size());
  setTitlePhrase("Fundamental Power Flow Klarion ", QStringLiteral(" 2.1.0"));

  addTitle("Label8", 120, 120, 8340, 312, "Dorvan's  Fundamental Volts-Amps-Watts Klarion");
  addMenuButton(this, 8535, 105, 300);

  pctGraphs_ = addSurface(this, "pctGraphs", 120, 420, 8715, 7875, [this] { toy_.DrawWaveforms(); });
  // The advice button's parent is the graphs surface itself, not the window.
  addAdviceButton(pctGraphs_, "Fundamental Power Flow", 8220, 7320);

  QGroupBox* frame1 = addFrame(this, "Frame1", 8940, 240, 2955, 1212, "Volts");
  Knob* knobVolts = addKnob(frame1, "knobVolts", 120, 240, 972, 912, kKnob);
  SevenSegmentDisplay* meterRMSVolts =
      addDisplay(frame1, "meterRMSVolts", 1200, 360, 780, 420, {.digits = 3, .decimals = 0, .colour = Qt::white});
  // The buddy ties the caption to the meter it names.
  addLabel(frame1, "Label1", 2040, 360, 732, 432, "Volts RMS")->setBuddy(meterRMSVolts);

  QGroupBox* frame2 = addFrame(this, "Frame2", 8940, 1560, 2955, 1752, "Amps");
  Knob* knobCurrent = addKnob(frame2, "knobCurrent", 120, 240, 1092, 1032, kKnob);
  SevenSegmentDisplay* meterRMSAmps =
      addDisplay(frame2, "meterRMSAmps", 1200, 360, 780, 420, {.digits = 3, .decimals = 2, .colour = Qt::yellow});
  addLabel(frame2, "Label2", 2040, 360, 792, 372, "Amps RMS")->setBuddy(meterRMSAmps);
  Slider* sldrPhase = addSlider(frame2, "sldrPhase(1)", Qt::Horizontal, 240, 1200, 2532, 192, kPhase);
  addLabel(frame2, "lblPhase(1)", 120, 1440, 2772, 252, "Amps phase angle", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(sldrPhase);

  pctTriangle_ = addSurface(this, "pctTriangle", 9000, 3360, 2892, 2892, [this] { toy_.DrawPowerTriangle(); });
  // The triangle surface has no caption, so it gets an accessible name of its own.
  accessibility::setNamePhrase(pctTriangle_, "Power Triangle");

  QGroupBox* frame3 = addFrame(this, "Frame3", 8940, 6360, 2955, 1752, "Displacement power factor");
  QLabel* lblRelativeAngle = addLabel(frame3, "lblRelativeAngle", 120, 240, 2592, 372, "Relative angle");
  QLabel* lblCosine = addLabel(frame3, "lblCosine", 120, 720, 2592, 312, "Cosine");
  addLabel(frame3, "Label7", 120, 960, 2652, 732, "For FUNDAMENTAL voltage and current, PF = cosine.");

  addCopyButton(this, 10920, 8160, 972, 252);

  // The toy reacts to position changes unless it is setting the controls itself.
  for (PositionControl* c : std::initializer_list<PositionControl*>{knobVolts, knobCurrent, sldrPhase})
    onChange(c, [this] { toy_.OnControlChanged(); });
  // Dragging on the graphs moves toy_.cursor and has the toy recalculate.
  wireDrag(pctGraphs_, toy_.cursor, [this] { toy_.Recalculate(); });
  // The menu's Copy on either surface does what a double click on it does.
  SurfaceMouse graphsCopy;
  graphsCopy.doubleClick = [this] { toy_.Copy(); };
  wireMouse(pctGraphs_, graphsCopy);
  // A left drag on the triangle moves toy_.triangleHandle.
  wireLeftDrag(pctTriangle_, toy_.triangleHandle);
  SurfaceMouse triangleCopy;
  // On the triangle, a double click runs TriangleDoubleClick rather than Copy.
  triangleCopy.doubleClick = [this] { toy_.TriangleDoubleClick(); };
  wireMouse(pctTriangle_, triangleCopy);

  // Comes last, once every control and surface exists. The labels are wrapped with textPort so the
  // toy can write to them.
  toy_.attach(this,
              {knobVolts, knobCurrent, sldrPhase, meterRMSVolts, meterRMSAmps, textPort(lblRelativeAngle),
               textPort(lblCosine)},
              &pctGraphs_->canvas(), &pctTriangle_->canvas());
}

}  // namespace klarion
