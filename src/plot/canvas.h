#pragma once
// The drawing surface model: a persistent image with a current position,
// fore and fill colours, a draw width and a font that persist between calls.
// Coordinates are twips from the top-left corner, y downwards.
#include <string>
#include <string_view>
#include <vector>

#include "plot/colour.h"

namespace klarion {

// Surfaces are laid out in twips: 15 of them to a logical pixel at 96 dpi.
inline constexpr float kTwipsPerPixel = 15.0f;

struct Font {
  std::string name = "MS Shell Dlg";
  float size = 8.25f;  // points
  bool bold = false;
  bool italic = false;
  int charset = 0;  // Windows character-set number
  bool operator==(const Font&) const = default;
};

// The room a printed text takes, in twips: its advance and its line box height.
struct TextExtent {
  float width = 0;
  float height = 0;
};

// Primitive operations a surface backend must provide. Widths are pixels at
// 96 dpi; positions and lengths are twips.
class CanvasBackend {
 public:
  virtual ~CanvasBackend() = default;
  virtual void clear(Colour background) = 0;
  virtual void line(float x1, float y1, float x2, float y2, Colour colour, int width) = 0;
  virtual void box(float x1, float y1, float x2, float y2, Colour border, int width, bool filled,
                   Colour fill) = 0;
  virtual void circle(float cx, float cy, float radius, Colour colour, int width) = 0;
  virtual void text(float x, float y, std::string_view utf8, const Font& font, Colour colour) = 0;
  // Height of one text line of the font, in twips.
  virtual float lineHeight(const Font& font) = 0;
  // The room a text takes in the font. The default estimates its width from
  // the font size (a little over half an em a character, a blank a little
  // over a quarter) and takes one line's height.
  virtual TextExtent textExtent(std::string_view utf8, const Font& font);
  virtual void refresh() {}
};

class Canvas {
 public:
  Canvas(float widthTwips, float heightTwips, CanvasBackend* backend = nullptr);

  void setBackend(CanvasBackend* backend) { backend_ = backend; }
  CanvasBackend* backend() const { return backend_; }
  // A second backend that receives every operation too (recording for tests and the renderer).
  void setRecorder(CanvasBackend* recorder) { recorder_ = recorder; }
  CanvasBackend* recorder() const { return recorder_; }

  float width() const { return width_; }
  float height() const { return height_; }
  void setSize(float widthTwips, float heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
  }

  // Persistent drawing state.
  int drawWidth = 1;
  Colour foreColour = colours::white;
  Colour fillColour = colours::black;
  bool fillSolid = false;
  Colour backColour = colours::black;
  Font font;
  float currentX = 0;
  float currentY = 0;

  void clear();
  void line(float x1, float y1, float x2, float y2);  // in the fore colour
  void line(float x1, float y1, float x2, float y2, Colour colour);
  void box(float x1, float y1, float x2, float y2, Colour border);
  void circle(float cx, float cy, float radius, Colour colour);
  // Prints at the current position; afterwards x = 0 and y one line lower.
  void print(std::string_view utf8);
  void refresh();

  // The room a text takes in the current font, and the height of one of its lines.
  TextExtent textExtent(std::string_view utf8);
  float lineHeight();

  // Where the texts printed since the last clear lie, in the order printed,
  // so that later texts can keep clear of them.
  struct TextBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool intersects(const TextBox& o) const {
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
  };
  std::vector<TextBox> printed;

 private:
  float width_;
  float height_;
  CanvasBackend* backend_;
  CanvasBackend* recorder_ = nullptr;
};

}  // namespace klarion
