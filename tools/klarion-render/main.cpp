// klarion-render: opens any window of the program offscreen, applies control
// settings, clicks, mouse actions and ticks in the order given, and writes
// the window or one drawing surface as PNG and its state as JSON: the window's
// controls and surfaces with where they are laid out, every visible window
// front to back, and the clipboard. A zoom applies at start or, later in the
// actions, to the open window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QWheelEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "app/ui/application.h"
#include "app/ui/index_window.h"
#include "shell/messages.h"
#include "app/ui/splash.h"
#include "shell/windows.h"
#include "i18n/languages.h"
#include "app/ui/switching.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "shell/layout_report.h"
#include "render/surface.h"
#include "render/zoom.h"
#include "plot/settings_file.h"
#include "toys/ui/toy_table.h"
#include "toys/ui/toy_window.h"
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

using namespace klarion;

namespace {

// Prints the fault on standard error and ends the process with status 2 at once, without returning
// to any caller, running destructors or handling pending events; stderr is flushed first because
// _Exit is not bound to flush stdio buffers.
[[noreturn]] void fail(const QString& what) {
  std::fprintf(stderr, "klarion-render: %s\n", what.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(2);
}

const char* kUsage =
    "usage: klarion-render WINDOW [--dir DIR] [--set NAME=VALUE]... [--click NAME]...\n"
    "       [--mouse SURFACE:ACTION:X:Y]... [--key NAME:[Shift+]KEY]... [--wheel NAME:[Shift+]NOTCHES]...\n"
    "       [--ticks N] [--choose-language N]... [--zoom PERCENT]...\n"
    "       [--settings FILE]... [--png FILE] [--svg FILE] [--surface NAME] [--json [--segments]]\n"
    "       [--save-settings FILE]\n";

// One command-line action, kept in the order it was given; arg holds the raw text after the
// option, whose shape parse checks and whose names checkNames checks before any action runs.
struct Action {
  enum Kind { Set, Click, Mouse, Key, Wheel, Ticks, ChooseLanguage, Zoom, Settings } kind;
  QString arg;
};

// window is the one positional argument; dir, png, svg, surface and saveSettings stay empty when
// not given, and an empty string means "not asked for" throughout main.
struct Options {
  QString window;
  QString dir;
  std::vector<Action> actions;
  QString png;
  QString svg;
  QString surface;
  QString saveSettings;
  bool json = false;
  bool segments = false;
};

// Parses after trimming whitespace and refuses infinities and NaN as well as non-numbers; what
// names the argument in the message, so --set gain=1x fails with "not a number: 1x (gain)".
double number(const QString& text, const QString& what) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) fail(QStringLiteral("not a number: %1 (%2)").arg(text, what));
  return v;
}

// A zoom from 100 to 200 %, as a factor.
double zoomFactor(const QString& text) {
  // "150" gives 1.5, while "99", "250" and "abc" fail; the negated range test also rejects NaN,
  // since a NaN compares false both ways.
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !(v >= 100 && v <= 200)) fail(QStringLiteral("--zoom needs a percentage from 100 to 200: %1").arg(text));
  return v / 100;
}

// A whole number from 0 up (tick counts, language indexes).
int count(const QString& text, const QString& what) {
  // number has already refused non-finite input; this then rejects negatives, fractions and values
  // past int's maximum, so "3" gives 3 while "3.5" and "-1" fail, and "1e2" gives 100 because the
  // text is parsed as a double.
  const double v = number(text, what);
  if (v < 0 || v != std::floor(v) || v > std::numeric_limits<int>::max())
    fail(QStringLiteral("not a count: %1 (%2)").arg(text, what));
  return int(v);
}

// A --key or --wheel argument: the control's name, the Shift state and what follows the last colon.
struct KeySpec {
  QString name;
  bool shift = false;
  QString what;
};

KeySpec keySpec(const QString& arg, const char* option) {
  // The split is at the last colon, so the name may hold colons but the value may not; no colon
  // (lastIndexOf gives -1) or a colon at position 0 leaves no name and fails. For example
  // "gain:Shift+Up" gives name gain, shift true and what "Up".
  const int colon = arg.lastIndexOf(QLatin1Char(':'));
  if (colon <= 0) fail(QStringLiteral("%1 needs NAME:VALUE: %2").arg(QLatin1String(option), arg));
  KeySpec k{arg.left(colon), false, arg.mid(colon + 1)};
  // Only the exact, case-sensitive prefix "Shift+" is taken off; what remains is the key name or
  // the notch count.
  if (k.what.startsWith(QLatin1String("Shift+"))) {
    k.shift = true;
    k.what = k.what.mid(6);
  }
  return k;
}

