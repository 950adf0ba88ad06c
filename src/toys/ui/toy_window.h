#pragma once
// Base of every toy window: implements ToyHost once (clipboard, banner, the
// shared yield), does what every toy window does through the toy's Toy
// interface (load, language refresh, tick, Copy, letting the toy go), builds
// the toy's controls named and placed in twips, wires surfaces and controls
// to the toy through `guarded`, builds the advice button, and captions the
// window from a table of (widget, English phrase).
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "shell/form.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "plot/drag.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "render/surface.h"

namespace klarion {

// Design settings of a knob or slider.
struct PositionSpec {
  double min = 0, max = 1;
  double position = 0;
  double arrowStep = 0.1, pageStep = 0.2;
  int majorTicks = 0, minorTicks = 0;
  bool labels = false;
  int labelDecimals = -1;  // -1: shortest form
};

// Design settings of a seven-segment display: `digits` cells in all, of
// which `decimals` follow the point.
struct DisplaySpec {
  int digits = 3, decimals = 0;
  QColor colour = Qt::white;
};

// Mouse handlers of a surface; each may be left empty.
struct SurfaceMouse {
  std::function<void(Qt::MouseButton, float x, float y)> down;
  std::function<void(Qt::MouseButtons, float x, float y)> move;
  std::function<void(Qt::MouseButton, float x, float y)> up;
  std::function<void()> doubleClick;
};

class ToyWindow : public Form, public ToyHost {
  Q_OBJECT
 public:
  ~ToyWindow() override;
  // The toy takes the current language and loads, then the language refresh follows.
  void Load() override;
  // The toy's phrases and font, the captions, then the toy redraws what shows its phrases.
  void UpdateLanguagesOnThisForm() override;
  void TimerTick() override;

  // ToyHost
  void clearClipboard() override;
  void putOnClipboard(const Canvas& surface) override;
  void showCopiedBanner() override;
  void yield() override;

 protected:
  // The toy outlives the window; the window lets it go when it is destroyed.
  ToyWindow(const QString& name, Toy& toy);

  // Window extras of a language refresh (tool tips, fitted captions), run after the captions.
  virtual void captionsApplied() {}

  // The bold caption at the top of the window.
  QLabel* addTitle(const char* name, int left, int top, int width, int height, const char* phrase);
  // The Copy button: a click copies the toy.
  QPushButton* addCopyButton(QWidget* parent, int left, int top, int width, int height);
  // A double click on the surface copies the toy.
  void copyOnDoubleClick(Surface* s);

  // A drawing surface of the given twips; `redraw` repaints it after its image was rebuilt.
  Surface* addSurface(QWidget* parent, const char* name, int left, int top, int width, int height,
                      std::function<void()> redraw);
  void wireMouse(Surface* s, SurfaceMouse handlers);
  // A press (any button) grabs, moves while grabbed drag (afterMove runs when the handle asks for a redraw), release ends.
  void wireDrag(Surface* s, DragHandle& handle, std::function<void()> afterMove);
  // A press (any button) grabs, moves with the left button held drag, a left release is a last
  // move before the release; the handle redraws itself.
  void wireLeftDrag(Surface* s, DragHandle& handle);

  // The round advice button on a surface or in the window; a click shows the topic's advice.
  QPushButton* addAdviceButton(QWidget* parent, const char* topic, int left, int top, int size = 375);

  Knob* addKnob(QWidget* parent, const char* name, int left, int top, int width, int height,
                const PositionSpec& spec);
  Slider* addSlider(QWidget* parent, const char* name, Qt::Orientation o, int left, int top, int width,
                    int height, const PositionSpec& spec);
  SevenSegmentDisplay* addDisplay(QWidget* parent, const char* name, int left, int top, int width,
                                  int height, const DisplaySpec& spec);
  QRadioButton* addOption(QWidget* parent, const char* name, int left, int top, int width, int height,
                          const char* phrase);
  QCheckBox* addCheck(QWidget* parent, const char* name, int left, int top, int width, int height,
                      const char* phrase);
  QLabel* addLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                   const char* phrase, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
  QGroupBox* addFrame(QWidget* parent, const char* name, int left, int top, int width, int height,
                      const char* phrase);
  QPushButton* addButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                         const char* phrase);

  // Handlers that run guarded (a close during their yields waits for them).
  void onChange(PositionControl* c, std::function<void()> f);
  void onToggle(QAbstractButton* b, std::function<void()> f);  // checked state changed
  void onClick(QAbstractButton* b, std::function<void()> f);

  // Ports the toy writes or reads through; owned by the window.
  TextPort* textPort(QLabel* label);
  // A button whose caption the toy sets (a toggle that names its next action).
  TextPort* textPort(QAbstractButton* button);
  SwitchPort* switchPort(QAbstractButton* button);
  WidgetPort* widgetPort(QWidget* widget);

  // A caption set from an English phrase at every language refresh.
  void caption(QWidget* w, const char* phrase);
  // Window title phrase and the text appended to it untranslated (a version).
  void setTitlePhrase(const char* phrase, QString suffix = {});
  // Captions every control of the table in the current language with the language font.
  void applyCaptions();
  LanguageFont languageFont() const { return LanguageFont::current(); }

  // Asks for a file name and saves the surface's picture (PNG or SVG).
  void savePicture(Surface* s);

  template <class F>
  std::function<void()> guard(F f) {
    return [this, f] { guarded(f); };
  }

 private:
  Toy& toy_;
  std::vector<std::pair<QWidget*, const char*>> captions_;
  std::vector<Surface*> surfaces_;
  std::map<Surface*, std::function<void()>> copyHandlers_;
  std::deque<std::unique_ptr<TextPort>> texts_;
  std::deque<std::unique_ptr<SwitchPort>> switches_;
  std::deque<std::unique_ptr<WidgetPort>> widgets_;
  const char* titlePhrase_ = nullptr;
  QString titleSuffix_;
};

}  // namespace klarion
