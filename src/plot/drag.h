#pragma once
// Things a user grabs and drags on a drawing surface (the waveform cursor,
// the power triangle's tip, phasor tips) share this interface, so that the
// surface routes the mouse the same way for every toy. Positions are twips
// of the surface.
namespace klarion {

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
};

}  // namespace klarion
