#include "toys/source_impedance/ui/source_impedance_window.h"

#include <QFontMetrics>
#include <QStyle>

#include "shell/builders.h"
#include "shell/windows.h"

namespace klarion {

namespace {
const PositionSpec kLoad{.min = 0, .max = 1.5, .position = 1.0, .majorTicks = 4, .minorTicks = 4, .labels = true};
const PositionSpec kImpedance{.min = 0, .max = 1, .position = 0, .majorTicks = 6, .minorTicks = 1, .labels = true};
const PositionSpec kResonantFrequency{.min = 0, .max = 220, .position = 25, .majorTicks = 5, .minorTicks = 0};
const PositionSpec kQ{.min = 0.1, .max = 1.0, .position = 0.7, .majorTicks = 4, .minorTicks = 2};
const QColor kIndicatorOn(255, 0, 0), kIndicatorOff(128, 128, 128);

// Puts an option's caption on two lines when one is wider than the button.
void fitCaption(QAbstractButton* b) {
  const QString text = b->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QFontMetrics fm(b->font());
  const int room = b->width() - b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) -
                   b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b) - 4;
  int cut = text.size();
  while (cut > 0 && fm.horizontalAdvance(text.left(cut)) > room) cut = text.lastIndexOf(QLatin1Char(' '), cut - 1);
  if (cut <= 0 || cut == text.size()) {
    b->setText(text);
    return;
  }
  b->setText(text.left(cut) + QLatin1Char('\n') + text.mid(cut + 1));
}
}  // namespace

SourceImpedanceWindow::SourceImpedanceWindow()
    : ToyWindow(QStringLiteral("frmHarmonicsImpedance"), Windows::state<si::SourceImpedance>()),
      toy_(Windows::state<si::SourceImpedance>()) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setGeometryTwips(0, 450, 11880, 8520);
  setFixedSize(size());
  setTitlePhrase("Source Impedance  Klarion", QStringLiteral("  1.0.7"));

  addTitle("lblHarmonicsKlarion", 240, 0, 8580, 315, "Dorvan's  Source Impedance Klarion");
  addMenuButton(this, 9000, 0);

  pctGraphs_ = addSurface(this, "pctGraphs", 120, 300, 9165, 8055, [this] { toy_.Redraw(); });
  addAdviceButton(pctGraphs_, "Harmonic distortion", 8760 - 120, 7860 - 300);

  QGroupBox* frame1 = addFrame(this, "Frame1", 9420, 300, 2355, 1335, nullptr);
  // Each option is tall enough for a caption on two lines.
  optThreePhase_ = addOption(frame1, "optThreePhase", 120, 240, 2052, 480, "Three-phase electronic load");
  optOnePhase_ = addOption(frame1, "optOnePhase", 120, 720, 2052, 480, "One-phase electronic load");
  QRadioButton* optThreePhase = optThreePhase_;
  optThreePhase->setChecked(true);

  Knob* knobLoad = addKnob(this, "knobLoad", 10080, 1740, 975, 1035, kLoad);
  addLabel(this, "Label1", 9360, 2820, 2415, 315, "Load", Qt::AlignHCenter | Qt::AlignTop)->setBuddy(knobLoad);

  QGroupBox* controls = addFrame(this, "frmHarmonicsControls", 9420, 3360, 2355, 4515, "Source Impedance");
  PositionSpec r = kImpedance, x = kImpedance;
  r.position = 0.3;
  x.position = 0.4;
  Slider* sldrR = addSlider(controls, "sldrResistiveImpedance", Qt::Vertical, 600, 300, 195, 1635, r);
  Slider* sldrX = addSlider(controls, "sldrInductiveImpedance", Qt::Vertical, 1440, 300, 195, 1635, x);
  addLabel(controls, "lblResistiveImpedance", 120, 1920, 1035, 375, "Resistive Impedance",
           Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(sldrR);
  addLabel(controls, "lblInductiveImpedance", 1140, 1920, 1155, 375, "Inductive Impedance",
           Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(sldrX);

  QGroupBox* resonant = addFrame(controls, "frmResonantImpedance", 120, 2460, 2115, 1935, "Resonant Impedance");
  chkResonance_ = addCheck(resonant, "chkResonance", 240, 240, 1755, 252, "Resonance");
  sldrResonantFrequency_ =
      addSlider(resonant, "sldrResonantFrequency", Qt::Horizontal, 120, 600, 1872, 192, kResonantFrequency);
  lblResonantFrequency_ = addLabel(resonant, "lblResonantFrequency", 180, 840, 1752, 492, "Resonant frequency",
                                   Qt::AlignHCenter | Qt::AlignTop);
  knobQ_ = addKnob(resonant, "knobQ", 1140, 1080, 732, 792, kQ);
  lblQ_ = build::label(resonant, "lblQ", 660, 1440, 432, 192, Qt::AlignRight | Qt::AlignTop);
  lblQ_->setText(QStringLiteral("\"Q\""));
  lblResonantFrequency_->setBuddy(sldrResonantFrequency_);
  lblQ_->setBuddy(knobQ_);

  addCopyButton(this, 10860, 7980, 855, 375);

  for (PositionControl* c : std::initializer_list<PositionControl*>{sldrR, sldrX, sldrResonantFrequency_, knobQ_})
    onChange(c, [this] { toy_.Redraw(); });
  // A click, or the toy's load step turning resonance off.
  onToggle(chkResonance_, [this] { ResonanceClicked(); });
  ResonanceClicked();
  copyOnDoubleClick(pctGraphs_);

  toy_.attach(this,
              {switchPort(optThreePhase), switchPort(chkResonance_), sldrR, sldrX, sldrResonantFrequency_, knobQ_,
               knobLoad},
              &pctGraphs_->canvas());
}

void SourceImpedanceWindow::ResonanceClicked() {
  const bool on = chkResonance_->isChecked();
  sldrResonantFrequency_->setEnabled(on);
  sldrResonantFrequency_->setPointerIndicatorColor(on ? kIndicatorOn : kIndicatorOff);
  lblResonantFrequency_->setEnabled(on);
  knobQ_->setEnabled(on);
  knobQ_->setIndicatorColor(on ? kIndicatorOn : kIndicatorOff);
  lblQ_->setEnabled(on);
}

void SourceImpedanceWindow::captionsApplied() {
  fitCaption(optThreePhase_);
  fitCaption(optOnePhase_);
}

}  // namespace klarion
