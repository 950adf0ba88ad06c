#pragma once
// What the toy table's row of the fundamental power flow toy points at: its index button's
// picture and its advice window.
#include "toys/ui/toy_row.h"

namespace klarion {

QPixmap fundamentalPowerFlowButtonPicture(QSize logicalSize, qreal dpr);
extern const AdviceSpec kFundamentalPowerFlowAdvice;

}  // namespace klarion
