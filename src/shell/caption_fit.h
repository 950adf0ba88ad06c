#pragma once
// Captions that do not fit their controls (a longer translation, a larger
// zoom) are made to fit, in this order: a check box or option caption wraps
// onto further lines where the control is tall enough (labels and wrapping
// buttons wrap by themselves); else the caption's font shrinks in steps down
// to 80 %; else the control grows, at that size, into free space beside or
// below it, never over another control or out of its frame or window.
// A caption that fits keeps the control's own font and place.
#include <QString>

class QAbstractButton;
class QWidget;

namespace klarion::fit {

// Every caption of a window; runs after the window's captions or the zoom change.
void window(QWidget* window);
// One control whose caption just changed.
void control(QWidget* w);

// A check box or option caption broken at blanks onto as many lines as the
// control's width needs, when the control is tall enough for two lines.
QString wrapped(const QAbstractButton* b, const QString& text);

}  // namespace klarion::fit
