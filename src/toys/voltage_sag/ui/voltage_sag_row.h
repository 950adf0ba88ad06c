#pragma once
// What the toy table's row of the voltage sag toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap voltageSagButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kVoltageSagAdvice;

}  // namespace klarion
