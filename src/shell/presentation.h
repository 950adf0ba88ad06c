#pragma once
// The presentation view for a lecture hall: F11 shows a window full-screen
// with its whole content scaled to fill the screen (drawn at that size), F11
// or Esc returns it to its normal size.
class QAction;
class QWidget;

namespace klarion::Presentation {

// Gives a window the F11 and Esc keys and remembers it when it is active.
// Returns the window's F11 action (checked while presenting) for its menus.
QAction* enable(QWidget* window);
// Presents the window, or returns it from the presentation.
void toggle(QWidget* window);
// The enabled window that was active last, while it is shown; null otherwise.
QWidget* front();

}  // namespace klarion::Presentation
