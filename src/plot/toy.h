#pragma once
// What every toy does for its window, whatever its controls: the window
// loads it, ticks it, copies it, refreshes its language and lets it go, all
// through this interface. Each toy's own attach (host, ports, canvases) stays
// its own, since the ports differ from toy to toy.
#include <map>
#include <string>
#include <vector>

#include "plot/phrases.h"
#include "plot/settings_file.h"

namespace klarion {

class Toy {
 public:
  virtual ~Toy() = default;
  // A new window shows the toy: reset what a fresh window shows and draw it.
  virtual void Load() = 0;
  // One master-timer step.
  virtual void TimerTick() = 0;
  // The Copy button and a double click on the toy's main picture. A toy
  // without a Copy button keeps this default.
  virtual void Copy() {}
  // Takes the drawn phrases in the current language and the language's font;
  // draws nothing.
  virtual void Translate(const LanguageFont& font) = 0;
  // After a language refresh (the window's captions set): redraws what shows
  // the phrases. By default the next tick does.
  virtual void LanguageChanged() {}
  // Settings the toy holds itself rather than a control (a dragged point, a
  // paused state): names, limits and current values. A settings file keeps them.
  virtual std::vector<settings::Entry> Settings() const { return {}; }
  // Runs once the window's controls are set from settings: takes the values of
  // those names among them (checked against their limits; possibly none) and
  // brings the picture up to date.
  virtual void ApplySettings(const std::map<std::string, double>& values) { (void)values; }
  // The window goes: forget its host, ports and canvases.
  virtual void detach() = 0;
};

}  // namespace klarion
