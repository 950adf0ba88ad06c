/*
 * Puts QImage pixels straight into an X11 window through MIT-SHM. create() checks the extension, a
 * true-colour visual with 0xRRGGBB masks, LSB-first byte order and 32-bit pixels and scanlines,
 * and only then makes the object and its graphics context. put() copies the rectangles into a
 * shared segment (reserve() grows it), sends one ShmPutImage for each rectangle, then sends a
 * GetInputFocus whose reply marks the puts as read. The next put, reserve or the destructor waits
 * for that reply before touching or freeing the memory. Without KLARION_X11 each entry point
 * reports that no X11 is present.
 */
#include "render/x11_output.h"

#if defined(KLARION_X11)
#include <QGuiApplication>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#endif

namespace klarion::x11 {

#if defined(KLARION_X11)

xcb_connection_t* connection() {
  // Only the xcb platform has an X connection to hand out.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool WindowVisual(xcb_connection_t* c, std::uint32_t window, Visual& out) {
  // A null reply means an error; the reply is freed with free(), as xcb requires.
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  if (!attributes) return false;
  const xcb_visualid_t visual = attributes->visual;
  std::free(attributes);
  // The visual's depth is that of the depth list it is found in.
  for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen))
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
      for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != visual) continue;
        // A visual that is not true colour, like one never found, gives false.
        if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR) return false;
        out.masks[0] = v.data->red_mask, out.masks[1] = v.data->green_mask, out.masks[2] = v.data->blue_mask;
        out.depth = depth.data->depth;
        // A depth of 32 would overflow the shift, so it takes all bits; at 24, all is 0xffffff,
        // the masks cover it, and opaque is 0, while at 32 opaque is 0xff000000.
        const std::uint32_t all = out.depth >= 32 ? 0xffffffffu : (std::uint32_t(1) << out.depth) - 1;
        out.opaque = all & ~(out.masks[0] | out.masks[1] | out.masks[2]);
        return true;
      }
  return false;
}

std::unique_ptr<ImageOutput> ImageOutput::create(xcb_connection_t* c, std::uint32_t window) {
  if (!c || !window) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (!shm || !shm->present) return nullptr;
  Visual v;
  if (!WindowVisual(c, window, v)) return nullptr;
  // 0x00RRGGBB in 32 bits, least significant byte first: QImage's RGB32.
  const xcb_setup_t* setup = xcb_get_setup(c);
  if (v.masks[0] != 0xff0000u || v.masks[1] != 0x00ff00u || v.masks[2] != 0x0000ffu ||
      setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
    return nullptr;
  bool wide = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == v.depth) wide = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  if (!wide) return nullptr;
  return std::unique_ptr<ImageOutput>(new ImageOutput(c, window, v.depth));
}

ImageOutput::ImageOutput(xcb_connection_t* c, std::uint32_t window, int depth)
    : c_(c), window_(window), depth_(depth) {
  gc_ = xcb_generate_id(c_);
  const std::uint32_t noExposures = 0;
  // With graphics exposures off, this GC asks the server for no exposure events.
  xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

ImageOutput::~ImageOutput() {
  // The server may still be reading the segment, so the wait must come before detaching it.
  waitForLastPut();
  release();
  xcb_free_gc(c_, gc_);
  xcb_flush(c_);
}

bool ImageOutput::reserve(std::size_t bytes) {
  // The segment only grows; a smaller image reuses it.
  if (bytes <= size_) return true;
  waitForLastPut();
  release();
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* at = shmat(id, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  const std::uint32_t segment = xcb_generate_id(c_);
  // Checked, so a failed attach is known here; the last argument attaches it read-only for the
  // server.
  xcb_generic_error_t* error = xcb_request_check(c_, xcb_shm_attach_checked(c_, segment, std::uint32_t(id), 1));
  // Marked for removal now: it goes when both sides have let go of it.
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    std::free(error);
    // Already marked for removal, so detaching here frees the segment.
    shmdt(at);
    return false;
  }
  segment_ = segment;
  memory_ = static_cast<std::uint8_t*>(at);
  size_ = bytes;
  return true;
}

void ImageOutput::release() {
  if (!memory_) return;
  xcb_shm_detach(c_, segment_);
  shmdt(memory_);
  memory_ = nullptr;
  size_ = 0;
}

void ImageOutput::waitForLastPut() {
  if (!pending_) return;
  pending_ = false;
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  // Almost always in by now: the server answers within a tick.
  if (!xcb_poll_for_reply(c_, fence_, &reply, &error)) reply = xcb_wait_for_reply(c_, fence_, &error);
  std::free(reply);
  std::free(error);
}

bool ImageOutput::put(const QImage& image, const QRegion& parts) {
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  const std::size_t stride = std::size_t(image.bytesPerLine());
  // A stride of 4-byte pixels makes stride / 4 the segment image's width; an 800 by 600 RGB32
  // image needs 3200 × 600 = 1,920,000 bytes.
  if (stride % 4 != 0 || !reserve(stride * std::size_t(image.height()))) return false;
  // The server may still be reading what the last put asked for.
  waitForLastPut();
  // Clipping to the image keeps the copies in bounds.
  const QRegion shown = parts & image.rect();
  for (const QRect& r : shown)
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::memcpy(memory_ + std::size_t(y) * stride + std::size_t(r.left()) * 4, image.constScanLine(y) + r.left() * 4,
                  std::size_t(r.width()) * 4);
  for (const QRect& r : shown)
    xcb_shm_put_image(c_, window_, gc_, std::uint16_t(stride / 4), std::uint16_t(image.height()), std::int16_t(r.x()),
                      std::int16_t(r.y()), std::uint16_t(r.width()), std::uint16_t(r.height()), std::int16_t(r.x()),
                      std::int16_t(r.y()), std::uint8_t(depth_), XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  // The server handles requests in order, so this reply comes only after every put above has been
  // processed.
  fence_ = xcb_get_input_focus(c_).sequence;
  pending_ = true;
  // Flushed so that the puts go out now rather than with the next request.
  xcb_flush(c_);
  return true;
}

#else

// Without X11 support there is no connection, and create() never makes an object.
xcb_connection_t* connection() { return nullptr; }
bool WindowVisual(xcb_connection_t*, std::uint32_t, Visual&) { return false; }
std::unique_ptr<ImageOutput> ImageOutput::create(xcb_connection_t*, std::uint32_t) { return nullptr; }
ImageOutput::~ImageOutput() = default;
bool ImageOutput::put(const QImage&, const QRegion&) { return false; }

#endif

}  // namespace klarion::x11
