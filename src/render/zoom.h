#pragma once
// Zoom for projectors: every window at 100, 125, 150 or 200 %. Layouts stay in
// twips; the zoom applies only where twips become pixels (widget geometry,
// fonts, and the device resolution the drawing surfaces paint at). The
// choice is kept in the user's settings.
#include <QWidget>
#include <functional>

namespace klarion::Zoom {

inline constexpr double kLevels[] = {1.0, 1.25, 1.5, 2.0};

double factor();
// Twips to pixels of the current zoom.
int pixels(int twips);
// Sets the zoom (snapped to the nearest level), applies it to every top-level
// window and saves it in the settings; the hook runs after each window's re-placing.
void set(double factor);
// The same for any factor from the lowest level to the highest, not snapped
// (the headless renderer); stepping moves on to the next level either way.
void setExact(double factor);
void stepIn();   // next level up
void stepOut();  // next level down
// Reads the saved zoom (no windows need to exist yet).
void load();
// Whether set() saves the choice (the headless renderer never does).
void setPersistent(bool on);

// Remembers a widget's twips geometry so that a zoom change can re-place it.
void remember(QWidget* w, const QRect& twips);
// The remembered geometry at the current zoom; null when none was remembered.
QRect remembered(const QWidget* w);
// Shows a widget's font at a part (1 or less) of its size at the zoom, as a
// caption that had to shrink to fit keeps it through zoom changes; 1 restores it.
void setFontFit(QWidget* w, double part);
double fontFit(const QWidget* w);
// Re-places a window and its children for the current zoom: twips geometry,
// explicit fonts, drawing surfaces; keeps the window on the screen.
void apply(QWidget* window);
// Called for each top-level window after it has been re-placed (custom layouts).
void setRelayoutHook(std::function<void(QWidget*)> hook);
// Called whenever the zoom changes (menus showing the level).
void setChangedHook(std::function<void()> hook);

}  // namespace klarion::Zoom
