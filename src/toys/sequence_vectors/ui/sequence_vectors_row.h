#pragma once
// What the toy table's row of the sequence vectors toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap sequenceVectorsButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kSequenceVectorsAdvice;

}  // namespace klarion
