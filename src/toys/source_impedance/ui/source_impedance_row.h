#pragma once
// What the toy table's row of the source impedance toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap sourceImpedanceButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kSourceImpedanceAdvice;

}  // namespace klarion
