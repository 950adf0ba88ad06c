#include "render/zoom.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "plot/canvas.h"
#include "render/surface.h"

namespace klarion::Zoom {

namespace {
double g_factor = 1.0;
bool g_persistent = true;
// The frame a window manager put around the last window seen, for windows not shown yet.
QMargins g_frame;
std::function<void(QWidget*)>& relayout() {
  static std::function<void(QWidget*)> h;
  return h;
}
std::function<void()>& changed() {
  static std::function<void()> h;
  return h;
}
const char* const kTwips = "klarionTwips";
const char* const kFontZoom = "klarionFontZoom";
const char* const kFontBase = "klarionFontBase";
const char* const kFontFit = "klarionFontFit";
const char* const kSetting = "View/Zoom";
const char* const kWindowZoom = "klarionWindowZoom";
const char* const kPresenting = "klarionPresenting";
const char* const kTracked = "klarionScreenTracked";
const char* const kMargins = "klarionTwipsMargins";
const char* const kOrigin = "klarionOrigin";  // where a presented window's content starts
const char* const kPresentedFrom = "klarionPresentedFrom";  // a presented window's place before
// The share of the screen's width or height left free on each side of presented content.
constexpr double kPresentedBorder = 0.02;

int pixelsAt(double f, int twips) { return qRound(twips * f / kTwipsPerPixel); }

QRect rectAt(double f, const QRect& t) {
  return QRect(pixelsAt(f, t.left()), pixelsAt(f, t.top()), pixelsAt(f, t.width()), pixelsAt(f, t.height()));
}

// A window's client size at 100 %.
QSizeF sizeAt100(const QWidget* window) {
  const QVariant v = window->property(kTwips);
  if (v.isValid()) return QSizeF(v.toRect().size()) / kTwipsPerPixel;
  return QSizeF(window->size()) / factorOf(window);
}

QScreen* screenOf(const QWidget* window) {
  QScreen* s = window->screen();
  return s ? s : QGuiApplication::primaryScreen();
}

// The offscreen platform's screen is a stand-in of no particular size: nothing is fitted to it.
bool standInScreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

QMargins frameOf(const QWidget* window) {
  if (window->isVisible()) {
    const QRect f = window->frameGeometry(), g = window->geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (!m.isNull()) g_frame = m;
    // No frame yet: the window manager has not framed it; assume the last frame seen.
    return m.isNull() && !(window->windowFlags() & Qt::FramelessWindowHint) ? g_frame : m;
  }
  return g_frame;
}

// The zoom a window is to show at now.
double target(const QWidget* window) {
  const QSizeF base = sizeAt100(window);
  QScreen* screen = screenOf(window);
  if (isPresenting(window) && screen && !base.isEmpty()) {
    // A narrow border keeps the content off the screen's edges.
    const QSizeF area = QSizeF(screen->geometry().size()) * (1.0 - 2 * kPresentedBorder);
    return std::min(area.width() / base.width(), area.height() / base.height());
  }
  if (!screen || base.isEmpty() || standInScreen()) return g_factor;
  // A few pixels to spare: a menu bar or wrapped text need not grow exactly with the zoom.
  return fitted(g_factor, base, frameOf(window) + QMargins(0, 0, 6, 6), screen->availableGeometry());
}

double snap(double f) {
  double best = kLevels[0];
  for (double l : kLevels)
    if (std::abs(l - f) < std::abs(best - f)) best = l;
  return best;
}

bool ownsFont(const QWidget* w) { return w->isWindow() || w->testAttribute(Qt::WA_SetFont); }

// Records a widget's font size at 100 %, read before any font of its window
// changes: a font set only for its family still takes its size from the
// parent, and would be scaled twice if read after the parent's.
void rememberBaseFont(QWidget* w, double windowZoom) {
  if (!ownsFont(w) || w->property(kFontBase).isValid()) return;
  // A widget seen for the first time shows its font at its window's zoom.
  const double was = w->property(kFontZoom).isValid() ? w->property(kFontZoom).toDouble() : windowZoom;
  const QFont f = w->font();
  if (f.pointSizeF() > 0) w->setProperty(kFontBase, f.pointSizeF() / was);
  else if (f.pixelSize() > 0) w->setProperty(kFontBase, -f.pixelSize() / was);
}

double fitOf(const QWidget* w) {
  const QVariant v = w->property(kFontFit);
  return v.isValid() ? v.toDouble() : 1.0;
}

// The font at the zoom, times the part a caption fitted into its control keeps.
// kFontZoom holds the scale the font shows now.
void scaleFont(QWidget* w, double zoom) {
  if (!ownsFont(w) || !w->property(kFontBase).isValid()) return;
  const double scale = zoom * fitOf(w);
  if (w->property(kFontZoom).isValid() && w->property(kFontZoom).toDouble() == scale) return;
  const double base = w->property(kFontBase).toDouble();  // negative: a pixel size
  QFont f = w->font();
  if (base > 0) f.setPointSizeF(base * scale);
  else f.setPixelSize(qMax(1, qRound(-base * scale)));
  w->setFont(f);
  w->setProperty(kFontZoom, scale);
}

}  // namespace

double factor() { return g_factor; }

namespace {
// Moves a window back onto its screen's available area where its frame sticks out.
void keepOnScreen(QWidget* window) {
  QScreen* screen = screenOf(window);
  if (!screen || standInScreen()) return;
  const QRect avail = screen->availableGeometry();
  const QMargins m = frameOf(window);
  const QRect frame = window->geometry().marginsAdded(m);
  const QPoint shift(std::min(0, avail.right() - frame.right()), std::min(0, avail.bottom() - frame.bottom()));
  QPoint pos = frame.topLeft() + shift;
  pos.setX(std::max(pos.x(), avail.left()));
  pos.setY(std::max(pos.y(), avail.top()));
  if (pos != frame.topLeft()) window->move(window->pos() + (pos - frame.topLeft()));
}
}  // namespace

double factorOf(const QWidget* w) {
  for (const QWidget* x = w ? w->window() : nullptr; x;
       x = x->parentWidget() ? x->parentWidget()->window() : nullptr) {
    const QVariant v = x->property(kWindowZoom);
    if (v.isValid()) return v.toDouble();
  }
  return g_factor;
}

int pixels(int twips) { return pixelsAt(g_factor, twips); }
int pixels(const QWidget* w, int twips) { return pixelsAt(factorOf(w), twips); }

double fitted(double chosen, QSizeF at100, QMargins frame, QRect area) {
  if (at100.isEmpty()) return chosen;
  const double fit = std::min((area.width() - frame.left() - frame.right()) / at100.width(),
                              (area.height() - frame.top() - frame.bottom()) / at100.height());
  if (fit >= chosen) return chosen;
  return std::max(kLevels[0], std::floor(fit * 100 + 1e-9) / 100);
}

void setFactorOf(QWidget* window, double zoom) { window->setProperty(kWindowZoom, zoom); }

bool isFitted(const QWidget* window) { return factorOf(window) < g_factor && !isPresenting(window); }

void setPresenting(QWidget* window, bool on) {
  if (isPresenting(window) == on) return;
  window->setProperty(kPresenting, on);
  if (on) {
    window->setProperty(kPresentedFrom, window->pos());
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->showFullScreen();
  } else {
    window->showNormal();
  }
  apply(window);
  // Back where it was before the presentation (on the screen, at its size now).
  // Once more when the window manager has framed it again (the frame counts in its place).
  if (!on && window->property(kPresentedFrom).isValid()) {
    const auto back = [window] {
      if (isPresenting(window)) return;
      window->move(window->property(kPresentedFrom).toPoint());
      if (window->isVisible()) keepOnScreen(window);
    };
    back();
    QTimer::singleShot(150, window, back);
  }
}

bool isPresenting(const QWidget* window) { return window->property(kPresenting).toBool(); }

void remember(QWidget* w, const QRect& twips) { w->setProperty(kTwips, twips); }

QRect twips(const QWidget* w) { return w->property(kTwips).toRect(); }

namespace {
void placeMargins(QWidget* w, double zoom) {
  const QVariant v = w->property(kMargins);
  if (!v.isValid()) return;
  const QRect m = v.toRect();  // left, top, right, bottom
  w->setContentsMargins(pixelsAt(zoom, m.left()), pixelsAt(zoom, m.top()), pixelsAt(zoom, m.width()),
                        pixelsAt(zoom, m.height()));
}
}  // namespace

void setMarginsTwips(QWidget* w, const QMargins& twips) {
  w->setProperty(kMargins, QRect(twips.left(), twips.top(), twips.right(), twips.bottom()));
  placeMargins(w, factorOf(w));
}

QRect remembered(const QWidget* w) {
  const QVariant v = w->property(kTwips);
  if (!v.isValid()) return {};
  const QWidget* parent = w->parentWidget();
  const QPoint origin = parent && parent->isWindow() ? parent->property(kOrigin).toPoint() : QPoint();
  return rectAt(factorOf(w), v.toRect()).translated(origin);
}

void setFontFit(QWidget* w, double part) {
  if (fitOf(w) == part && w->property(kFontBase).isValid()) return;
  if (!ownsFont(w)) w->setFont(w->font());
  const QWidget* window = w->window();
  rememberBaseFont(w, window->property(kFontZoom).isValid() ? window->property(kFontZoom).toDouble() : 1.0);
  w->setProperty(kFontFit, part);
  scaleFont(w, factorOf(w));
}

double fontFit(const QWidget* w) { return fitOf(w); }

void apply(QWidget* window) {
  const double zoom = target(window);
  window->setProperty(kWindowZoom, zoom);
  const bool presenting = isPresenting(window);
  // Presented, the content is centred on the screen.
  QPoint origin;
  const QVariant own = window->property(kTwips);
  if (presenting && own.isValid()) {
    const QSize content = rectAt(zoom, own.toRect()).size();
    const QRect screen = screenOf(window)->geometry();
    origin = QPoint(std::max(0, (screen.width() - content.width()) / 2),
                    std::max(0, (screen.height() - content.height()) / 2));
  }
  window->setProperty(kOrigin, origin);
  // Fonts first (parents before children), then geometry. A window's menus
  // are windows of their own that show at its zoom.
  const QList<QWidget*> children = window->findChildren<QWidget*>();
  const auto inWindow = [](const QWidget* w) { return !w->isWindow() || qobject_cast<const QMenu*>(w); };
  const double windowZoom =
      window->property(kFontZoom).isValid() ? window->property(kFontZoom).toDouble() : 1.0;
  rememberBaseFont(window, windowZoom);
  for (QWidget* w : children) {
    if (!inWindow(w)) continue;
    // Under a style sheet a parent passes no font on: a child that only
    // inherits keeps the application's, so it takes that as its own.
    if (!ownsFont(w) && w->parentWidget() && !w->parentWidget()->styleSheet().isEmpty()) {
      QFont f = w->font();  // set explicitly: a font equal to the default would stay unset
      if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF());
      else f.setPixelSize(f.pixelSize());
      w->setFont(f);
      w->setProperty(kFontZoom, 1.0);
    }
    rememberBaseFont(w, windowZoom);
  }
  scaleFont(window, zoom);
  for (QWidget* w : children)
    if (inWindow(w)) scaleFont(w, zoom);
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    if (auto* s = qobject_cast<Surface*>(w)) s->setZoom(zoom);
    placeMargins(w, zoom);
    const QVariant v = w->property(kTwips);
    if (v.isValid())
      w->setGeometry(rectAt(zoom, v.toRect()).translated(w->parentWidget() == window ? origin : QPoint()));
  }
  // A window placed in twips has the size of its zoom; one of a fixed size
  // keeps it fixed.
  if (own.isValid() && !presenting) {
    const QSize size = rectAt(zoom, own.toRect()).size();
    if (window->minimumSize() == window->maximumSize()) window->setFixedSize(size);
    else window->resize(size);
  }
  if (relayout()) relayout()(window);
  if (window->isVisible() && !presenting) keepOnScreen(window);
}

