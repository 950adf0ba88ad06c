#pragma once
// What the toy table's row of the harmonic concepts toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap harmonicConceptsButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kHarmonicConceptsAdvice;

}  // namespace klarion
