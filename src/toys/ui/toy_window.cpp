/*
 * Shared machinery of every toy window. The constructor builds the window menu; the add* methods
 * create named controls placed in twips and record captions, surfaces and ports in the window's
 * lists; onChange, onToggle, onClick and the wire* methods route signals into toy code through
 * guard or guarded. Load and language refreshes read those lists back, and the menu's Copy and
 * Save reach surfaces through surfaces_ and copyHandlers_. The menu must exist before
 * addMenuButton runs, and every control before Load sets the tab order.
 */
#include "toys/ui/toy_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

#include "shell/presentation.h"
#include "shell/artwork.h"
#include "shell/caption_fit.h"
#include "shell/builders.h"
#include "shell/copied_to_clipboard.h"
#include "shell/file_dialog.h"
#include "shell/messages.h"
#include "shell/tab_order.h"
#include "shell/windows.h"
#include "render/keyboard_focus.h"
#include "toys/ui/toy_accessibility.h"

namespace klarion {

namespace {

// Lets the toy write a label's text; labels given a port this way are also marked live for screen
// readers in textPort.
class LabelPort : public TextPort {
 public:
  explicit LabelPort(QLabel* l) : label_(l) {}
  void setText(const std::string& t) override {
    const QString text = QString::fromStdString(t);
    // Rewriting the same text is skipped, so a toy that writes on every tick does not refit the
    // label each time.
    if (text == label_->text()) return;
    label_->setText(text);
    // Refit after the new text, since a longer value can overflow the label's design width.
    fit::control(label_);
  }
  void setVisible(bool on) override { label_->setVisible(on); }

 private:
  QLabel* label_;
};

// Button captions the toy sets are written and refitted every time, with no check for equal text.
class ButtonTextPort : public TextPort {
 public:
  explicit ButtonTextPort(QAbstractButton* b) : button_(b) {}
  void setText(const std::string& t) override {
    button_->setText(QString::fromStdString(t));
    fit::control(button_);
  }

 private:
  QAbstractButton* button_;
};

class ButtonPort : public SwitchPort {
 public:
  explicit ButtonPort(QAbstractButton* b) : button_(b) {}
  bool checked() const override { return button_->isChecked(); }
  void setChecked(bool on) override { button_->setChecked(on); }

 private:
  QAbstractButton* button_;
};

class QWidgetPort : public WidgetPort {
 public:
  explicit QWidgetPort(QWidget* w) : widget_(w) {}
  void setEnabled(bool on) override { widget_->setEnabled(on); }
  void setVisible(bool on) override { widget_->setVisible(on); }

