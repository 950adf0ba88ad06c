#include "toys/harmonic_sequence/ui/harmonic_sequence_window.h"

#include "shell/builders.h"
#include "shell/windows.h"

namespace klarion {

namespace {
const PositionSpec kKnob{.min = 1, .max = 12, .position = 2, .arrowStep = 0.1, .pageStep = 1};
}  // namespace

HarmonicSequenceWindow::HarmonicSequenceWindow()
    : ToyWindow(QStringLiteral("frmHarmonicSequence")), toy_(Windows::state<hseq::HarmonicSequence>()) {
  setGeometryTwips(0, 450, 11865, 8505);
  setFixedSize(size());
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  setTitlePhrase("Harmonic Sequence Klarion", QStringLiteral("  2.0.2"));

  QLabel* label8 = build::label(this, "Label8", 120, 0, 11715, 315, Qt::AlignLeft,
                                build::designFont("Tahoma", 9.75, true));
  caption(label8, "Dorvan's  Harmonic Sequence Klarion");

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
  addLabel(this, "lblHarm(2)", 9300, 3840, 2475, 855, "-- Harmonic order --", Qt::AlignHCenter | Qt::AlignTop);

  QGroupBox* frame1 = addFrame(this, "Frame1", 9360, 6000, 2415, 1575, "Negative rotation");
  QRadioButton* optReverseRotate = addOption(frame1, "optReverseRotate", 120, 240, 2175, 615,
                                             "Reverse rotation - intuitive, but wrong.");
  QRadioButton* optReverseOrder =
      addOption(frame1, "optReverseOrder", 120, 840, 2175, 615, "Reverse order - correct.");
  optReverseRotate->setChecked(true);

  QPushButton* advice = addAdviceButton(this, "Harmonic sequence", 8760, 7860);
  advice->raise();
  QPushButton* cmdCopy = addButton(this, "cmdCopy", 10740, 7980, 975, 375, "Copy");

  onChange(knob, [this] { toy_.OnKnobChanged(); });
  onClick(chkShowCursor, [this] { toy_.OnShowCursorClicked(); });
  wireDrag(pctGraphs_, toy_.cursor, [this] { toy_.RedrawGraphs(); });
  connect(pctGraphs_, &Surface::doubleClicked, this, guard([this] { toy_.Copy(); }));
  onClick(cmdCopy, [this] { toy_.Copy(); });

  toy_.attach(this, {knob, sevseg, switchPort(chkShowCursor), switchPort(optReverseOrder)},
              &pctGraphs_->canvas());
}

HarmonicSequenceWindow::~HarmonicSequenceWindow() { toy_.detach(); }

void HarmonicSequenceWindow::Load() {
  guarded([this] {
    toy_.Load();
    UpdateLanguagesOnThisForm();
  });
}

void HarmonicSequenceWindow::UpdateLanguagesOnThisForm() {
  TranslatePhrases(toy_.phrases);
  applyCaptions();
  toy_.font = languageFont();
  guarded([this] { toy_.RedrawGraphs(); });
  update();
}

}  // namespace klarion
