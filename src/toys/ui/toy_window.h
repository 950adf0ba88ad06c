#pragma once
// Base of every toy window: implements ToyHost once (clipboard, banner, the
// shared yield), does what every toy window does through the toy's Toy
// interface (load, language refresh, tick, Copy, letting the toy go), builds
// the toy's controls named and placed in twips, wires surfaces and controls
// to the toy through `guarded`, builds the advice button, and captions the
// window from a table of (widget, English phrase).
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QToolButton>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/form.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "plot/drag.h"
#include "plot/phrases.h"
#include "plot/settings_file.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "render/surface.h"

namespace klarion {

// Design settings of a knob or slider. Steps of 0 follow the limits (about a
// fiftieth of the range per arrow, a tenth per page); a stepped control is one
// whose position the toy reads as a whole number.
struct PositionSpec {
  double min = 0, max = 1;
  double position = 0;
  double arrowStep = 0, pageStep = 0;
  PositionControl::Stepping stepping = PositionControl::Stepping::Continuous;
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

  // Settings files (toy_window_settings.cpp). What a user sets in the window:
  // its option buttons, check boxes, knobs and sliders by name, then what the
  // toy holds itself, each with its limits and current value.
  std::vector<settings::Entry> settingEntries() const;
  // The first fault of values against what the window takes; the limits are
  // those the values' own options give (a load range set by the supply type).
  std::optional<settings::Error> checkSettings(const std::vector<settings::Value>& values) const;
  // Applies checked values as a user would, every notification running.
  void applySettings(const std::vector<settings::Value>& values);
  // The settings file's text of the window as it is.
  std::string settingsText() const;
  // Reads, checks and applies a file; on a fault shows one message naming the
  // file and its first faulty line, and changes nothing.
  bool openSettingsFile(const QString& path);
  // Opens settings into a toy: the file's (for `window`, or the window the file
  // names when `window` is empty), then `sets` over them, every value checked
  // before any applies; shows the toy when asked. False after one message.
  static bool openSettings(const QString& path, const QString& window, const std::vector<settings::Value>& sets,
                           bool show);
  // Writes the settings file; a message when it cannot.
  bool saveSettingsFile(const QString& path);
  void saveSettingsDialog();
  void openSettingsDialog();
  // Asks for a settings file and opens it into the toy it names, in front.
  static void openAnySettingsDialog(QWidget* parent);
  // The toy window activated last, if it is still shown.
  static ToyWindow* front();
  // The menu button's tool tip and name.
  static constexpr const char* kMenuPhrase = "Menu";
  // The file dialogs' name for settings files.
  static constexpr const char* kSettingsFilterPhrase = "Klarion settings";

 protected:
  // The toy outlives the window; the window lets it go when it is destroyed.
  ToyWindow(const QString& name, Toy& toy);

  // The limits a window's settings take given the values being applied.
  virtual void refineSettingSpecs(std::vector<settings::Spec>& specs,
                                  const std::map<std::string, double>& values) const {
    (void)specs;
    (void)values;
  }
  // Applies checked values: option buttons and check boxes, then knobs and
  // sliders, each in the order built, then the toy's own settings. A window
  // whose controls enable one another applies them in its own order.
  virtual void applySettingValues(const std::map<std::string, double>& values);
  // One control's value as a user sets it: a click on a check box that differs
  // or on an option button to choose (or, when not exclusive, to clear) it, a
  // knob or slider moved there. Nothing when `values` does not name it.
  void applyControlSetting(const QString& name, const std::map<std::string, double>& values);
  // The toy's own settings among `values`.
  void applyToySettings(const std::map<std::string, double>& values);
  // The controls that hold settings, in the order built.
  std::vector<QWidget*> settingControls() const;

  // Window extras of a language refresh (tool tips, fitted captions), run after the captions.
  virtual void captionsApplied() {}

  // Return or Enter presses the focused push button.
  void keyPressEvent(QKeyEvent* e) override;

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
  // Both drags also give the surface to the keyboard: Tab to it, Tab among the
  // handle's points, the arrow keys move the grabbed one.
  void wireDrag(Surface* s, DragHandle& handle, std::function<void()> afterMove);
  // A press (any button) grabs, moves with the left button held drag, a left release is a last
  // move before the release; the handle redraws itself.
  void wireLeftDrag(Surface* s, DragHandle& handle);

  // The round advice button on a surface or in the window; a click shows the topic's advice.
  QPushButton* addAdviceButton(QWidget* parent, const char* topic, int left, int top, int size = 375);
  // The small button that opens the window's menu (settings files, picture, presentation view).
  QToolButton* addMenuButton(QWidget* parent, int left, int top, int size = 285);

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
  // The window's menu: its right-click menu and the menu button show the same actions.
  void buildWindowMenu();
  void buildSettingsMenu();
  QAction* addMenuAction(const char* name, const char* phrase, const QKeySequence& keys, std::function<void()> f);
  void captionWindowMenu();

  Toy& toy_;
  std::vector<std::pair<QAction*, const char*>> menuActions_;
  QMenu* windowMenu_ = nullptr;
  QToolButton* menuButton_ = nullptr;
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
