#pragma once
// Illustrations of the advice windows, drawn in code for a logical size.
#include <QPixmap>
#include <QSize>

namespace klarion::advice_art {

// The fundamental power flow toy's current controls (knob, RMS display and
// phase-angle slider) cut out of the toy, captions in the current language.
QPixmap ampsControls(QSize size, qreal dpr);
// The three defining formulas of the symmetrical components.
QPixmap sequenceFormulas(QSize size, qreal dpr);
// A strip of three causes of voltage sags: burnt switchgear, a flashover at
// an overhead-line insulator and a squirrel leaping onto a line.
QPixmap sagCauses(QSize size, qreal dpr);
// An arc furnace, the flickering voltage it causes and a lamp.
QPixmap arcFurnace(QSize size, qreal dpr);

}  // namespace klarion::advice_art
