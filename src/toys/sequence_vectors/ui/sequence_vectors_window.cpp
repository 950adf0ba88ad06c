#include "toys/sequence_vectors/ui/sequence_vectors_window.h"

#include <QEvent>

#include "shell/builders.h"
#include "shell/windows.h"

namespace klarion {

namespace {
const PositionSpec kMagnitude{.min = 0, .max = 1.5, .position = 0, .majorTicks = 4, .minorTicks = 1, .labels = true, .labelDecimals = 1};
const PositionSpec kAngle{.min = -3.14159, .max = 3.14159, .position = 0};
}  // namespace

SequenceVectorsWindow::SequenceVectorsWindow()
    : ToyWindow(QStringLiteral("frmSequenceVectors"), Windows::state<seqv::SequenceVectors>()),
      toy_(Windows::state<seqv::SequenceVectors>()) {
  setGeometryTwips(0, 450, 11955, 8730);
  setFixedSize(size());
  setTitlePhrase("Sequence Vector Klarion ", QStringLiteral("2.0.2"));

  // 555 twips narrower than designed, ending 60 twips short of the frame on
  // its right, which a long translation would otherwise run into.
  addTitle("Label1", 120, 0, 8130, 555, "Sequence Vectors Klarion - Three-phase - Fundamental only, no harmonics");
  addMenuButton(this, 8370, 0);

  picture1_ = addSurface(this, "Picture1", 120, 540, 8535, 8055, [this] { toy_.DrawVectors(); });
  picture1_->setMouseTracking(true);  // hovering highlights a diagram with no button held
  picture1_->installEventFilter(this);

  QGroupBox* frame5 = addFrame(this, "Frame5", 8760, 120, 3075, 1755, nullptr);
  QPushButton* cmdGo = addButton(frame5, "cmdGo", 240, 1140, 1335, 375, nullptr);
  Slider* positive = addSlider(frame5, "knobPositiveAmplitude", Qt::Vertical, 2160, 120, 795, 1515, kMagnitude);
  addLabel(frame5, "Label6", 600, 240, 1515, 675, "Positive-sequence magnitude", Qt::AlignRight | Qt::AlignTop)
      ->setBuddy(positive);

  QGroupBox* frame3 = addFrame(this, "Frame3", 8760, 1800, 3075, 1815, nullptr);
  Slider* negativeAngle = addSlider(frame3, "sldrNegativeAngle", Qt::Horizontal, 120, 720, 1515, 315, kAngle);
  Slider* negative = addSlider(frame3, "knobNegativeAmplitude", Qt::Vertical, 2160, 120, 855, 1515, kMagnitude);
  addLabel(frame3, "Label3", 120, 1080, 1755, 555, "Negative-sequence relative angle",
           Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(negativeAngle);
  addLabel(frame3, "Label4", 480, 240, 1635, 615, "Negative-sequence magnitude", Qt::AlignRight | Qt::AlignTop)
      ->setBuddy(negative);

  // 15 twips shorter than designed, ending where the Examples frame begins.
  QGroupBox* frame4 = addFrame(this, "Frame4", 8760, 3600, 3075, 1680, nullptr);
  Slider* zeroAngle = addSlider(frame4, "sldrZeroAngle", Qt::Horizontal, 120, 720, 1512, 252, kAngle);
  Slider* zero = addSlider(frame4, "knobZeroAmplitude", Qt::Vertical, 2160, 120, 855, 1515, kMagnitude);
  addLabel(frame4, "Label2", 240, 960, 1575, 615, "Zero-sequence relative angle", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(zeroAngle);
  addLabel(frame4, "Label5", 480, 240, 1635, 555, "Zero-sequence magnitude", Qt::AlignRight | Qt::AlignTop)
      ->setBuddy(zero);

  // 75 twips shorter than designed: it ends where the Concepts frame below
  // begins, whose title would otherwise sit on its bottom border.
  QGroupBox* frame2 = addFrame(this, "Frame2", 8760, 5280, 3135, 1560, "Examples");
  // 390 twips high, not 435: the three would overlap by a pixel; two pixels apart instead.
  QPushButton* cmdBalanced = addButton(frame2, "cmdBalanced", 120, 240, 2895, 390, "Balanced");
  QPushButton* cmdUnbalanced = addButton(frame2, "cmdUnbalanced", 120, 660, 2895, 390, "Unbalanced");
  QPushButton* cmdPhaseToPhase = addButton(frame2, "cmdPhaseToPhase", 120, 1080, 2895, 390, "Phase-to-phase");

  // 45 twips shorter than designed, so that its bottom border ends above the
  // two buttons under it instead of running along their top edge.
  QGroupBox* frame1 = addFrame(this, "Frame1", 8700, 6840, 3195, 1410, "Concepts");
  addOption(frame1, "optReverseRotate", 120, 240, 3015, 375, "Reverse rotate (wrong!)");
  QRadioButton* optReverseOrder = addOption(frame1, "optReverseOrder", 120, 600, 3015, 435, "Reverse order (correct!)");
  optReverseOrder->setChecked(true);
  QCheckBox* chkShowSumOfSums =
      addCheck(frame1, "chkShowSumOfSums", 120, 1080, 2955, 315, "Show fundamental neutral");

  addAdviceButton(this, "Sequence Vectors", 8160, 8040);
  QPushButton* cmdShowHideSum = addButton(this, "cmdShowHideSum", 8760, 8280, 2115, 375, nullptr);
  // 60 twips left of its design place, off the window's edge: its right edge
  // 120 twips inside it, as the three slider frames'.
  addCopyButton(this, 10980, 8280, 855, 375);

  Slider* sliders[seqv::kSliders] = {positive, negative, negativeAngle, zero, zeroAngle};
  seqv::Controls controls;
  for (int i = 0; i < seqv::kSliders; ++i) {
    const auto which = static_cast<seqv::SliderId>(i);
    Slider* s = sliders[i];
    controls.sliders[i] = s;
    onChange(s, [this, which] { toy_.OnSliderChanged(which); });
    connect(s, &PositionControl::mousePressedOnControl, this, guard([this, which] { toy_.OnSliderMouseDown(which); }));
    connect(s, &PositionControl::mouseReleasedOnControl, this, guard([this, which] { toy_.OnSliderMouseUp(which); }));
    s->setPointerIndicatorColor(Qt::red);
  }
  onClick(cmdGo, [this] { toy_.OnGoClicked(); });
  onClick(cmdShowHideSum, [this] { toy_.OnShowHideClicked(); });
  onClick(chkShowSumOfSums, [this] { toy_.OnShowNeutralClicked(); });
  onClick(cmdBalanced, [this] { toy_.ApplyExample(seqv::Example::Balanced); });
  onClick(cmdUnbalanced, [this] { toy_.ApplyExample(seqv::Example::Unbalanced); });
  onClick(cmdPhaseToPhase, [this] { toy_.ApplyExample(seqv::Example::PhaseToPhase); });
  wireDrag(picture1_, toy_.tipHandle, nullptr);
  copyOnDoubleClick(picture1_);

  controls.optReverseOrder = switchPort(optReverseOrder);
  controls.chkShowSumOfSums = switchPort(chkShowSumOfSums);
  controls.cmdGo = textPort(cmdGo);
  controls.cmdShowHideSum = textPort(cmdShowHideSum);
  toy_.attach(this, controls, &picture1_->canvas());
}

bool SequenceVectorsWindow::eventFilter(QObject* watched, QEvent* event) {
  // Losing the focus ends any grab of a phase tip.
  if (watched == picture1_ && event->type() == QEvent::FocusOut)
    guarded([this] { toy_.PictureLostFocus(); });
  return ToyWindow::eventFilter(watched, event);
}

}  // namespace klarion
