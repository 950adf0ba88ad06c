#pragma once
// What every toy needs of its window, and of each of its controls. The toy
// holds plain pointers to these ports; the window (or a test fake) provides
// them, so a toy's model and scene run without any widget.
#include <functional>
#include <string>

#include "plot/canvas.h"

namespace klarion {

// A knob or slider position. setPosition clamps to the control's limits and,
// when the value changes, raises the control's change notification during the call.
class ControlPort {
 public:
  virtual ~ControlPort() = default;
  virtual double position() const = 0;
  virtual void setPosition(double value) = 0;
  // New limits; a position outside them is clamped, with the change notification.
  // Controls whose limits no toy changes may keep this default, which ignores the call.
  virtual void setLimits(double min, double max) {
    (void)min;
    (void)max;
  }
  // The colour of the lit pointer (slider) or indicator (knob); ignored by default.
  virtual void setIndicatorColour(Colour colour) { (void)colour; }
};

// Any control, label, frame or picture the toy enables, disables, shows or hides.
class WidgetPort {
 public:
  virtual ~WidgetPort() = default;
  virtual void setEnabled(bool on) = 0;
  virtual void setVisible(bool on) = 0;
};

// A check box or option button.
class SwitchPort {
 public:
  virtual ~SwitchPort() = default;
  virtual bool checked() const = 0;
  virtual void setChecked(bool on) = 0;
};

// A seven-segment display.
class DisplayPort {
 public:
  virtual ~DisplayPort() = default;
  virtual void setValue(double value) = 0;
  // Segment colour, for a display that shows a value's sign by its colour.
  virtual void setColour(Colour) {}
};

// A label the toy writes.
class TextPort {
 public:
  virtual ~TextPort() = default;
  virtual void setText(const std::string& utf8) = 0;
  // Shows or hides the label (a label that appears only in some states).
  virtual void setVisible(bool) {}
};

class ToyHost {
 public:
  virtual ~ToyHost() = default;
  virtual void clearClipboard() = 0;
  // Puts the surface's picture, as it is now, on the clipboard.
  virtual void putOnClipboard(const Canvas& surface) = 0;
  virtual void showCopiedBanner() = 0;
  // Lets pending timers and paints run; user input waits until the handler returns.
  virtual void yield() = 0;
};

// The Copy sequence of a waveform surface: clear the clipboard, redraw with the
// watermark, put the picture on the clipboard, redraw without it, show the banner.
void CopyWithWatermark(ToyHost& host, const Canvas& surface, bool& forClipboard,
                       const std::function<void()>& redraw);

}  // namespace klarion
