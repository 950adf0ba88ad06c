#pragma once
// What the toy table's row of the flicker toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap flickerButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kFlickerAdvice;

}  // namespace klarion
