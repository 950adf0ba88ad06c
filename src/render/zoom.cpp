#include "render/zoom.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "plot/canvas.h"
#include "render/surface.h"

namespace klarion::Zoom {

namespace {
double g_factor = 1.0;
bool g_persistent = true;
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
void scaleFont(QWidget* w) {
  if (!ownsFont(w) || !w->property(kFontBase).isValid()) return;
  const double scale = g_factor * fitOf(w);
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

int pixels(int twips) { return qRound(twips * g_factor / kTwipsPerPixel); }

void remember(QWidget* w, const QRect& twips) { w->setProperty(kTwips, twips); }

QRect remembered(const QWidget* w) {
  const QVariant v = w->property(kTwips);
  if (!v.isValid()) return {};
  const QRect t = v.toRect();
  return QRect(pixels(t.left()), pixels(t.top()), pixels(t.width()), pixels(t.height()));
}

void setFontFit(QWidget* w, double part) {
  if (fitOf(w) == part && w->property(kFontBase).isValid()) return;
  if (!ownsFont(w)) w->setFont(w->font());
  const QWidget* window = w->window();
  rememberBaseFont(w, window->property(kFontZoom).isValid() ? window->property(kFontZoom).toDouble() : 1.0);
  w->setProperty(kFontFit, part);
  scaleFont(w);
}

double fontFit(const QWidget* w) { return fitOf(w); }

void apply(QWidget* window) {
  // Fonts first (parents before children), then geometry.
  const QList<QWidget*> children = window->findChildren<QWidget*>();
  const double windowZoom =
      window->property(kFontZoom).isValid() ? window->property(kFontZoom).toDouble() : 1.0;
  rememberBaseFont(window, windowZoom);
  for (QWidget* w : children)
    if (!w->isWindow()) rememberBaseFont(w, windowZoom);
  scaleFont(window);
  for (QWidget* w : children) {
    if (w->isWindow()) continue;
    scaleFont(w);
  }
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow()) continue;
    if (auto* s = qobject_cast<Surface*>(w)) s->setZoom(g_factor);
    const QVariant v = w->property(kTwips);
    if (v.isValid()) {
      const QRect t = v.toRect();
      w->setGeometry(pixels(t.left()), pixels(t.top()), pixels(t.width()), pixels(t.height()));
    }
  }
  const QVariant v = window->property(kTwips);
  if (v.isValid()) {
    const QRect t = v.toRect();
    window->resize(pixels(t.width()), pixels(t.height()));
  }
  if (relayout()) relayout()(window);
  // Keep the window on its screen: move it back when the new size sticks out.
  if (window->isVisible()) {
    QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (screen) {
      const QRect avail = screen->availableGeometry();
      QRect frame = window->frameGeometry();
      const QPoint shift(std::min(0, avail.right() - frame.right()), std::min(0, avail.bottom() - frame.bottom()));
      QPoint pos = window->pos() + shift;
      pos.setX(std::max(pos.x(), avail.left()));
      pos.setY(std::max(pos.y(), avail.top()));
      if (pos != window->pos()) window->move(pos);
    }
  }
}

void set(double f) { setExact(snap(f)); }

void setExact(double f) {
  f = std::clamp(f, kLevels[0], kLevels[std::size(kLevels) - 1]);
  if (g_persistent) QSettings().setValue(QString::fromLatin1(kSetting), f);
  if (f == g_factor) return;
  g_factor = f;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->property(kTwips).isValid() || w->inherits("klarion::Form")) apply(w);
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
