#include "app/thank_you_banner.h"

#include "base/numeric.h"

namespace klarion {

void ThankYouBanner::Start(const TwipsRect& index) {
  PosX = single(index.left + 800.0);
  PosY = index.top;
  StepX = 100;
  StepY = 20;
  window.width = 0;
  window.height = 0;
  Growing = true;
  Moving = false;
  Shrinking = false;
}

bool ThankYouBanner::Tick(const TwipsRect& index) {
  TwipsRect& w = window;
  if (Growing) {
    if (w.width < kFullWidth) w.width = single(w.width + (kFullWidth - double(w.width)) * 0.05 + 5);
    if (w.height < kFullHeight) w.height = single(w.height + (kFullHeight - double(w.height)) * 0.05 + 1);
    w.left = PosX;
    w.top = PosY;
    if (w.height >= kFullHeight && w.width >= kFullWidth) {
      Growing = false;
      Moving = true;
    }
  }
  if (Moving) {
    w.left = PosX;
    w.top = PosY;
    PosX = single(double(PosX) + StepX);
    PosY = single(double(PosY) + StepY);
    const bool within = double(index.left) + index.width >= double(PosX) + w.width && PosX >= index.left;
    if (!within) StepX = -StepX;
    if (!(double(index.top) + index.height >= double(PosY) + w.height)) {
      Moving = false;
      Shrinking = true;
    }
  }
  if (Shrinking) {
    if (w.width > 20 && w.height > 20) {
      w.left = single(w.left + w.width * 0.05);
      w.top = single(w.top + w.height * 0.05);
      w.width = single(w.width * 0.9);
      w.height = single(w.height * 0.9);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace klarion
