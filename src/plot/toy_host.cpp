#include "plot/toy_host.h"

namespace klarion {

void CopyWithWatermark(ToyHost& host, const Canvas& surface, bool& forClipboard,
                       const std::function<void()>& redraw) {
  host.clearClipboard();
  forClipboard = true;
  redraw();
  host.putOnClipboard(surface);
  forClipboard = false;
  redraw();
  host.showCopiedBanner();
}

}  // namespace klarion
