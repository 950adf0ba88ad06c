#pragma once
// What the toy table's row of the harmonic sequencing toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap harmonicSequenceButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kHarmonicSequenceAdvice;

}  // namespace klarion