// The key a --key names, or 0.
int keyCode(const QString& name) {
  // No entry maps to 0, so 0 can stand for an unknown name; lookups are case-sensitive, so "up" is
  // not found.
  static const QHash<QString, int> keys = {
      {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
      {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
      {QStringLiteral("PgUp"), Qt::Key_PageUp},   {QStringLiteral("PgDown"), Qt::Key_PageDown},
      {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
      {QStringLiteral("Space"), Qt::Key_Space},   {QStringLiteral("Tab"), Qt::Key_Tab}};
  return keys.value(name, 0);
}

// Whole wheel notches, positive up.
int notches(const QString& text, const QString& what) {
  // "-3" gives three notches down, while "1.5" and "2000" fail; the bound of 1000 keeps 120 * n
  // well inside int in wheel.
  const double v = number(text, what);
  if (v != std::floor(v) || std::abs(v) > 1000) fail(QStringLiteral("not a number of notches: %1 (%2)").arg(text, what));
  return int(v);
}

// Works in two passes: the first turns the arguments into options and an ordered action list, the
// second checks each action's syntax, so a malformed one ends the run before any window opens.
// args[0] is the program path, so fewer than two entries means no arguments and prints the usage.
Options parse(const QStringList& args) {
  Options o;
  if (args.size() < 2) {
    std::fputs(kUsage, stderr);
    std::_Exit(2);
  }
  // Returns the next argument and moves i past it, so an option's value is never read as an
  // option; fails when the option comes last.
  auto need = [&](int& i) -> QString {
    if (i + 1 >= args.size()) fail(QStringLiteral("missing value after %1").arg(args[i]));
    return args[++i];
  };
  // Options may come before or after the window name; the first argument not starting with "--" is
  // the window and a second one fails.
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--set")) o.actions.push_back({Action::Set, need(i)});
    else if (a == QLatin1String("--click")) o.actions.push_back({Action::Click, need(i)});
    else if (a == QLatin1String("--mouse")) o.actions.push_back({Action::Mouse, need(i)});
    else if (a == QLatin1String("--key")) o.actions.push_back({Action::Key, need(i)});
    else if (a == QLatin1String("--wheel")) o.actions.push_back({Action::Wheel, need(i)});
    else if (a == QLatin1String("--ticks")) o.actions.push_back({Action::Ticks, need(i)});
    else if (a == QLatin1String("--choose-language")) o.actions.push_back({Action::ChooseLanguage, need(i)});
    else if (a == QLatin1String("--zoom")) o.actions.push_back({Action::Zoom, need(i)});
    else if (a == QLatin1String("--settings")) o.actions.push_back({Action::Settings, need(i)});
    else if (a == QLatin1String("--save-settings")) o.saveSettings = need(i);
    else if (a == QLatin1String("--dir")) o.dir = need(i);
    else if (a == QLatin1String("--png")) o.png = need(i);
    else if (a == QLatin1String("--svg")) o.svg = need(i);
    else if (a == QLatin1String("--surface")) o.surface = need(i);
    else if (a == QLatin1String("--json")) o.json = true;
    else if (a == QLatin1String("--segments")) o.segments = true;
    else if (a.startsWith(QLatin1String("--"))) fail(QStringLiteral("unknown option %1").arg(a));
    else if (o.window.isEmpty()) o.window = a;
    else fail(QStringLiteral("unexpected argument %1").arg(a));
  }
  if (o.window.isEmpty()) fail(QStringLiteral("no window given"));
  // Check the shape of every action before anything runs.
  for (const Action& act : o.actions) {
    // These calls only validate and their results are dropped; main parses the same text again
    // when the action runs.
    switch (act.kind) {
      case Action::Set: {
        // indexOf finds the first '=', so the name cannot contain one; the value after it must be
        // a number, as in "gain=0.5".
        const int eq = act.arg.indexOf(QLatin1Char('='));
        if (eq <= 0) fail(QStringLiteral("--set needs NAME=VALUE: %1").arg(act.arg));
        number(act.arg.mid(eq + 1), act.arg.left(eq));
        break;
      }
      case Action::Mouse: {
        const QStringList parts = act.arg.split(QLatin1Char(':'));
        // Exactly four colon-separated parts, so here a surface name cannot contain a colon,
        // unlike the names given to --key and --wheel.
        if (parts.size() != 4) fail(QStringLiteral("--mouse needs SURFACE:ACTION:X:Y: %1").arg(act.arg));
        static const QStringList actions = {QStringLiteral("down"), QStringLiteral("move"),
                                            QStringLiteral("up"), QStringLiteral("dblclick")};
        if (!actions.contains(parts[1])) fail(QStringLiteral("unknown mouse action %1").arg(parts[1]));
        number(parts[2], act.arg);
        number(parts[3], act.arg);
        break;
      }
      case Action::Key:
        // An unknown key name gives keyCode 0, which is refused here instead of being sent as an
        // event.
        if (!keyCode(keySpec(act.arg, "--key").what)) fail(QStringLiteral("unknown key in --key %1").arg(act.arg));
        break;
      case Action::Wheel:
        notches(keySpec(act.arg, "--wheel").what, act.arg);
        break;
      case Action::Ticks:
        count(act.arg, QStringLiteral("ticks"));
        break;
      case Action::ChooseLanguage:
        count(act.arg, QStringLiteral("language"));
        break;
      case Action::Zoom:
        zoomFactor(act.arg);
        break;
      // Names and settings files can only be checked against an open window, which checkNames does
      // later.
      case Action::Click:
      case Action::Settings:
        break;
    }
  }
  // --surface only chooses what --png or --svg writes and --segments only adds to the JSON, so
  // each is refused on its own.
  if (!o.surface.isEmpty() && o.png.isEmpty() && o.svg.isEmpty())
    fail(QStringLiteral("--surface needs --png or --svg"));
  if (o.segments && !o.json) fail(QStringLiteral("--segments needs --json"));
  return o;
}

QObject* control(QWidget* window, const QString& name) {
  // The window matches its own name; otherwise findChild searches all descendants recursively and
  // returns the first object of any type with that name, actions and menus included.
  if (window->objectName() == name) return window;
  QObject* found = window->findChild<QObject*>(name);
  if (!found) fail(QStringLiteral("unknown control %1").arg(name));
  return found;
}

Surface* surface(QWidget* window, const QString& name) {
  // Only Surface descendants count, so an object of another type with the same name is not found.
  auto* s = window->findChild<Surface*>(name);
  if (!s) fail(QStringLiteral("unknown surface %1").arg(name));
  return s;
}

// The control a --set names; it must take a value.
QObject* settable(QWidget* window, const QString& name) {
  QObject* c = control(window, name);
  // Knobs, sliders, check boxes, radio buttons and actions are accepted; anything else with the
  // name, such as a label or push button, is refused.
  if (!qobject_cast<Knob*>(c) && !qobject_cast<Slider*>(c) && !qobject_cast<QCheckBox*>(c) &&
      !qobject_cast<QRadioButton*>(c) && !qobject_cast<QAction*>(c))
    fail(QStringLiteral("control %1 takes no value").arg(name));
  return c;
}

// The control a --click names; it must be a button or a menu item.
QObject* clickable(QWidget* window, const QString& name) {
  QObject* c = control(window, name);
  if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QAction*>(c))
    fail(QStringLiteral("control %1 cannot be clicked").arg(name));
  return c;
}

// The control a --key or --wheel names; it must be a widget.
QWidget* focusable(QWidget* window, const QString& name) {
  auto* w = qobject_cast<QWidget*>(control(window, name));
  // A QAction is no widget and fails the cast; a top-level window is refused as well.
  if (!w || w->isWindow()) fail(QStringLiteral("control %1 takes no keys").arg(name));
  return w;
}

// A key pressed and released on the control, which has the focus, as a user would.
void key(QWidget* window, const QString& arg) {
  const KeySpec k = keySpec(arg, "--key");
  QWidget* w = focusable(window, k.name);
  // A disabled or hidden control gets nothing and no error, as a user could not reach it.
  if (!w->isEnabled() || !w->isVisible()) return;
  // Focus is set first so that the key lands where a user's focus would be and a Tab starts from
  // this control.
  w->setFocus(Qt::OtherFocusReason);
  int code = keyCode(k.what);
  const Qt::KeyboardModifiers shift = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
  // Shift+Tab is sent as Backtab, the key Qt delivers for that combination, with the Shift
  // modifier still set.
  if (code == Qt::Key_Tab && k.shift) code = Qt::Key_Backtab;
  // Only Space carries text; the other keys in the table produce none.
  const QString text = code == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, code, shift, text);
  QApplication::sendEvent(w, &press);
  // The release goes to where the focus is now (Tab moves it).
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
  QKeyEvent release(QEvent::KeyRelease, code, shift, text);
  QApplication::sendEvent(to, &release);
}

