#pragma once
// A backend that records every drawing operation with its resolved colour,
// width, font and position. Clearing starts a new picture, so the record
// always holds the last redraw. Tests and the headless renderer read it.
#include <vector>

#include "plot/canvas.h"

namespace klarion {

struct DrawOp {
  enum class Kind { Line, Box, Circle, Text };
  Kind kind;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // circle: centre in x1/y1, radius in x2
  Colour colour = 0;
  int width = 1;
  bool filled = false;
  Colour fill = 0;
  std::string text;
  Font font;
};

class RecordingBackend : public CanvasBackend {
 public:
  void clear(Colour background) override;
  void line(float x1, float y1, float x2, float y2, Colour colour, int width) override;
  void box(float x1, float y1, float x2, float y2, Colour border, int width, bool filled,
           Colour fill) override;
  void circle(float cx, float cy, float radius, Colour colour, int width) override;
  void text(float x, float y, std::string_view utf8, const Font& font, Colour colour) override;
  // A fixed, font-independent line height so that recorded layouts are repeatable.
  float lineHeight(const Font& font) override { return font.size * 20.0f * 1.15f; }
  void refresh() override { ++refreshCount; }

  const std::vector<DrawOp>& ops() const { return ops_; }
  std::vector<DrawOp> lines() const;
  std::vector<DrawOp> circles() const;
  std::vector<DrawOp> boxes() const;
  std::vector<DrawOp> textOps() const;
  std::vector<std::string> texts() const;
  // The first text operation whose text starts with the prefix, or nullptr.
  const DrawOp* findText(std::string_view prefix) const;
  std::size_t lineCount() const;
  int clearCount = 0;
  int refreshCount = 0;
  Colour background = 0;

 private:
  std::vector<DrawOp> ops_;
};

// Plays a recorded picture into another backend: clear with the background,
// every operation in order, refresh.
void Replay(const RecordingBackend& record, CanvasBackend& target);

// A canvas drawing into its own recording backend.
class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(float widthTwips, float heightTwips) : Canvas(widthTwips, heightTwips) {
    setBackend(&record);
  }
  RecordingCanvas(const RecordingCanvas&) = delete;
  RecordingCanvas& operator=(const RecordingCanvas&) = delete;
  RecordingBackend record;
};

}  // namespace klarion
