#pragma once
// Tab order in reading order: the controls of a window left to right, top to
// bottom, a frame's (or any container's) controls together at the frame's
// place, from the controls' placed geometry.
#include <QList>
#include <QWidget>

namespace klarion {

// The widgets under `root` that take Tab focus, in reading order.
QList<QWidget*> ReadingOrder(QWidget* root);
// Sets that order as the Tab order of `root`'s window.
void SetReadingTabOrder(QWidget* root);

}  // namespace klarion
