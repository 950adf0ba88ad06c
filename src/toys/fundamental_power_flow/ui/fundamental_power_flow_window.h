#pragma once
// The fundamental power flow window: controls, the two drawing surfaces and
// the wiring between them and the toy.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/shell/form.h"
#include "plot/controls/knob.h"
#include "plot/controls/seven_segment_display.h"
#include "plot/controls/slider.h"
#include "plot/ui/surface.h"
#include "toys/fundamental_power_flow/model.h"

namespace klarion {

class FundamentalPowerFlowWindow : public Form, private fpf::Host {
  Q_OBJECT
 public:
  FundamentalPowerFlowWindow();
  ~FundamentalPowerFlowWindow() override;
  void Load() override;
  void UpdateLanguagesOnThisForm() override;
  void TimerTick() override {
    guarded([this] { toy_.TimerTick(); });
  }

  fpf::FundamentalPowerFlow& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }
  Surface* triangle() { return pctTriangle_; }

 private:
  // fpf::Host
  double knobVolts() const override { return knobVolts_->position(); }
  double knobCurrent() const override { return knobCurrent_->position(); }
  double sldrPhase() const override { return sldrPhase_->position(); }
  void setKnobVolts(double v) override { knobVolts_->setPosition(v); }
  void setKnobCurrent(double v) override { knobCurrent_->setPosition(v); }
  void setSldrPhase(double v) override { sldrPhase_->setPosition(v); }
  void setMeterRMSVolts(double v) override { meterRMSVolts_->setValue(v); }
  void setMeterRMSAmps(double v) override { meterRMSAmps_->setValue(v); }
  void setRelativeAngleText(const std::string& t) override;
  void setCosineText(const std::string& t) override;
  void clearClipboard() override;
  void putGraphsOnClipboard() override;
  void putTriangleOnClipboard() override;
  void showCopiedBanner() override;
  void yield() override;

  fpf::FundamentalPowerFlow& toy_;
  QLabel* label8_;
  Surface* pctGraphs_;
  Surface* pctTriangle_;
  QPushButton* cmdAdvice_;
  QGroupBox* frame1_;
  QGroupBox* frame2_;
  QGroupBox* frame3_;
  Knob* knobVolts_;
  Knob* knobCurrent_;
  Slider* sldrPhase_;
  SevenSegmentDisplay* meterRMSVolts_;
  SevenSegmentDisplay* meterRMSAmps_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* lblPhase_;
  QLabel* lblRelativeAngle_;
  QLabel* lblCosine_;
  QLabel* label7_;
  QPushButton* cmdCopy_;
};

}  // namespace klarion
