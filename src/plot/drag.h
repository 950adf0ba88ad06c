#pragma once
// Things a user grabs and drags on a drawing surface (the waveform cursor,
// the power triangle's tip, phasor tips) share this interface, so that the
// surface routes the mouse the same way for every toy. Positions are twips
// of the surface.
#include <vector>

namespace klarion {

// A point the user can grab: where a press grabs it and where it shows.
struct GrabPoint {
  float x = 0, y = 0;
  float shownX = 0, shownY = 0;
};

class DragHandle {
 public:
  virtual ~DragHandle() = default;
  // A left press: true when it grabs the item (the drag starts).
  virtual bool grab(float x, float y) = 0;
  // A move with the item grabbed: true when the toy must redraw.
  virtual bool dragTo(float x, float y) = 0;
  // The release ends the drag.
  virtual void release() = 0;
  virtual bool dragging() const = 0;

  // For the keyboard: the points that can be grabbed now, in a fixed order.
  virtual std::vector<GrabPoint> grabPoints() const { return {}; }
  // Moves point i by (dx, dy) as a press on it, one move and the release
  // would; true when the toy must redraw.
  virtual bool nudge(int i, float dx, float dy) {
    const std::vector<GrabPoint> points = grabPoints();
    if (i < 0 || i >= static_cast<int>(points.size()) || dragging()) return false;
    const GrabPoint& p = points[static_cast<std::size_t>(i)];
    if (!grab(p.x, p.y)) return false;
    const bool redraw = dragTo(p.x + dx, p.y + dy);
    release();
    return redraw;
  }
};

}  // namespace klarion