// Wheel notches over the control's centre, as a user would turn them.
void wheel(QWidget* window, const QString& arg) {
  const KeySpec k = keySpec(arg, "--wheel");
  QWidget* w = focusable(window, k.name);
  const int n = notches(k.what, arg);
  // Zero notches, or a disabled or hidden control, send nothing.
  if (n == 0 || !w->isEnabled() || !w->isVisible()) return;
  const QPointF at = QRectF(w->rect()).center();
  // One notch is an angle delta of 120, Qt's eighths of a degree for a 15 degree step, positive
  // away from the user; the pixel delta is empty and the event is not inverted. For example -2
  // gives a vertical delta of -240 at the control's centre.
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * n), Qt::NoButton,
                k.shift ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

ToyWindow* toyWindow(QWidget* window, const QString& option) {
  auto* toy = qobject_cast<ToyWindow*>(window);
  // --settings and --save-settings only work on a toy window; any other window fails with the
  // option's name in the message.
  if (!toy) fail(QStringLiteral("%1 needs a toy window").arg(option));
  return toy;
}

// A settings file's values, checked against the window as it is; a fault is
// one line naming the file and its first faulty line.
std::vector<settings::Value> settingsOf(QWidget* window, const QString& path) {
  // The steps run in order and stop at the first fault: reading the file, parsing its header and
  // lines, then the toy's own check of the values against its controls.
  ToyWindow* toy = toyWindow(window, QStringLiteral("--settings"));
  auto bad = [&](const settings::Error& e) {
    // The lambda passed to Describe returns each string it is given unchanged.
    fail(QStringLiteral("%1: %2").arg(path, QString::fromStdString(settings::Describe(e, [](const char* p) {
      return std::string(p);
    }))));
  };
  const settings::Text text = settings::ReadText(QFile::encodeName(path).toStdString());
  if (text.error) bad(*text.error);
  // The predicate accepts a window name only when ToyByWindow finds a toy for it; the last
  // argument passes this toy's object name.
  const settings::Parsed parsed = settings::Parse(
      text.text, [](const std::string& w) { return ToyByWindow(w) != nullptr; }, toy->objectName().toStdString());
  if (!parsed.headerRead) bad(*parsed.error);
  // settings::First combines the parser's error with checkSettings's result; if it yields an
  // error, the run ends here.
  if (auto e = settings::First(parsed.error, toy->checkSettings(parsed.file.values))) bad(*e);
  return parsed.file.values;
}

