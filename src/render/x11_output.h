#pragma once
// Output straight to X11 windows, for widgets that show a picture of their
// own: a paint through Qt's backing store waits for a round trip to the X
// server first, and wakes the program twice for it.
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace klarion::x11 {

// The connection when the program runs on X11; null elsewhere.
xcb_connection_t* connection();

// A true-colour visual: its red, green and blue masks, and the other bits of
// its depth (alpha), which an opaque pixel sets.
struct Visual {
  std::uint32_t masks[3] = {};
  std::uint32_t opaque = 0;
  int depth = 0;
};
// The visual of a window; false unless it is true colour.
bool WindowVisual(xcb_connection_t* c, std::uint32_t window, Visual& out);

// Puts parts of an image into one window through a shared memory segment.
// The image's pixels go as they are, so the window must take the 32-bit
// layout of QImage::Format_RGB32.
class ImageOutput {
 public:
  // Null when the window, the server or the connection cannot take them.
  static std::unique_ptr<ImageOutput> create(xcb_connection_t* c, std::uint32_t window);
  ~ImageOutput();
  ImageOutput(const ImageOutput&) = delete;
  ImageOutput& operator=(const ImageOutput&) = delete;

  std::uint32_t window() const { return window_; }
  // Copies the parts (image pixels are window pixels) into the segment and
  // asks the server to show them; false when the image cannot go this way.
  bool put(const QImage& image, const QRegion& parts);

 private:
  ImageOutput(xcb_connection_t* c, std::uint32_t window, int depth);
  bool reserve(std::size_t bytes);
  void release();
  // The server has read what the last put asked for.
  void waitForLastPut();

  xcb_connection_t* c_;
  std::uint32_t window_;
  std::uint32_t gc_ = 0;
  int depth_;
  std::uint32_t segment_ = 0;
  std::uint8_t* memory_ = nullptr;
  std::size_t size_ = 0;
  unsigned fence_ = 0;  // a request sent after the last put, whose reply shows it done
  bool pending_ = false;
};

}  // namespace klarion::x11
