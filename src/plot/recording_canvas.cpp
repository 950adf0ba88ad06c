#include "plot/recording_canvas.h"

namespace klarion {

void RecordingBackend::clear(Colour bg) {
  ops_.clear();
  background = bg;
  ++clearCount;
}

void RecordingBackend::line(float x1, float y1, float x2, float y2, Colour colour, int width) {
  // Built in place: lines are most of a frame's operations.
  DrawOp& op = ops_.emplace_back();
  op.kind = DrawOp::Kind::Line;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = colour;
  op.width = width;
}

void RecordingBackend::box(float x1, float y1, float x2, float y2, Colour border, int width,
                           bool filled, Colour fill) {
  DrawOp op{};
  op.kind = DrawOp::Kind::Box;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.colour = border;
  op.width = width;
  op.filled = filled;
  op.fill = fill;
  ops_.push_back(std::move(op));
}

void RecordingBackend::circle(float cx, float cy, float radius, Colour colour, int width) {
  DrawOp op{};
  op.kind = DrawOp::Kind::Circle;
  op.x1 = cx;
  op.y1 = cy;
  op.x2 = radius;
  op.colour = colour;
  op.width = width;
  ops_.push_back(std::move(op));
}

void RecordingBackend::text(float x, float y, std::string_view utf8, const Font& font,
                            Colour colour) {
  DrawOp op{};
  op.kind = DrawOp::Kind::Text;
  op.x1 = x;
  op.y1 = y;
  op.colour = colour;
  op.text = std::string(utf8);
  op.font = font;
  ops_.push_back(std::move(op));
}

namespace {
std::vector<DrawOp> ofKind(const std::vector<DrawOp>& ops, DrawOp::Kind kind) {
  std::vector<DrawOp> out;
  for (const auto& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}
}  // namespace

std::vector<DrawOp> RecordingBackend::lines() const { return ofKind(ops_, DrawOp::Kind::Line); }
std::vector<DrawOp> RecordingBackend::circles() const { return ofKind(ops_, DrawOp::Kind::Circle); }
std::vector<DrawOp> RecordingBackend::boxes() const { return ofKind(ops_, DrawOp::Kind::Box); }
std::vector<DrawOp> RecordingBackend::textOps() const { return ofKind(ops_, DrawOp::Kind::Text); }

std::vector<std::string> RecordingBackend::texts() const {
  std::vector<std::string> out;
  for (const auto& op : ops_)
    if (op.kind == DrawOp::Kind::Text) out.push_back(op.text);
  return out;
}

std::size_t RecordingBackend::lineCount() const {
  std::size_t n = 0;
  for (const auto& op : ops_)
    if (op.kind == DrawOp::Kind::Line) ++n;
  return n;
}

const DrawOp* RecordingBackend::findText(std::string_view prefix) const {
  for (const DrawOp& op : ops_)
    if (op.kind == DrawOp::Kind::Text && std::string_view(op.text).substr(0, prefix.size()) == prefix) return &op;
  return nullptr;
}

void Replay(const RecordingBackend& record, CanvasBackend& target) {
  target.clear(record.background);
  for (const DrawOp& op : record.ops()) {
    switch (op.kind) {
      case DrawOp::Kind::Line: target.line(op.x1, op.y1, op.x2, op.y2, op.colour, op.width); break;
      case DrawOp::Kind::Box: target.box(op.x1, op.y1, op.x2, op.y2, op.colour, op.width, op.filled, op.fill); break;
      case DrawOp::Kind::Circle: target.circle(op.x1, op.y1, op.x2, op.colour, op.width); break;
      case DrawOp::Kind::Text: target.text(op.x1, op.y1, op.text, op.font, op.colour); break;
    }
  }
  target.refresh();
}

}  // namespace klarion