// Every name the actions use, checked before the first of them runs, so that
// a bad one leaves nothing changed (no language file rewritten, no clipboard).
void checkNames(QWidget* window, const Options& o) {
  // Each case calls the same lookup its action will use, so a wrong name fails with the same
  // message it would give later, but before anything has changed; a settings file is read and
  // checked here and again when its action runs.
  for (const Action& act : o.actions) {
    switch (act.kind) {
      case Action::Set: settable(window, act.arg.left(act.arg.indexOf(QLatin1Char('=')))); break;
      case Action::Click: clickable(window, act.arg); break;
      case Action::Mouse: surface(window, act.arg.section(QLatin1Char(':'), 0, 0)); break;
      case Action::Settings: settingsOf(window, act.arg); break;
      case Action::Key: focusable(window, keySpec(act.arg, "--key").name); break;
      case Action::Wheel: focusable(window, keySpec(act.arg, "--wheel").name); break;
      default: break;
    }
  }
  // --surface and --save-settings are checked now too, although they are used only after every
  // action has run.
  if (!o.surface.isEmpty()) surface(window, o.surface);
  if (!o.saveSettings.isEmpty()) toyWindow(window, QStringLiteral("--save-settings"));
}

void setControl(QWidget* window, const QString& spec) {
  // parse has already made sure the '=' exists past position 0 and the value is numeric; settable
  // repeats the type check.
  const int eq = spec.indexOf(QLatin1Char('='));
  const QString name = spec.left(eq);
  const double v = number(spec.mid(eq + 1), name);
  QObject* c = settable(window, name);
  if (auto* k = qobject_cast<Knob*>(c)) k->setPosition(v);
  else if (auto* s = qobject_cast<Slider*>(c)) s->setPosition(v);
  else if (auto* cb = qobject_cast<QCheckBox*>(c)) {
    // Any non-zero value means checked and 0 unchecked, and the click happens only when the state
    // differs, so setting a control to its current state emits nothing. A radio button can only be
    // checked this way: 0 does nothing to it.
    if (cb->isChecked() != (v != 0)) cb->click();
  } else if (auto* rb = qobject_cast<QRadioButton*>(c)) {
    if (v != 0 && !rb->isChecked()) rb->click();
  } else if (auto* act = qobject_cast<QAction*>(c)) {
    // A non-checkable action fires for any non-zero value and is left alone at 0.
    if (act->isCheckable() ? act->isChecked() != (v != 0) : v != 0) act->trigger();
  }
}

