#pragma once
// Zoom for projectors: every window at 100, 125, 150 or 200 %. Layouts stay in
// twips; the zoom applies only where twips become pixels (widget geometry,
// fonts, style metrics, and the device resolution the drawing surfaces paint
// at). The choice is kept in the user's settings.
//
// Each window shows at a zoom of its own: the chosen one, or less when the
// window would not fit the available area of its screen at the chosen zoom
// (on a larger screen it gets the chosen zoom back), or, presented full-screen,
// whatever fills the screen. A twips-placed window is not resizable by hand:
// its size follows its zoom.
#include <QWidget>
#include <functional>

namespace klarion::Zoom {

inline constexpr double kLevels[] = {1.0, 1.25, 1.5, 2.0};

// The chosen zoom.
double factor();
// The zoom a widget's window shows at (a window without one of its own, such
// as a menu, shows at its parent's).
double factorOf(const QWidget* w);
// Twips to pixels at the chosen zoom, and at a widget's window's zoom.
int pixels(int twips);
int pixels(const QWidget* w, int twips);
// A 100 % window size (frame included) fitted into an area: the chosen zoom,
// or the largest zoom under it, in whole percent, at which the window fits
// (never under the lowest level).
double fitted(double chosen, QSizeF at100, QMargins frame, QRect area);
// A window drawn off the screen (a picture of controls) shows at this zoom.
void setFactorOf(QWidget* window, double zoom);
// Whether a window shows below the chosen zoom to fit its screen (never on
// the offscreen platform, whose screen is a stand-in).
bool isFitted(const QWidget* window);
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

// Full-screen presentation of a window: its content at the zoom that fills
// the screen as far as its aspect allows, centred.
void setPresenting(QWidget* window, bool on);
bool isPresenting(const QWidget* window);

// Remembers a widget's twips geometry so that a zoom change can re-place it.
void remember(QWidget* w, const QRect& twips);
// The remembered twips geometry itself; null when none was remembered.
QRect twips(const QWidget* w);
// Content margins in twips, kept at the window's zoom.
void setMarginsTwips(QWidget* w, const QMargins& twips);
// The remembered geometry at the current zoom; null when none was remembered.
QRect remembered(const QWidget* w);
// Shows a widget's font at a part (1 or less) of its size at the zoom, as a
// caption that had to shrink to fit keeps it through zoom changes; 1 restores it.
void setFontFit(QWidget* w, double part);
double fontFit(const QWidget* w);
// Re-places a window and its children for its zoom: twips geometry, explicit
// fonts (its menus' too), drawing surfaces; keeps the window on the screen.
void apply(QWidget* window);
// A window is about to show: fits it to its screen, and re-fits it whenever
// it moves to another screen.
void shown(QWidget* window);
// Called for each top-level window after it has been re-placed (custom layouts).
void setRelayoutHook(std::function<void(QWidget*)> hook);
// Called whenever the zoom changes (menus showing the level).
void setChangedHook(std::function<void()> hook);

}  // namespace klarion::Zoom
