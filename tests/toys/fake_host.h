#pragma once
// The one fake of a toy's window for core tests and benchmarks: controls that
// clamp to their limits and notify on a change as the real ones do, displays
// and labels that keep what they were given, and a host that records
// clipboard, banner and yield calls in order.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "plot/toy_host.h"

namespace klarion::fakes {

class FakeControl : public ControlPort {
 public:
  FakeControl(double min, double max, double position) : min_(min), max_(max), pos_(position) {}
  double position() const override { return pos_; }
  void setPosition(double v) override {
    if (v != v) return;  // NaN is ignored
    v = std::clamp(v, min_, max_);
    if (v == pos_) return;
    pos_ = v;
    if (changed) changed();
  }
  void setLimits(double min, double max) override {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    const double v = std::clamp(pos_, min_, max_);
    if (v == pos_) return;
    pos_ = v;
    if (changed) changed();
  }
  void setIndicatorColour(Colour c) override { indicator = c; }
  double min() const { return min_; }
  double max() const { return max_; }
  Colour indicator = 0;
  // Sets the position without a notification (a test's starting state).
  FakeControl& operator=(double v) {
    pos_ = v;
    return *this;
  }
  operator double() const { return pos_; }
  std::function<void()> changed;

 private:
  double min_, max_, pos_;
};

class FakeSwitch : public SwitchPort {
 public:
  explicit FakeSwitch(bool on = false) : on_(on) {}
  bool checked() const override { return on_; }
  void setChecked(bool on) override {
    if (on == on_) return;
    on_ = on;
    if (changed) changed();
  }
  operator bool() const { return on_; }
  std::function<void()> changed;

 private:
  bool on_;
};

class FakeWidget : public WidgetPort {
 public:
  void setEnabled(bool on) override { enabled = on; }
  void setVisible(bool on) override { visible = on; }
  bool enabled = true, visible = true;
};

class FakeDisplay : public DisplayPort {
 public:
  void setValue(double v) override { value = v; }
  void setColour(Colour c) override { colour = c; }
  operator double() const { return value; }
  double value = -1;
  Colour colour = 0;
};

class FakeText : public TextPort {
 public:
  void setText(const std::string& t) override { text = t; }
  void setVisible(bool on) override { visible = on; }
  std::string text;
  bool visible = true;
};

class FakeToyHost : public ToyHost {
 public:
  // Names the surfaces so that the log tells which one went to the clipboard.
  void name(const Canvas& c, std::string n) { names_[&c] = std::move(n); }
  void clearClipboard() override { log.push_back("clear"); }
  void putOnClipboard(const Canvas& c) override {
    auto it = names_.find(&c);
    log.push_back(it == names_.end() ? "surface" : it->second);
    if (onClipboard) onClipboard(c);
  }
  void showCopiedBanner() override { log.push_back("banner"); }
  void yield() override { ++yields; }

  std::vector<std::string> log;  // clipboard, banner in order
  int yields = 0;
  std::function<void(const Canvas&)> onClipboard;

 private:
  std::map<const Canvas*, std::string> names_;
};

}  // namespace klarion::fakes