void click(QWidget* window, const QString& name) {
  QObject* c = clickable(window, name);
  if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    // Disabled or hidden buttons and disabled actions are skipped without error, as a user could
    // not click them; an action's visibility is not tested.
    if (b->isEnabled() && b->isVisible()) b->click();
  } else if (auto* a = qobject_cast<QAction*>(c)) {
    if (a->isEnabled()) a->trigger();
  }
}

void mouse(QWidget* window, const QString& spec) {
  // parse has already checked four parts, a known action and numeric coordinates, so p[1] is
  // always a key in the table below.
  const QStringList p = spec.split(QLatin1Char(':'));
  Surface* s = surface(window, p[0]);
  const float x = float(number(p[2], spec));
  const float y = float(number(p[3], spec));
  static const QHash<QString, QEvent::Type> types = {
      {QStringLiteral("down"), QEvent::MouseButtonPress},
      {QStringLiteral("move"), QEvent::MouseMove},
      {QStringLiteral("up"), QEvent::MouseButtonRelease},
      {QStringLiteral("dblclick"), QEvent::MouseButtonDblClick}};
  s->sendMouse(types.value(p[1]), x, y);
}

// Fields depend on the object's type and can add up, so a widget of two listed types gets both
// sets; an action returns early with its own visible and enabled, since it is no widget.
QJsonObject describe(QObject* o, QWidget* window) {
  QJsonObject d;
  d[QStringLiteral("kind")] = layout::kindOf(o);
  if (auto* k = qobject_cast<Knob*>(o)) d[QStringLiteral("value")] = k->position();
  if (auto* s = qobject_cast<Slider*>(o)) d[QStringLiteral("value")] = s->position();
  if (auto* s = qobject_cast<SevenSegmentDisplay*>(o)) {
    d[QStringLiteral("value")] = s->value();
    d[QStringLiteral("text")] = s->displayText();
  }
  if (auto* l = qobject_cast<QLabel*>(o)) d[QStringLiteral("text")] = l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) {
    d[QStringLiteral("text")] = b->text();
    if (b->isCheckable()) d[QStringLiteral("checked")] = b->isChecked();
  }
  if (auto* g = qobject_cast<QGroupBox*>(o)) d[QStringLiteral("text")] = g->title();
  if (auto* m = qobject_cast<QMenu*>(o)) d[QStringLiteral("text")] = m->title();
  if (auto* a = qobject_cast<QAction*>(o)) {
    d[QStringLiteral("text")] = a->text();
    d[QStringLiteral("checked")] = a->isChecked();
    d[QStringLiteral("enabled")] = a->isEnabled();
    d[QStringLiteral("visible")] = a->isVisible();
    return d;
  }
  if (auto* w = qobject_cast<QWidget*>(o)) {
    // isVisibleTo(window) says whether the control would show when the window is shown, whatever
    // the window's own state.
    d[QStringLiteral("visible")] = w->isVisibleTo(window);
    d[QStringLiteral("enabled")] = w->isEnabled();
    // A picture box shown by its colour (the flicker panel).
    if (qobject_cast<QFrame*>(o) && !qobject_cast<QLabel*>(o) && !qobject_cast<QGroupBox*>(o) &&
        w->autoFillBackground())
      d[QStringLiteral("background")] = w->palette().color(QPalette::Window).name();
  }
  return d;
}

// [x, y, width, height] in pixels.
QJsonArray rectJson(const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; }