namespace {
// Fits a window to its screen again: a new zoom when the fit changed, else
// only back onto the screen.
void refit(QWidget* window) {
  if (target(window) == factorOf(window)) {
    if (!isPresenting(window)) keepOnScreen(window);
    return;
  }
  apply(window);  // keeps a shown window on its screen
  // A window whose text wraps anew at the zoom (the advice) may come out taller
  // than its 100 % size foretold: smaller again until it fits.
  for (int i = 0; i < 3 && target(window) < factorOf(window); ++i) apply(window);
}
}  // namespace

void shown(QWidget* window) {
  if (!window->property(kTracked).toBool()) {
    window->setProperty(kTracked, true);
    if (QWindow* handle = window->windowHandle())
      QObject::connect(handle, &QWindow::screenChanged, window, [window] { apply(window); });
  }
  refit(window);
  // The window manager's frame is known once the window is up: fit again with it.
  if (!isPresenting(window))
    QTimer::singleShot(250, window, [window] {
      if (window->isVisible() && !isPresenting(window)) refit(window);
    });
}

void set(double f) { setExact(snap(f)); }

void setExact(double f) {
  f = std::clamp(f, kLevels[0], kLevels[std::size(kLevels) - 1]);
  if (g_persistent) QSettings().setValue(QString::fromLatin1(kSetting), f);
  if (f == g_factor) return;
  g_factor = f;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->property(kTwips).isValid() || w->inherits("klarion::Form")) apply(w);
    else if (w->property(kWindowZoom).isValid()) w->setProperty(kWindowZoom, QVariant());
  if (changed()) changed()();
}

void stepIn() {
  const double* up = std::upper_bound(std::begin(kLevels), std::end(kLevels), g_factor);
  set(up == std::end(kLevels) ? kLevels[std::size(kLevels) - 1] : *up);
}
void stepOut() {
  const double* at = std::lower_bound(std::begin(kLevels), std::end(kLevels), g_factor);
  set(at == std::begin(kLevels) ? kLevels[0] : *(at - 1));
}

void load() {
  const QVariant v = QSettings().value(QString::fromLatin1(kSetting));
  bool ok = false;
  const double f = v.toDouble(&ok);
  g_factor = ok ? snap(f) : 1.0;
}

void setPersistent(bool on) { g_persistent = on; }

void setRelayoutHook(std::function<void(QWidget*)> hook) { relayout() = std::move(hook); }
void setChangedHook(std::function<void()> hook) { changed() = std::move(hook); }

}  // namespace klarion::Zoom
