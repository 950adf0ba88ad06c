#include "toys/harmonic_sequence/ui/harmonic_sequence_window.h"

#include "shell/builders.h"
#include "shell/windows.h"
#include "toys/ui/toy_accessibility.h"

namespace klarion {

namespace {
// The toy reads the knob rounded to the nearest whole number.
const PositionSpec kKnob{.min = 1, .max = 12, .position = 2, .stepping = PositionControl::Stepping::Nearest};
}  // namespace

HarmonicSequenceWindow::HarmonicSequenceWindow()
    : ToyWindow(QStringLiteral("frmHarmonicSequence"), Windows::state<hseq::HarmonicSequence>()),
      toy_(Windows::state<hseq::HarmonicSequence>()) {
  setGeometryTwips(0, 450, 11865, 8505);
  setFixedSize(size());
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  setTitlePhrase("Harmonic Sequence Klarion", QStringLiteral("  2.0.2"));

  addTitle("Label8", 120, 0, 8640, 315, "Dorvan's  Harmonic Sequence Klarion");
  addMenuButton(this, 8940, 0);

  pctGraphs_ = addSurface(this, "pctGraphs", 120, 300, 9105, 8055, [this] {
    toy_.RedrawGraphs();
    toy_.StepVectors();
  });

  QCheckBox* chkShowCursor = addCheck(this, "chkShowCursor", 9300, 300, 2475, 255, "Show cursor");
  chkShowCursor->setToolTip(QStringLiteral("Try grabbing and sliding the cursor with your mouse!"));

  Knob* knob = addKnob(this, "knobHarmonic(2)", 9300, 2340, 1515, 1395, kKnob);
  knob->setIndicatorColor(QColor(0, 255, 0));
  SevenSegmentDisplay* sevseg = addDisplay(this, "sevsegHarmonic(2)", 10980, 2940, 735, 555,
                                           {.digits = 2, .decimals = 0, .colour = QColor(128, 255, 0)});
  addLabel(this, "lblHarm(2)", 9300, 3840, 2475, 855, "-- Harmonic order --", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(knob);
  accessibility::setNamePhrase(sevseg, "-- Harmonic order --");

  QGroupBox* frame1 = addFrame(this, "Frame1", 9360, 6000, 2415, 1575, "Negative rotation");
  QRadioButton* optReverseRotate = addOption(frame1, "optReverseRotate", 120, 240, 2175, 615,
                                             "Reverse rotation - intuitive, but wrong.");
  QRadioButton* optReverseOrder =
      addOption(frame1, "optReverseOrder", 120, 840, 2175, 615, "Reverse order - correct.");
  optReverseRotate->setChecked(true);

  QPushButton* advice = addAdviceButton(this, "Harmonic sequence", 8760, 7860);
  advice->raise();
  addCopyButton(this, 10740, 7980, 975, 375);

  onChange(knob, [this] { toy_.OnKnobChanged(); });
  onClick(chkShowCursor, [this] { toy_.OnShowCursorClicked(); });
  wireDrag(pctGraphs_, toy_.cursor, [this] { toy_.RedrawGraphs(); });
  copyOnDoubleClick(pctGraphs_);

  toy_.attach(this, {knob, sevseg, switchPort(chkShowCursor), switchPort(optReverseOrder)},
              &pctGraphs_->canvas());
}

}  // namespace klarion