// Where a control is laid out: its box, its caption's box, whether the caption
// fits, its named parent, and a knob's or slider's limits.
void addLayout(QJsonObject& d, const layout::Control& c) {
  d[QStringLiteral("rect")] = rectJson(c.rect);
  if (c.textRect) d[QStringLiteral("text_rect")] = rectJson(*c.textRect);
  d[QStringLiteral("clipped")] = c.clipped;
  d[QStringLiteral("parent")] = c.parent;
  if (c.min) d[QStringLiteral("min")] = *c.min;
  if (c.max) d[QStringLiteral("max")] = *c.max;
}

// The recorded draw operations give the texts in draw order and the count of lines, and with
// segments each line as [x1, y1, x2, y2, colour, width]; a surface with no recording reports no
// texts and 0 lines.
QJsonObject surfaceJson(Surface* s, const layout::SurfaceTexts* laidOut, bool segments) {
  QJsonObject d;
  QJsonArray texts;
  QJsonArray segs;
  int lines = 0;
  if (const RecordingBackend* r = s->record()) {
    for (const DrawOp& op : r->ops()) {
      if (op.kind == DrawOp::Kind::Text) texts.append(QString::fromStdString(op.text));
      if (op.kind == DrawOp::Kind::Line) {
        ++lines;
        if (segments)
          segs.append(QJsonArray{double(op.x1), double(op.y1), double(op.x2), double(op.y2),
                                 double(op.colour), op.width});
      }
    }
  }
  d[QStringLiteral("texts")] = texts;
  QJsonArray boxes;  // twips, one per text
  // Rounds to two decimals, so 12.3456 becomes 12.35.
  auto twips = [](double v) { return std::round(v * 100) / 100; };
  // Boxes come from the layout report by surface name; a surface with no entry gets an empty list.
  if (laidOut)
    for (const QRectF& b : laidOut->boxes)
      boxes.append(QJsonArray{twips(b.x()), twips(b.y()), twips(b.width()), twips(b.height())});
  d[QStringLiteral("text_boxes")] = boxes;
  d[QStringLiteral("lines")] = lines;
  if (segments) d[QStringLiteral("segments")] = segs;
  return d;
}

// The offscreen platform keeps no stacking order, so the renderer keeps one:
// a top-level window moves to the front when it is shown, raised or activated.
class StackingOrder : public QObject {
 public:
  // Each show, z-order change or activation of a top-level widget stamps it with the next counter
  // value, so a larger stamp means brought forward more recently. Returning false lets every event
  // go on to its target. A destroyed object's stamp is removed, so a new widget at the same
  // address does not inherit it.
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::ZOrderChange:
      case QEvent::WindowActivate:
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) stamps_[o] = ++clock_;
        break;
      case QEvent::Destroy: stamps_.remove(o); break;
      default: break;
    }
    return false;
  }

  // Every visible named window, front to back; stay-on-top windows before the others.
  QJsonArray windows() const {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Hidden windows, unnamed windows and menus are left out.
      if (w->isVisible() && !w->objectName().isEmpty() && !qobject_cast<QMenu*>(w)) shown.append(w);
    }
    auto onTop = [](const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    // stable_sort keeps topLevelWidgets' order among windows with equal stamps, and a window never
    // stamped has 0 and sorts last in its group. Stamps 3 and 7 put the 7 first, and a stay-on-top
    // window stamped 1 comes before both.
    std::stable_sort(shown.begin(), shown.end(), [&](const QWidget* a, const QWidget* b) {
      if (onTop(a) != onTop(b)) return onTop(a);
      return stamps_.value(a) > stamps_.value(b);
    });
    QJsonArray out;
    for (const QWidget* w : shown)
      out.append(QJsonObject{{QStringLiteral("name"), w->objectName()}, {QStringLiteral("caption"), w->windowTitle()}});
    return out;
  }

 private:
  QHash<const QObject*, quint64> stamps_;
  quint64 clock_ = 0;
};

