#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"

#include <QApplication>
#include <QClipboard>

#include "advice/ui/advice.h"
#include "app/shell/artwork.h"
#include "app/shell/builders.h"
#include "app/shell/copied_to_clipboard.h"
#include "app/shell/messages.h"
#include "app/shell/windows.h"
#include "i18n/languages.h"

namespace klarion {

namespace {
void configureKnob(Knob* k) {
  k->setLimits(0, 1.2);
  k->setTicks(5, 4, false);
  k->setArrowStep(0.1);
  k->setPageStep(0.2);
}
}  // namespace

FundamentalPowerFlowWindow::FundamentalPowerFlowWindow()
    : Form(QStringLiteral("frmFundamentalPowerFlow")),
      toy_(Windows::state<fpf::FundamentalPowerFlow>()) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(-30, 450, 11940, 8445);

  label8_ = build::label(this, "Label8", 120, 120, 8712, 312, Qt::AlignLeft,
                         build::designFont("Tahoma", 9.75, true));

  pctGraphs_ = new Surface(QStringLiteral("pctGraphs"), fpf::kGraphsWidth, fpf::kGraphsHeight, this);
  placeTwips(pctGraphs_, 120, 420, 8715, 7875);

  cmdAdvice_ = new QPushButton(pctGraphs_);
  cmdAdvice_->setObjectName(QStringLiteral("cmdAdvice"));
  placeTwips(cmdAdvice_, 8220, 7320, 375, 375);
  cmdAdvice_->setIcon(QIcon(artwork::adviceIcon(cmdAdvice_->width(), devicePixelRatioF())));
  cmdAdvice_->setIconSize(cmdAdvice_->size());
  cmdAdvice_->setFlat(true);
  cmdAdvice_->setStyleSheet(QStringLiteral("QPushButton { background: black; border: none; }"));
  cmdAdvice_->setCursor(Qt::PointingHandCursor);
  connect(cmdAdvice_, &QPushButton::clicked, this,
          [] { Advice::ShowAdvice(QStringLiteral("Fundamental Power Flow")); });

  frame1_ = build::frame(this, "Frame1", 8940, 240, 2955, 1212);
  knobVolts_ = new Knob(frame1_);
  knobVolts_->setObjectName(QStringLiteral("knobVolts"));
  placeTwips(knobVolts_, 120, 240, 972, 912);
  configureKnob(knobVolts_);
  knobVolts_->setPosition(1.0);
  meterRMSVolts_ = new SevenSegmentDisplay(frame1_);
  meterRMSVolts_->setObjectName(QStringLiteral("meterRMSVolts"));
  placeTwips(meterRMSVolts_, 1200, 360, 780, 420);
  meterRMSVolts_->setDigits(3);
  meterRMSVolts_->setDecimals(0);
  meterRMSVolts_->setSegmentColor(Qt::white);
  label1_ = build::label(frame1_, "Label1", 2040, 360, 732, 432);

  frame2_ = build::frame(this, "Frame2", 8940, 1560, 2955, 1752);
  knobCurrent_ = new Knob(frame2_);
  knobCurrent_->setObjectName(QStringLiteral("knobCurrent"));
  placeTwips(knobCurrent_, 120, 240, 1092, 1032);
  configureKnob(knobCurrent_);
  knobCurrent_->setPosition(1.0);
  meterRMSAmps_ = new SevenSegmentDisplay(frame2_);
  meterRMSAmps_->setObjectName(QStringLiteral("meterRMSAmps"));
  placeTwips(meterRMSAmps_, 1200, 360, 780, 420);
  meterRMSAmps_->setDigits(3);
  meterRMSAmps_->setDecimals(2);
  meterRMSAmps_->setSegmentColor(Qt::yellow);
  label2_ = build::label(frame2_, "Label2", 2040, 360, 792, 372);
  sldrPhase_ = new Slider(Qt::Horizontal, frame2_);
  sldrPhase_->setObjectName(QStringLiteral("sldrPhase(1)"));
  placeTwips(sldrPhase_, 240, 1200, 2532, 192);
  sldrPhase_->setLimits(-3.14159, 3.14159);
  sldrPhase_->setTicks(5, 0, true, 2);
  sldrPhase_->setArrowStep(0.05);
  sldrPhase_->setPageStep(0.5);
  lblPhase_ = build::label(frame2_, "lblPhase(1)", 120, 1440, 2772, 252);
  lblPhase_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  pctTriangle_ = new Surface(QStringLiteral("pctTriangle"), fpf::kTriangleSize, fpf::kTriangleSize, this);
  placeTwips(pctTriangle_, 9000, 3360, 2892, 2892);

  frame3_ = build::frame(this, "Frame3", 8940, 6360, 2955, 1752);
  lblRelativeAngle_ = build::label(frame3_, "lblRelativeAngle", 120, 240, 2592, 372);
  lblCosine_ = build::label(frame3_, "lblCosine", 120, 720, 2592, 312);
  label7_ = build::label(frame3_, "Label7", 120, 960, 2652, 732);

  cmdCopy_ = build::button(this, "cmdCopy", 10920, 8160, 972, 252);

  // The toy reacts to position changes unless it is setting the controls itself.
  for (auto* k : {knobVolts_, knobCurrent_})
    connect(k, &Knob::positionChanged, this, [this] { guarded([this] { toy_.OnControlChanged(); }); });
  connect(sldrPhase_, &Slider::positionChanged, this,
          [this] { guarded([this] { toy_.OnControlChanged(); }); });