 private:
  QWidget* widget_;
};

// Sets the limits, then the steps and the stepping, then the position, so the position is the last
// value applied.
void configure(PositionControl* c, const PositionSpec& spec) {
  c->setLimits(spec.min, spec.max);
  c->setArrowStep(spec.arrowStep);
  c->setPageStep(spec.pageStep);
  c->setStepping(spec.stepping);
  c->setPosition(spec.position);
}

}  // namespace

// The menu is built here so that windowMenu_ exists before any addMenuButton call hands it to the
// button.
ToyWindow::ToyWindow(const QString& name, Toy& toy) : Form(name), toy_(toy) {
  setWindowIcon(artwork::programIcon());
  buildWindowMenu();
}

// Settings actions come first, then a separator, Save picture and Presentation view.
void ToyWindow::buildWindowMenu() {
  buildSettingsMenu();
  auto* line = new QAction(this);
  line->setSeparator(true);
  addAction(line);
  // Ctrl+S saves the first drawing surface's picture.
  addMenuAction("mnuSavePicture", "Save picture…", QKeySequence::Save, [this] {
    // With no surface built, Ctrl+S does nothing; with several, only the first one built is saved.
    if (!surfaces_.empty()) savePicture(surfaces_.front());
  });
  // Recorded with its phrase so that captionWindowMenu translates it along with the other actions.
  menuActions_.emplace_back(Presentation::enable(this), "Presentation view");  // F11 for the lecture hall
  // One menu for the button and a right click anywhere the controls do not
  // take it; a child of the window, so it shows at the window's zoom.
  windowMenu_ = new QMenu(this);
  windowMenu_->setObjectName(QStringLiteral("windowMenu"));
  // Copies the window's action list as it stands now; actions the window gets after this call are
  // not in the menu.
  windowMenu_->addActions(actions());
  // A right click where no child control takes it pops the same menu at the click's screen
  // position.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { windowMenu_->popup(mapToGlobal(at)); });
}

// The action is added to the window itself, so its shortcut works while the menu is closed;
// WindowShortcut keeps it active anywhere in this window but not in other windows.
QAction* ToyWindow::addMenuAction(const char* name, const char* phrase, const QKeySequence& keys,
                                  std::function<void()> f) {
  auto* a = new QAction(this);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(keys);
  a->setShortcutContext(Qt::WindowShortcut);
  connect(a, &QAction::triggered, this, std::move(f));
  addAction(a);
  menuActions_.emplace_back(a, phrase);
  return a;
}

// Runs on every language refresh; the tool tip is set only once addMenuButton has built the
// button.
void ToyWindow::captionWindowMenu() {
  for (const auto& [action, phrase] : menuActions_) action->setText(trLine(phrase));
  if (menuButton_) menuButton_->setToolTip(trLine(kMenuPhrase));
}

// The toy outlives the window, so it is only detached here, never destroyed.
ToyWindow::~ToyWindow() { toy_.detach(); }

// Translate runs before toy_.Load so the toy's first drawing already uses the current language;
// the full refresh then captions every control.
void ToyWindow::Load() {
  guarded([this] {
    // The toy's first drawing already in the current language.
    toy_.Translate(languageFont());
    toy_.Load();
    UpdateLanguagesOnThisForm();
  });
  // Every control is built by now.
  SetReadingTabOrder(this);
}

void ToyWindow::keyPressEvent(QKeyEvent* e) {
  // Keys the Enter handling does not take go on to Form.
  if (!build::pressDefaultOnEnter(this, e, nullptr)) Form::keyPressEvent(e);
}

// Order matters: captions set the window title before accessibility::refreshWindow, which names a
// surface with no phrase of its own after that title; the toy's LanguageChanged runs last, once
// every caption and name is in the new language.
void ToyWindow::UpdateLanguagesOnThisForm() {
  toy_.Translate(languageFont());
  applyCaptions();
  captionWindowMenu();
  captionsApplied();
  accessibility::refreshWindow(this);
  guarded([this] { toy_.LanguageChanged(); });
  update();
}

void ToyWindow::TimerTick() {
  guarded([this] { toy_.TimerTick(); });
}

QLabel* ToyWindow::addTitle(const char* name, int left, int top, int width, int height, const char* phrase) {
  // Always a child of the window itself, in bold 9.75-point Tahoma.
  QLabel* l = build::label(this, name, left, top, width, height, Qt::AlignLeft, build::designFont("Tahoma", 9.75, true));
  caption(l, phrase);
  return l;
}

QPushButton* ToyWindow::addCopyButton(QWidget* parent, int left, int top, int width, int height) {
  QPushButton* b = addButton(parent, "cmdCopy", left, top, width, height, "Copy");
  onClick(b, [this] { toy_.Copy(); });
  return b;
}

// Only the double click is wired here; copyHandlers_ gets no entry, so the menu's Copy on this
// surface still puts the picture on the clipboard.
void ToyWindow::copyOnDoubleClick(Surface* s) {
  connect(s, &Surface::doubleClicked, this, guard([this] { toy_.Copy(); }));
}

// The suggested name is the surface's object name with .png, and the filter starts on PNG.
void ToyWindow::savePicture(Surface* s) {
  const QString png = tr8("PNG picture") + QStringLiteral(" (*.png)");
  const QString svg = tr8("SVG drawing") + QStringLiteral(" (*.svg)");
  QString filter = png;
  QString path = AskFileName(this, FileDialogMode::Save, tr8("Save picture…"), s->objectName() + QStringLiteral(".png"),
                             png + QStringLiteral(";;") + svg, &filter);
  if (path.isEmpty()) return;
  // An extension is added only when the typed name has none, taken from the filter chosen: a name
  // "plot" with the SVG filter becomes "plot.svg", while "plot.png" with the SVG filter is left as
  // it is.
  if (QFileInfo(path).suffix().isEmpty()) path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
  QString error;
  if (!s->savePicture(path, &error))
    ShowMessage(tr8("The picture could not be saved:") + QLatin1Char(' ') + QDir::toNativeSeparators(path) +
                QStringLiteral("\n") + error);
}

void ToyWindow::clearClipboard() {
  if (QClipboard* cb = QApplication::clipboard()) cb->clear();
}

// Finds the surface by the address of its canvas; a canvas that belongs to none of this window's
// surfaces puts nothing on the clipboard.
void ToyWindow::putOnClipboard(const Canvas& surface) {
  for (Surface* s : surfaces_) {
    if (&s->canvas() != &surface) continue;
    if (QClipboard* cb = QApplication::clipboard()) cb->setImage(s->image());
    return;
  }
}

void ToyWindow::showCopiedBanner() {
  if (CopiedToClipboard* banner = Windows::copiedToClipboard()) banner->present();
}

void ToyWindow::yield() { Yield(); }

// The surface gets its twips width and height as its drawing size, and is listed in build order;
// the first one listed is the one Ctrl+S saves.
Surface* ToyWindow::addSurface(QWidget* parent, const char* name, int left, int top, int width, int height,
                               std::function<void()> redraw) {
  auto* s = new Surface(QString::fromLatin1(name), float(width), float(height), parent);
  placeTwips(s, left, top, width, height);
  surfaces_.push_back(s);
  if (redraw) connect(s, &Surface::needsRedraw, this, guard(std::move(redraw)));
  connect(s, &Surface::saveRequested, this, [this, s] { savePicture(s); });
  // The menu's Copy does what a double click on the surface does, or else
  // puts the picture on the clipboard.
  connect(s, &Surface::copyRequested, this, [this, s] {
    auto it = copyHandlers_.find(s);
    if (it != copyHandlers_.end()) {
      guarded(it->second);
      return;
    }
    clearClipboard();
    putOnClipboard(s->canvas());
    showCopiedBanner();
  });
  return s;
}

// Each handler is connected only when it is set; keyboard modifiers are dropped before the call,
// and each call runs inside guarded.
void ToyWindow::wireMouse(Surface* s, SurfaceMouse h) {
  if (h.down)
    connect(s, &Surface::mouseDown, this, [this, f = h.down](Qt::MouseButton b, Qt::KeyboardModifiers, float x, float y) {
      guarded([&] { f(b, x, y); });
    });
  if (h.move)
    connect(s, &Surface::mouseMove, this, [this, f = h.move](Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) {
      guarded([&] { f(b, x, y); });
    });
  if (h.up)
    connect(s, &Surface::mouseUp, this, [this, f = h.up](Qt::MouseButton b, Qt::KeyboardModifiers, float x, float y) {
      guarded([&] { f(b, x, y); });
    });
  // The double-click handler also becomes the menu's Copy for this surface; a later call with
  // another handler replaces the stored one while both stay connected to doubleClicked.
  if (h.doubleClick) {
    connect(s, &Surface::doubleClicked, this, guard(h.doubleClick));
    copyHandlers_[s] = h.doubleClick;
  }
}

// The handle is captured by reference, so it must outlive the surface's connections; afterMove
// runs only when nudge or dragTo returns true.
void ToyWindow::wireDrag(Surface* s, DragHandle& handle, std::function<void()> afterMove) {
  s->setKeyboardDrag(&handle, [this, &handle, afterMove](int point, float dx, float dy) {
    guarded([&] {
      if (handle.nudge(point, dx, dy) && afterMove) afterMove();
    });
  });
  wireMouse(s, {[&handle](Qt::MouseButton, float x, float y) { handle.grab(x, y); },
                [&handle, afterMove](Qt::MouseButtons, float x, float y) {
                  if (handle.dragTo(x, y) && afterMove) afterMove();
                },
                [&handle](Qt::MouseButton, float, float) { handle.release(); },
                {}});
}

// Both dragTo's result and nudge's result are ignored here; a release with any other button only
// releases, while a left release first moves to the release point.
void ToyWindow::wireLeftDrag(Surface* s, DragHandle& handle) {
  s->setKeyboardDrag(&handle, [this, &handle](int point, float dx, float dy) {
    guarded([&] { handle.nudge(point, dx, dy); });
  });
  wireMouse(s, {[&handle](Qt::MouseButton, float x, float y) { handle.grab(x, y); },
                [&handle](Qt::MouseButtons b, float x, float y) {
                  if (b.testFlag(Qt::LeftButton)) handle.dragTo(x, y);
                },
                [&handle](Qt::MouseButton b, float x, float y) {
                  if (b == Qt::LeftButton) handle.dragTo(x, y);
                  handle.release();
                },
                {}});
}

namespace {

// The advice button's picture fills it at every size (zoom changes its size).
// It paints every one of its pixels, so Qt leaves it alone when a drawing
// surface or panel under it is repainted.
class AdviceButton : public KeyboardFramed<QPushButton> {
 public:
  explicit AdviceButton(QWidget* parent) : KeyboardFramed(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  bool event(QEvent* e) override {
    // Qt's own handling runs first, and the opaque attribute is set again after a Polish or
    // StyleChange clears it.
    const bool done = QPushButton::event(e);
    // The style's polish clears the attribute on buttons.
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange) setAttribute(Qt::WA_OpaquePaintEvent);
    return done;
  }