// {"text": ..., "image": [width, height]}, each null when absent; null when the clipboard is empty.
QJsonValue clipboardJson() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // A clipboard with neither text nor an image gives null; one with only an image gives text null
  // and the image's size.
  const bool text = data && data->hasText();
  const bool image = data && data->hasImage();
  if (!text && !image) return QJsonValue::Null;
  QJsonObject d;
  d[QStringLiteral("text")] = text ? QJsonValue(data->text()) : QJsonValue::Null;
  if (image) {
    const QImage img = qvariant_cast<QImage>(data->imageData());
    d[QStringLiteral("image")] = QJsonArray{img.width(), img.height()};
  } else {
    d[QStringLiteral("image")] = QJsonValue::Null;
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is used only when the environment names none, so a caller can still
  // choose another.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Platform chatter (offscreen windows cannot be raised, ...) is not ours to report.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtFatalMsg) {
      std::fprintf(stderr, "klarion-render: %s\n", msg.toLocal8Bit().constData());
      std::abort();
    }
  });
  QApplication app(argc, argv);
  const Options o = parse(QCoreApplication::arguments());
  StackingOrder stacking;
  // Installed on the application, the filter sees events for every object, so windows opened later
  // are stamped too.
  app.installEventFilter(&stacking);

  QStringList messages;
  // Each message the program reports is collected here and written under "messages" in the JSON.
  SetMessageHandler([&messages](const QString& text) { messages << text; });
  // Recording is on before any surface draws, so that surfaceJson has operations to report.
  Surface::setRecordingEnabled(true);
  InstallFontSubstitutions();
  Zoom::setPersistent(false);  // a rendering never changes the user's zoom
  // A zoom given before any other action is the zoom the program starts at;
  // a later one changes it while the window is open.
  std::size_t firstAction = 0;
  // With --zoom 150 --set gain=1 --zoom 120 the program starts at 1.5 and changes to 1.2 after the
  // set; the action loop below starts after these leading zooms so they are not applied twice.
  for (; firstAction < o.actions.size() && o.actions[firstAction].kind == Action::Zoom; ++firstAction)
    Zoom::setExact(zoomFactor(o.actions[firstAction].arg));
  StartProgram(o.dir.isEmpty() ? QCoreApplication::applicationDirPath() : o.dir);
  // The start-up countdown, run to its end at once; only --ticks animates.
  if (auto* splash = Windows::get<Splash>(QStringLiteral("frmSplash"))) {
    while (splash->timer()->isActive()) splash->CountdownTick();
  }
  // With the master timer off, time passes only through --ticks.
  Windows::index()->setMasterTimerEnabled(false);

  // The splash window is refused as a target.
  if (!Windows::isKnown(o.window) || o.window == QLatin1String("frmSplash"))
    fail(QStringLiteral("unknown window %1").arg(o.window));
  Windows::show(o.window);
  // Pending events run so the shown window is set up before its names are checked.
  QCoreApplication::processEvents();
  checkNames(Windows::get(o.window), o);
  // A language choice names a listed language, or nothing is done at all.
  for (const Action& act : o.actions) {
    if (act.kind != Action::ChooseLanguage) continue;
    const int n = count(act.arg, QStringLiteral("language"));
    if (n >= i18n::State().LanguageCount)
      fail(QStringLiteral("--choose-language %1: no such language (%2 listed)")
               .arg(n)
               .arg(i18n::State().LanguageCount));
  }

  for (std::size_t i = firstAction; i < o.actions.size(); ++i) {
    const Action& act = o.actions[i];
    QWidget* window = Windows::get(o.window);
    switch (act.kind) {
      case Action::Set: setControl(window, act.arg); break;
      case Action::Click: click(window, act.arg); break;
      case Action::Mouse: mouse(window, act.arg); break;
      case Action::Key: key(window, act.arg); break;
      case Action::Wheel: wheel(window, act.arg); break;
      case Action::Ticks: {
        const int n = count(act.arg, QStringLiteral("ticks"));
        // Each tick looks the window up again and calls its TimerTick once, so --ticks 3 gives
        // three ticks.
        for (int i = 0; i < n; ++i) Windows::get(o.window)->TimerTick();
        break;
      }
      case Action::ChooseLanguage:
        i18n::ChooseLanguage(count(act.arg, QStringLiteral("language")));
        // The master timer is switched off again after each language choice, keeping time under
        // the control of --ticks.
        Windows::index()->setMasterTimerEnabled(false);
        break;
      case Action::Zoom:
        Zoom::setExact(zoomFactor(act.arg));
        break;
      case Action::Settings:
        toyWindow(window, QStringLiteral("--settings"))->applySettings(settingsOf(window, act.arg));
        break;
    }
    // Pending events run after each action so its effects settle before the next one.
    QCoreApplication::processEvents();
  }

  Form* window = Windows::get(o.window);
  // A window hidden by the actions is shown again so that it can be grabbed and measured.
  if (!window->isVisible()) window->show();
  QCoreApplication::processEvents();
  Surface* chosen = o.surface.isEmpty() ? nullptr : surface(window, o.surface);

  if (!o.png.isEmpty()) {
    // With --surface the surface's own image is saved; otherwise the whole window as grab paints
    // it.
    const QImage image = chosen ? chosen->image() : window->grab().toImage();
    if (!image.save(o.png, "PNG")) fail(QStringLiteral("cannot write %1").arg(o.png));
  }
  if (!o.svg.isEmpty()) {
    // A surface as vector drawing; the whole window as its widgets paint themselves.
    QSaveFile file(o.svg);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && chosen) {
      ok = chosen->writeSvg(&file, chosen->objectName());
    } else if (ok) {
      QSvgGenerator generator;
      generator.setOutputDevice(&file);
      // Size and view box are both the window's size, so one SVG unit is one pixel.
      generator.setSize(window->size());
      generator.setViewBox(QRect(QPoint(0, 0), window->size()));
      generator.setTitle(window->windowTitle());
      QPainter painter(&generator);
      window->render(&painter);
      ok = painter.end();
    }
    if (!ok || !file.commit()) fail(QStringLiteral("cannot write %1").arg(o.svg));
  }
  if (!o.saveSettings.isEmpty()) {
    // Written whole or not at all: a failed open, a short write or a failed commit ends the run
    // with status 2.
    const std::string text = toyWindow(window, QStringLiteral("--save-settings"))->settingsText();
    QSaveFile file(o.saveSettings);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit())
      fail(QStringLiteral("cannot write %1").arg(o.saveSettings));
  }
  if (o.json) {
    QJsonObject root;
    root[QStringLiteral("window")] = o.window;
    root[QStringLiteral("caption")] = window->windowTitle();
    // placed and texts index the report by object and by surface name, so each control below finds
    // its layout entry by lookup.
    const layout::Report report = layout::measure(window);
    root[QStringLiteral("zoom")] = Zoom::factor() * 100;
    root[QStringLiteral("size")] = QJsonArray{report.size.width(), report.size.height()};
    QHash<const QObject*, const layout::Control*> placed;
    for (const layout::Control& c : report.controls) placed.insert(c.widget, &c);
    QHash<QString, const layout::SurfaceTexts*> texts;
    for (const layout::SurfaceTexts& t : report.surfaces) texts.insert(t.name, &t);
    QJsonObject controls;
    QJsonObject surfaces;
    // findChildren is recursive; unnamed objects, Qt's internal "qt_" objects and objects with no
    // kind are skipped, and when two objects share a name the last one found is kept.
    const QList<QObject*> all = window->findChildren<QObject*>();
    for (QObject* c : all) {
      const QString name = c->objectName();
      if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
      if (layout::kindOf(c).isEmpty()) continue;
      QJsonObject d = describe(c, window);
      if (const layout::Control* p = placed.value(c)) addLayout(d, *p);
      controls[name] = d;
      if (auto* s = qobject_cast<Surface*>(c)) surfaces[name] = surfaceJson(s, texts.value(name), o.segments);
    }
    root[QStringLiteral("controls")] = controls;
    root[QStringLiteral("surfaces")] = surfaces;
    root[QStringLiteral("messages")] = QJsonArray::fromStringList(messages);
    const auto& s = i18n::State();
    root[QStringLiteral("language")] = QJsonObject{
        {QStringLiteral("current"), s.CurrentLanguage},
        {QStringLiteral("default"), s.DefaultLanguage},
        {QStringLiteral("count"), s.LanguageCount},
        {QStringLiteral("fontName"), QString::fromStdString(s.FontName)},
        {QStringLiteral("fontCharset"), s.FontCharset}};
    root[QStringLiteral("windows")] = stacking.windows();
    const QWidget* focus = QApplication::focusWidget();
    // The focus widget is named only when it lies in this window; otherwise the field is an empty
    // string.
    root[QStringLiteral("focus")] = focus && focus->window() == window ? focus->objectName() : QString();
    root[QStringLiteral("clipboard")] = clipboardJson();
    const QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
  }
  // Output is flushed before _Exit, which is not bound to flush stdio; the status is 0.
  std::fflush(stdout);
  // Quit without running window teardown or timers.
  std::_Exit(0);
}
