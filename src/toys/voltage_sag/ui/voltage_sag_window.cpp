#include "toys/voltage_sag/ui/voltage_sag_window.h"

#include <QPainter>

#include "shell/builders.h"
#include "shell/windows.h"
#include "toys/ui/toy_accessibility.h"

namespace klarion {

namespace {

using Id = sag::Slider;

const PositionSpec kImpedance{.min = 0.1, .max = 1.5, .position = 0.5};
// The toy reads the capacitor slider rounded down (one capacitor value per whole number).
const PositionSpec kCapacitor{.min = 11, .max = 20, .position = 15, .stepping = PositionControl::Stepping::Floor};
const PositionSpec kEfficiency{.min = 50, .max = 99, .position = 85};
const PositionSpec kLoad{.min = 10, .max = 5000, .position = 1000};
const PositionSpec kDepth{.min = 0, .max = 1.1, .position = 1.0};
const PositionSpec kDuration{.min = 0.1, .max = 6, .position = 2.0};

// An 18 x 18 pixel prohibition sign (a ring with a diagonal bar), centred in
// a box of 23 x 23 pixels, painted in its own colours even inside the disabled
// frame, and scaled with the box at a zoom. The box sits just right of the
// "Fig 3d" caption and inside the frame's border.
class ProhibitionSign : public QLabel {
 public:
  ProhibitionSign(QWidget* parent, const char* name, QColor colour) : QLabel(parent), colour_(colour) {
    setObjectName(QString::fromLatin1(name));
    placeTwips(this, 975, 975, kSide, kSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal px = width() / (kSide / 15.0);  // one pixel of the sign at 100 %
    p.setPen(QPen(colour_, 2.5 * px));
    const QPointF c(width() / 2.0, height() / 2.0);
    p.drawEllipse(c, 8 * px, 8 * px);
    p.drawLine(c + QPointF(-5.6, -5.6) * px, c + QPointF(5.6, 5.6) * px);
  }

 private:
  static constexpr int kSide = 315;  // twips
  QColor colour_;
};

}  // namespace

VoltageSagWindow::VoltageSagWindow()
    : ToyWindow(QStringLiteral("frmVoltageSagEffects"), Windows::state<sag::VoltageSagToy>()),
      toy_(Windows::state<sag::VoltageSagToy>()) {
  setGeometryTwips(0, 450, 12240, 8775);
  setFixedSize(size());
  setTitlePhrase(sag::kTitle, QStringLiteral("  ") + QLatin1String(sag::kVersion));

  addTitle("lblVoltageSagKlarion", 120, 0, 7680, 315, "Dorvan's  Voltage Dip/Sag Effects  Klarion");
  addMenuButton(this, 7980, 0);

  pctGraphs_ = addSurface(this, "pctGraphs", 120, 300, 8145, 8355, [this] { toy_.DrawGraphSurface(); });
  addAdviceButton(pctGraphs_, sag::kAdviceTopic, 7680, 7860);

  // Supply.
  QGroupBox* supply = addFrame(this, "frmHarmonicsControls", 8400, 240, 3732, 3135, "DC-output power supply");
  QRadioButton* optThreePhase = addOption(supply, "optThreePhase", 120, 240, 1395, 435, "Three-phase");
  QRadioButton* optSinglePhase = addOption(supply, "optSinglePhase", 1560, 240, 1935, 435, "Single-phase");
  auto* sldrSourceImpedance = addSlider(supply, "sldrSourceImpedance", Qt::Vertical, 360, 840, 375, 1575, kImpedance);
  auto* sldrCapacitor = addSlider(supply, "sldrCapacitor", Qt::Vertical, 1320, 840, 375, 1575, kCapacitor);
  auto* sldrRegulatorEfficiency =
      addSlider(supply, "sldrRegulatorEfficiency", Qt::Vertical, 2400, 840, 375, 1575, kEfficiency);
  auto* sldrLoad = addSlider(supply, "sldrLoad", Qt::Vertical, 3240, 840, 375, 1575, kLoad);
  addLabel(supply, "Label1", 120, 2640, 1695, 435, "Source Impedance")->setBuddy(sldrSourceImpedance);
  addLabel(supply, "Label2", 600, 2400, 1755, 195, "Bulk Capacitor", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(sldrCapacitor);
  addLabel(supply, "Label7", 1800, 2640, 1695, 435, "Regulator efficiency", Qt::AlignHCenter | Qt::AlignTop)
      ->setBuddy(sldrRegulatorEfficiency);
  addLabel(supply, "Label3", 2160, 2400, 1455, 195, "Load", Qt::AlignRight | Qt::AlignTop)->setBuddy(sldrLoad);

  // Dip.
  QGroupBox* frame2 = addFrame(this, "Frame2", 8400, 3420, 3795, 4752, "Voltage dip/sag");
  QCheckBox* chkVoltageSag = addCheck(frame2, "chkVoltageSag", 600, 240, 2895, 255, "Voltage dip/sag");
  QGroupBox* frame3 = addFrame(frame2, "Frame3", 480, 480, 3255, 1095, nullptr);
  QRadioButton* optSinglePhaseSag = addOption(frame3, "optSinglePhaseSag", 120, 120, 3075, 315, "Single phase dip/sag");
  QRadioButton* optPhaseToPhaseSag =
      addOption(frame3, "optPhaseToPhaseSag", 120, 420, 3075, 315, "Phase-to-phase dip/sag");
  QRadioButton* optThreePhaseSag = addOption(frame3, "optThreePhaseSag", 120, 720, 3075, 315, "Three phase dip/sag");
  auto* sldrDepth = addSlider(frame2, "sldrDepth", Qt::Vertical, 120, 240, 372, 1692, kDepth);
  QLabel* label4 = addLabel(frame2, "Label4", 120, 1920, 1032, 192, "Depth");
  label4->setBuddy(sldrDepth);
  auto* sldrDuration = addSlider(frame2, "sldrDuration", Qt::Horizontal, 1200, 1620, 2532, 312, kDuration);
  QLabel* label5 = addLabel(frame2, "Label5", 1320, 1920, 2352, 192, "Duration", Qt::AlignHCenter | Qt::AlignTop);
  label5->setBuddy(sldrDuration);
  addLabel(frame2, "Label8", 120, 2160, 1335, 255, "Vectors", Qt::AlignHCenter | Qt::AlignTop);
  QCheckBox* chkPhasetoPhaseVectors =
      addCheck(frame2, "chkPhasetoPhaseVectors", 120, 2400, 1452, 435, "Phase-to-phase");

  // The standard's figures keep their captions in every language.
  // A little wider than designed, so that the title keeps clear of the border at every zoom.
  QGroupBox* frmIEC = build::frame(frame2, "frmIEC", 120, 2880, 1428, 1452);
  frmIEC->setTitle(QStringLiteral("IEC 61000-4-34"));
  QRadioButton* optIEC[4];
  for (int n = 0; n < 4; ++n) {
    auto* b = new QRadioButton(frmIEC);
    b->setObjectName(QStringLiteral("optIEC(%1)").arg(n + 1));
    b->setFont(build::defaultFont());
    b->setText(QStringLiteral("Fig 3%1").arg(QChar('a' + n)));
    b->setAutoExclusive(false);  // none may be selected
    placeTwips(b, 120, 240 + 240 * n, 1092, 252);
    optIEC[n] = b;
  }
  QLabel* pctDoNot = new ProhibitionSign(frmIEC, "pctDoNot", QColor(255, 0, 0));
  QLabel* pctDoNotFaded = new ProhibitionSign(frmIEC, "pctDoNotFaded", QColor(255, 190, 190));

  pctVectors_ = addSurface(frame2, "pctVectors", 1596, 2280, 2112, 2112, [this] { toy_.DrawVectors(); });
  accessibility::setNamePhrase(pctVectors_, "Vectors");
  addLabel(frame2, "Label6", 840, 4440, 2772, 252, "Adjust phase shift", Qt::AlignHCenter | Qt::AlignTop);

  QPushButton* cmdDefault = addButton(this, "cmdDefault", 8580, 8280, 2475, 375, "Default Values");
  addCopyButton(this, 11280, 8280, 855, 375);

  // The toy sets every option button itself after a click.
  for (QRadioButton* b : {optThreePhase, optSinglePhase, optSinglePhaseSag, optPhaseToPhaseSag, optThreePhaseSag})
    b->setAutoExclusive(false);

  const std::pair<Slider*, Id> sliders[] = {
      {sldrSourceImpedance, Id::SourceImpedance}, {sldrCapacitor, Id::Capacitor},
      {sldrRegulatorEfficiency, Id::RegulatorEfficiency}, {sldrLoad, Id::Load},
      {sldrDepth, Id::Depth}, {sldrDuration, Id::Duration}};
  for (const auto& [control, id] : sliders) {
    onChange(control, [this, s = id] { toy_.OnSliderChanged(s); });
    if (id == Id::Depth || id == Id::Duration) continue;
    connect(control, &PositionControl::mousePressedOnControl, this,
            guard([this, s = id] { toy_.OnSliderPressed(s); }));
    connect(control, &PositionControl::mouseReleasedOnControl, this,
            guard([this, s = id] { toy_.OnSliderReleased(s); }));
  }
  onClick(optThreePhase, [this] { toy_.OnSupplyType(sag::SupplyType::ThreePhase); });
  onClick(optSinglePhase, [this] { toy_.OnSupplyType(sag::SupplyType::SinglePhase); });
  onClick(chkVoltageSag, [this, chkVoltageSag] { toy_.OnVoltageSagClicked(chkVoltageSag->isChecked()); });
  onClick(optSinglePhaseSag, [this] { toy_.OnDipType(sag::DipType::SinglePhase); });
  onClick(optPhaseToPhaseSag, [this] { toy_.OnDipType(sag::DipType::PhaseToPhase); });
  onClick(optThreePhaseSag, [this] { toy_.OnDipType(sag::DipType::ThreePhase); });
  for (int n = 0; n < 4; ++n) onClick(optIEC[n], [this, n] { toy_.OnIecFigure(n + 1); });
  onClick(chkPhasetoPhaseVectors,
          [this, chkPhasetoPhaseVectors] { toy_.OnPhaseToPhaseVectorsClicked(chkPhasetoPhaseVectors->isChecked()); });
  onClick(cmdDefault, [this] { toy_.DefaultValues(); });
  copyOnDoubleClick(pctGraphs_);

  // The phasor tips; the menu's Copy on the picture does what a double click does.
  wireLeftDrag(pctVectors_, toy_.phasorHandle);
  SurfaceMouse vectorsCopy;
  vectorsCopy.doubleClick = [this] { toy_.VectorsDoubleClick(); };
  wireMouse(pctVectors_, vectorsCopy);

  sag::Controls c;
  c.sldrSourceImpedance = sldrSourceImpedance;
  c.sldrCapacitor = sldrCapacitor;
  c.sldrRegulatorEfficiency = sldrRegulatorEfficiency;
  c.sldrLoad = sldrLoad;
  c.sldrDepth = sldrDepth;
  c.sldrDuration = sldrDuration;
  c.optThreePhase = switchPort(optThreePhase);
  c.optSinglePhase = switchPort(optSinglePhase);
  c.chkVoltageSag = switchPort(chkVoltageSag);
  c.optSinglePhaseSag = switchPort(optSinglePhaseSag);
  c.optPhaseToPhaseSag = switchPort(optPhaseToPhaseSag);
  c.optThreePhaseSag = switchPort(optThreePhaseSag);
  c.chkPhasetoPhaseVectors = switchPort(chkPhasetoPhaseVectors);
  auto& w = c.widgets;
  w.sldrDepth = widgetPort(sldrDepth);
  w.sldrDuration = widgetPort(sldrDuration);
  w.Label4 = widgetPort(label4);
  w.Label5 = widgetPort(label5);
  w.optSinglePhaseSag = widgetPort(optSinglePhaseSag);
  w.optPhaseToPhaseSag = widgetPort(optPhaseToPhaseSag);
  w.optThreePhaseSag = widgetPort(optThreePhaseSag);
  w.chkPhasetoPhaseVectors = widgetPort(chkPhasetoPhaseVectors);
  w.frmIEC = widgetPort(frmIEC);
  w.pctDoNot = widgetPort(pctDoNot);
  w.pctDoNotFaded = widgetPort(pctDoNotFaded);
  for (int n = 0; n < 4; ++n) {
    c.optIEC[n] = switchPort(optIEC[n]);
    w.optIEC[n] = widgetPort(optIEC[n]);
  }
  toy_.attach(this, c, &pctGraphs_->canvas(), &pctVectors_->canvas());
}

void VoltageSagWindow::refineSettingSpecs(std::vector<settings::Spec>& specs,
                                          const std::map<std::string, double>& values) const {
  bool three = toy_.supply == sag::SupplyType::ThreePhase;
  if (auto it = values.find("optThreePhase"); it != values.end() && it->second == 1) three = true;
  if (auto it = values.find("optSinglePhase"); it != values.end() && it->second == 1) three = false;
  for (settings::Spec& s : specs)
    if (s.name == "sldrLoad") s.max = three ? sag::kLoadMaxThreePhase : sag::kLoadMaxSinglePhase;
}

void VoltageSagWindow::applySettingValues(const std::map<std::string, double>& values) {
  for (const char* name : {"optThreePhase", "optSinglePhase", "sldrSourceImpedance", "sldrCapacitor",
                           "sldrRegulatorEfficiency", "sldrLoad"})
    applyControlSetting(QString::fromLatin1(name), values);
  // The dip's controls are enabled while its box is ticked.
  auto* chkVoltageSag = findChild<QCheckBox*>(QStringLiteral("chkVoltageSag"));
  const bool sagWas = chkVoltageSag->isChecked();
  if (!sagWas) chkVoltageSag->click();
  for (const char* name : {"optSinglePhaseSag", "optPhaseToPhaseSag", "optThreePhaseSag", "sldrDepth", "sldrDuration"})
    applyControlSetting(QString::fromLatin1(name), values);
  applyToySettings(values);
  for (int n = 1; n <= 4; ++n) {
    const QString name = QStringLiteral("optIEC(%1)").arg(n);
    const auto it = values.find(name.toStdString());
    if (it != values.end() && it->second == 1) applyControlSetting(name, values);
  }
  applyControlSetting(QStringLiteral("chkPhasetoPhaseVectors"), values);
  const auto it = values.find("chkVoltageSag");
  const bool sagOn = it == values.end() ? sagWas : it->second != 0;
  if (chkVoltageSag->isChecked() != sagOn) chkVoltageSag->click();
}

}  // namespace klarion
