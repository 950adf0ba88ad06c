#pragma once
// What a toy window tells screen readers beyond its widgets' own interfaces:
// the names of its picture buttons and drawing surfaces in the current
// language, and for every surface a short account of what the window shows
// now, announced again when a control changes (never on an animation tick).
#include <QString>

class QWidget;

namespace klarion::accessibility {

// The phrase a widget is named by (translated at every language refresh); a
// surface without one takes the window's title.
void setNamePhrase(QWidget* w, const char* phrase);

// A label the toy writes to: its text is part of the window's account.
void markLive(QWidget* label);

// The window's account: each display and written label with its name, or,
// in a window with neither, each knob and slider with its value.
QString windowSummary(const QWidget* window);

// Names the window's picture buttons and surfaces in the current language,
// and, the first time, starts announcing the surfaces' account when a control
// changes. Run at every language refresh.
void refreshWindow(QWidget* window);

}  // namespace klarion::accessibility
