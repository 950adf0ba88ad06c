#pragma once
// Base of every window: a name, a load step, the language refresh and, for
// toys, the animation step. Positions and sizes are given in twips.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "plot/canvas.h"
#include "render/zoom.h"

namespace klarion {

// Twips to pixels at the chosen zoom, and at the zoom of w's window.
inline int twipsToPixels(int twips) { return Zoom::pixels(twips); }
inline int twipsToPixels(const QWidget* w, int twips) { return Zoom::pixels(w, twips); }
// Place a widget at (left, top) with size (width, height), all twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);
// The current language's font name and character set on a widget, keeping size and style.
void applyLanguageFont(QWidget* w);
// Translate a phrase into a QString for a label: a translation of more than
// kMaxLabelChars characters shows only its start (the stored text stays whole).
inline constexpr std::size_t kMaxLabelChars = 5000;
QString tr8(const char* phrase);
QString tr8(const std::string& phrase);
// The same for a one-line caption (window title, menu item, button, frame,
// check box): at most 200 characters and "…".
QString trLine(const char* phrase);

class Form;
// Runs whenever a window is shown (the index window restarts its idle master timer through it).
void SetWindowShownHook(std::function<void(Form*)> hook);

class Form : public QWidget {
  Q_OBJECT
 public:
  explicit Form(const QString& name, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

  // Runs once after construction (the window's load step).
  virtual void Load() {}
  virtual void UpdateLanguagesOnThisForm() {}
  virtual void TimerTick() {}
  // Top-level geometry in twips.
  void setGeometryTwips(int left, int top, int width, int height);
  // Re-places what a zoom change cannot derive from remembered twips (custom layouts).
  virtual void relayoutForZoom() {}

 protected:
  // Runs a handler that may yield to pending events. A close that arrives
  // during it hides the window at once, but the deletion waits until the
  // outermost guarded call has returned, so no handler runs on a deleted window.
  template <class F>
  void guarded(F&& f) {
    ++guardedCalls_;
    f();
    if (--guardedCalls_ == 0 && deleteWhenIdle_) deleteLater();
  }
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  int guardedCalls_ = 0;
  bool deleteWhenIdle_ = false;
};

}  // namespace klarion