  void resizeEvent(QResizeEvent* e) override {
    QPushButton::resizeEvent(e);
    // The icon is redrawn at each resize for the new width and the screen's pixel ratio; width
    // alone is used because placeTwips makes the button square.
    setIcon(QIcon(artwork::adviceIcon(width(), devicePixelRatioF())));
    setIconSize(size());
    // Only the round picture is the button: around it the surface it sits on
    // shows (the flicker panel's grey, too, without a repaint of the button).
    // The picture is drawn on black; its pixels lit more than faintly count.
    const QImage face = artwork::adviceIcon(width(), 1.0).toImage();
    QRegion picture;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) {
        const QRgb c = face.pixel(x, y);
        // A pixel counts when its brightest channel is at least 96: (40, 20, 100) is part of the
        // button, (90, 90, 90) is not.
        if (std::max({qRed(c), qGreen(c), qBlue(c)}) >= 96) picture += QRect(x, y, 1, 1);
      }
    // The loop adds one rectangle per lit pixel and runs again on every resize.
    setMask(picture);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The same picture up and down, on black.
    p.fillRect(rect(), Qt::black);
    // The black fill covers the whole widget, but the mask hides it outside the round picture.
    p.drawPixmap(rect(), icon().pixmap(iconSize(), devicePixelRatioF()));
    // The focus frame only when the keyboard brought the focus.
    if (showsFocusFrame()) {
      p.setPen(QPen(QColor(200, 220, 255), 1, Qt::DotLine));
      p.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
  }
};

// The menu button: three bars in the window's text colour, on nothing until
// the pointer, a press or the open menu lights it.
class MenuButton : public KeyboardFramed<QToolButton> {
 public:
  explicit MenuButton(QWidget* parent) : KeyboardFramed(parent) {
    setAutoRaise(true);
    // InstantPopup opens the menu on the press itself, with no separate arrow.
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = palette().color(QPalette::WindowText);
    // Lit while pressed or while its menu is open; hover alone gives the fainter wash.
    const bool lit = isDown() || (menu() && menu()->isVisible());
    if (lit || underMouse()) {
      QColor wash = ink;
      wash.setAlphaF(lit ? 0.30 : 0.15);
      p.setPen(Qt::NoPen);
      p.setBrush(wash);
      p.drawRoundedRect(r, r.width() / 6, r.height() / 6);
    }
    // The focus frame only when the keyboard brought the focus.
    if (showsFocusFrame()) {
      p.setPen(QPen(ink, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(r, r.width() / 6, r.height() / 6);
    }
    const qreal w = width(), h = height();
    // Bar thickness is a tenth of the height, never under 1.5: at a height of 20 the bars are 2
    // thick at y 5.6, 10 and 14.4, spanning the middle half of the width.
    const qreal bar = std::max<qreal>(1.5, h / 10);
    p.setPen(QPen(ink, bar, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
      const qreal y = h / 2 + i * h * 0.22;
      p.drawLine(QPointF(w * 0.25, y), QPointF(w * 0.75, y));
    }
  }
};

}  // namespace

QToolButton* ToyWindow::addMenuButton(QWidget* parent, int left, int top, int size) {
  auto* b = new MenuButton(parent);
  b->setObjectName(QStringLiteral("cmdMenu"));
  placeTwips(b, left, top, size, size);
  // Shares the window's single menu, so the button and the right click show the same actions.
  b->setMenu(windowMenu_);
  accessibility::setNamePhrase(b, kMenuPhrase);
  // Remembered so that captionWindowMenu can translate its tool tip.
  menuButton_ = b;
  return b;
}

QPushButton* ToyWindow::addAdviceButton(QWidget* parent, const char* topic, int left, int top, int size) {
  auto* b = new AdviceButton(parent);
  b->setObjectName(QStringLiteral("cmdAdvice"));
  placeTwips(b, left, top, size, size);
  b->setCursor(Qt::PointingHandCursor);
  // The topic is copied now, so the click does not depend on the row's string afterwards.
  const QString code = QString::fromLatin1(topic);
  // This click handler runs unguarded, unlike the controls wired through onClick.
  connect(b, &QPushButton::clicked, this, [code] { Windows::showAdvice(code); });
  return b;
}

Knob* ToyWindow::addKnob(QWidget* parent, const char* name, int left, int top, int width, int height,
                         const PositionSpec& spec) {
  auto* k = new Knob(parent);
  k->setObjectName(QString::fromLatin1(name));
  placeTwips(k, left, top, width, height);
  k->setTicks(spec.majorTicks, spec.minorTicks, spec.labels);
  // Label decimals are applied only when the knob shows labels.
  if (spec.labels) k->setLabelDecimals(spec.labelDecimals);
  configure(k, spec);
  return k;
}

Slider* ToyWindow::addSlider(QWidget* parent, const char* name, Qt::Orientation o, int left, int top,
                             int width, int height, const PositionSpec& spec) {
  auto* s = new Slider(o, parent);
  s->setObjectName(QString::fromLatin1(name));
  placeTwips(s, left, top, width, height);
  // Negative decimals become 0 here, so a spec's -1 gives sliders zero decimals rather than the
  // shortest form.
  s->setTicks(spec.majorTicks, spec.minorTicks, spec.labels, std::max(0, spec.labelDecimals));
  configure(s, spec);
  return s;
}

SevenSegmentDisplay* ToyWindow::addDisplay(QWidget* parent, const char* name, int left, int top, int width,
                                           int height, const DisplaySpec& spec) {
  auto* d = new SevenSegmentDisplay(parent);
  d->setObjectName(QString::fromLatin1(name));
  placeTwips(d, left, top, width, height);
  d->setDigits(spec.digits);
  d->setDecimals(spec.decimals);
  d->setSegmentColor(spec.colour);
  return d;
}

QRadioButton* ToyWindow::addOption(QWidget* parent, const char* name, int left, int top, int width, int height,
                                   const char* phrase) {
  auto* b = new QRadioButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  // The default font is a starting point only; applyCaptions gives each captioned widget the
  // language font.
  b->setFont(build::defaultFont());
  placeTwips(b, left, top, width, height);
  caption(b, phrase);
  return b;
}

QCheckBox* ToyWindow::addCheck(QWidget* parent, const char* name, int left, int top, int width, int height,
                               const char* phrase) {
  auto* b = new QCheckBox(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(build::defaultFont());
  placeTwips(b, left, top, width, height);
  caption(b, phrase);
  return b;
}

QLabel* ToyWindow::addLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                            const char* phrase, Qt::Alignment align) {
  QLabel* l = build::label(parent, name, left, top, width, height, align);
  // Without a phrase the label is not captioned and keeps whatever text the toy writes to it.
  if (phrase) caption(l, phrase);
  return l;
}

QGroupBox* ToyWindow::addFrame(QWidget* parent, const char* name, int left, int top, int width, int height,
                               const char* phrase) {
  QGroupBox* g = build::frame(parent, name, left, top, width, height);
  if (phrase) caption(g, phrase);
  return g;
}

QPushButton* ToyWindow::addButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                                  const char* phrase) {
  QPushButton* b = build::button(parent, name, left, top, width, height);
  if (phrase) caption(b, phrase);
  return b;
}

void ToyWindow::onChange(PositionControl* c, std::function<void()> f) {
  // The handlers in onChange, onToggle and onClick all run inside guarded; toggled fires on both
  // check and uncheck, while clicked does not fire on setChecked.
  connect(c, &PositionControl::positionChanged, this, guard(std::move(f)));
}

void ToyWindow::onToggle(QAbstractButton* b, std::function<void()> f) {
  connect(b, &QAbstractButton::toggled, this, guard(std::move(f)));
}

void ToyWindow::onClick(QAbstractButton* b, std::function<void()> f) {
  connect(b, &QAbstractButton::clicked, this, guard(std::move(f)));
}

TextPort* ToyWindow::textPort(QLabel* label) {
  // A label that gets a port becomes part of the window's account for screen readers.
  accessibility::markLive(label);
  // The window owns every port; the toy keeps only the raw pointer returned here.
  texts_.push_back(std::make_unique<LabelPort>(label));
  return texts_.back().get();
}

TextPort* ToyWindow::textPort(QAbstractButton* button) {
  texts_.push_back(std::make_unique<ButtonTextPort>(button));
  return texts_.back().get();
}

SwitchPort* ToyWindow::switchPort(QAbstractButton* button) {
  switches_.push_back(std::make_unique<ButtonPort>(button));
  return switches_.back().get();
}

WidgetPort* ToyWindow::widgetPort(QWidget* widget) {
  widgets_.push_back(std::make_unique<QWidgetPort>(widget));
  return widgets_.back().get();
}

// Entries are applied in the order added, so a widget captioned twice ends with its later phrase.
void ToyWindow::caption(QWidget* w, const char* phrase) { captions_.emplace_back(w, phrase); }

void ToyWindow::setTitlePhrase(const char* phrase, QString suffix) {
  // The title changes only at the next applyCaptions, not here.
  titlePhrase_ = phrase;
  titleSuffix_ = std::move(suffix);
}

void ToyWindow::applyCaptions() {
  if (titlePhrase_) setWindowTitle(trLine(titlePhrase_) + titleSuffix_);
  applyLanguageFont(this);
  for (const auto& [widget, phrase] : captions_) {
    // Labels take their text from tr8, group boxes and buttons from trLine; a widget of another
    // type in the table gets only the language font.
    const QString text = qobject_cast<QLabel*>(widget) ? tr8(phrase) : trLine(phrase);
    applyLanguageFont(widget);
    if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setText(text);
  }
  // Fitted once, after every caption has its final text and font.
  fit::window(this);
}

}  // namespace klarion