  connect(pctGraphs_, &Surface::mouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
            guarded([&] { toy_.GraphsMouseDown(x, y); });
          });
  connect(pctGraphs_, &Surface::mouseMove, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
            guarded([&] { toy_.GraphsMouseMove(x, y); });
          });
  connect(pctGraphs_, &Surface::mouseUp, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
            guarded([&] { toy_.GraphsMouseUp(x, y); });
          });
  connect(pctGraphs_, &Surface::doubleClicked, this, [this] { guarded([this] { toy_.Copy(); }); });
  connect(cmdCopy_, &QPushButton::clicked, this, [this] { guarded([this] { toy_.Copy(); }); });
  connect(pctGraphs_, &Surface::needsRedraw, this,
          [this] { guarded([this] { toy_.DrawWaveforms(); }); });

  connect(pctTriangle_, &Surface::mouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
            guarded([&] { toy_.TriangleMouseDown(x, y); });
          });
  connect(pctTriangle_, &Surface::mouseMove, this,
          [this](Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) {
            guarded([&] { toy_.TriangleMouseMove(b.testFlag(Qt::LeftButton), x, y); });
          });
  connect(pctTriangle_, &Surface::mouseUp, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, float x, float y) {
            guarded([&] { toy_.TriangleMouseUp(b == Qt::LeftButton, x, y); });
          });
  connect(pctTriangle_, &Surface::doubleClicked, this,
          [this] { guarded([this] { toy_.TriangleDoubleClick(); }); });
  connect(pctTriangle_, &Surface::needsRedraw, this,
          [this] { guarded([this] { toy_.DrawPowerTriangle(); }); });

  toy_.attach(this, &pctGraphs_->canvas(), &pctTriangle_->canvas());
}

FundamentalPowerFlowWindow::~FundamentalPowerFlowWindow() { toy_.detach(); }

void FundamentalPowerFlowWindow::Load() {
  guarded([this] {
    toy_.Load();
    UpdateLanguagesOnThisForm();
  });
}

void FundamentalPowerFlowWindow::UpdateLanguagesOnThisForm() {
  fpf::Phrases& p = toy_.phrases;
  const auto t = [](const char* phrase) { return i18n::Translate(phrase); };
  p.volts = t("Volts");
  p.amps = t("Amps");
  p.watts = t("Watts");
  p.var = t("VAR");
  p.voltAmps = t("Volt-Amps");
  p.powerFactor = t("Power Factor");
  p.powerTriangle = t("Power Triangle");
  p.grabMe = t("Grab me!");
  p.ampsPhaseAngle = t("Amps phase angle = ");
  p.cosineOf = t("The cosine of ");
  p.degrees = t("degrees.");
  p.positiveWatts = t("Positive Watts = ");
  p.negativeWatts = t("Negative Watts = ");
  p.totalWatts = t("Total Watts = ");

  setWindowTitle(tr8("Fundamental Power Flow Klarion ") + QStringLiteral(" 2.1.0"));
  applyLanguageFont(this);
  const std::pair<QWidget*, const char*> captions[] = {
      {label8_, "Dorvan's  Fundamental Volts-Amps-Watts Klarion"},
      {frame1_, "Volts"},
      {label1_, "Volts RMS"},
      {frame2_, "Amps"},
      {label2_, "Amps RMS"},
      {lblPhase_, "Amps phase angle"},
      {frame3_, "Displacement power factor"},
      {lblRelativeAngle_, "Relative angle"},
      {lblCosine_, "Cosine"},
      {label7_, "For FUNDAMENTAL voltage and current, PF = cosine."},
      {cmdCopy_, "Copy"},
  };
  for (const auto& [widget, phrase] : captions) {
    if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(tr8(phrase));
    else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(tr8(phrase));
    else if (auto* b = qobject_cast<QPushButton*>(widget)) b->setText(tr8(phrase));
    applyLanguageFont(widget);
  }
  toy_.fontName = i18n::State().FontName;
  toy_.fontCharset = i18n::State().FontCharset;
  guarded([this] { toy_.Recalculate(); });
  update();
}

void FundamentalPowerFlowWindow::setRelativeAngleText(const std::string& t) {
  lblRelativeAngle_->setText(QString::fromStdString(t));
}

void FundamentalPowerFlowWindow::setCosineText(const std::string& t) {
  lblCosine_->setText(QString::fromStdString(t));
}

void FundamentalPowerFlowWindow::clearClipboard() {
  if (QClipboard* cb = QApplication::clipboard()) cb->clear();
}

void FundamentalPowerFlowWindow::putGraphsOnClipboard() {
  if (QClipboard* cb = QApplication::clipboard()) cb->setImage(pctGraphs_->image());
}

void FundamentalPowerFlowWindow::putTriangleOnClipboard() {
  if (QClipboard* cb = QApplication::clipboard()) cb->setImage(pctTriangle_->image());
}

void FundamentalPowerFlowWindow::showCopiedBanner() {
  if (CopiedToClipboard* banner = Windows::copiedToClipboard()) banner->present();
}

void FundamentalPowerFlowWindow::yield() {
  // Pending timers and paints run; user input waits until the handler returns.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace klarion
