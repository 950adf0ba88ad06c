// ToyWindow's settings files: what the window takes, checking, applying as a
// user would, the file dialogs and the right-click menu.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <algorithm>
#include <set>

#include "shell/file_dialog.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "toys/ui/toy_table.h"
#include "toys/ui/toy_window.h"

namespace klarion {

namespace {

// A function-local static, so it exists before any window registers; QPointer clears itself when
// the window is destroyed, which front() relies on.
QPointer<ToyWindow>& frontWindow() {
  static QPointer<ToyWindow> w;
  return w;
}

// Adapts tr8 to the std::string callback that settings::Describe takes when it words an error.
std::string translated(const char* phrase) { return tr8(phrase).toStdString(); }

// Builds the dialog filter as the translated phrase, then " (*." with settings::kExtension and a
// closing parenthesis.
QString filter() {
  return tr8(ToyWindow::kSettingsFilterPhrase) + QStringLiteral(" (*.") + QString::fromLatin1(settings::kExtension.data()) +
         QStringLiteral(")");
}

// Where the settings dialogs start: the folder used last.
QString& lastFolder() {
  // Shared by every toy window and both open dialogs; empty until a dialog first returns a path.
  static QString folder;
  return folder;
}

// Tracks the toy window activated last, for the index window's menu.
class FrontTracker : public QObject {
 public:
  using QObject::QObject;
  // Records the window on activation or show and returns false, so the event still reaches the
  // window.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
      if (auto* w = qobject_cast<ToyWindow*>(o)) frontWindow() = w;
    return false;
  }
};

}  // namespace

// Null when nothing was recorded, when the recorded window was destroyed, or when it is hidden.
ToyWindow* ToyWindow::front() {
  ToyWindow* w = frontWindow();
  return w && w->isVisible() ? w : nullptr;
}

void ToyWindow::buildSettingsMenu() {
  // The tracker is a child of this window and filters only this window's events, so it is deleted
  // with it.
  installEventFilter(new FrontTracker(this));
  addMenuAction("mnuSaveSettings", "Save settings…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                [this] { saveSettingsDialog(); });
  addMenuAction("mnuOpenSettings", "Open settings…", QKeySequence(Qt::CTRL | Qt::Key_O),
                [this] { openSettingsDialog(); });
}

// Only named check boxes, option buttons and PositionControls count, because the object name is
// the setting's key. All switches come before all positions, each group in findChildren order, and
// this is the order of saved entries and of applying.
std::vector<QWidget*> ToyWindow::settingControls() const {
  std::vector<QWidget*> switches, positions;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) switches.push_back(w);
    else if (qobject_cast<PositionControl*>(w)) positions.push_back(w);
  }
  switches.insert(switches.end(), positions.begin(), positions.end());
  return switches;
}

// Control entries come first, then the toy's own entries. A position entry takes its range and
// current position and keeps the default kind; a button becomes a Switch with 1 when checked and 0
// otherwise.
std::vector<settings::Entry> ToyWindow::settingEntries() const {
  std::vector<settings::Entry> out;
  for (QWidget* w : settingControls()) {
    settings::Entry& e = out.emplace_back();
    e.spec.name = w->objectName().toStdString();
    if (auto* p = qobject_cast<PositionControl*>(w)) {
      e.spec.min = p->positionMin();
      e.spec.max = p->positionMax();
      e.value = p->position();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      e.spec.kind = settings::Kind::Switch;
      e.value = b->isChecked() ? 1.0 : 0.0;
    }
  }
  for (settings::Entry& e : toy_.Settings()) out.push_back(std::move(e));
  return out;
}

// Specs come from the current entries and are adjusted by refineSettingSpecs with the incoming
// values keyed by name; the values are then checked against them.
std::optional<settings::Error> ToyWindow::checkSettings(const std::vector<settings::Value>& values) const {
  std::vector<settings::Spec> specs;
  for (const settings::Entry& e : settingEntries()) specs.push_back(e.spec);
  refineSettingSpecs(specs, settings::ByName(values));
  return settings::Check(values, specs);
}

void ToyWindow::applySettings(const std::vector<settings::Value>& values) {
  guarded([&] { applySettingValues(settings::ByName(values)); });
}

// Controls are set first, so any handlers their clicks trigger have run before the toy's own
// values arrive.
void ToyWindow::applySettingValues(const std::map<std::string, double>& values) {
  for (QWidget* w : settingControls()) applyControlSetting(w->objectName(), values);
  applyToySettings(values);
}

void ToyWindow::applyControlSetting(const QString& name, const std::map<std::string, double>& values) {
  const auto it = values.find(name.toStdString());
  // A name absent from the values leaves its control untouched.
  if (it == values.end()) return;
  // A name equal to the window's own name resolves to no widget, so nothing is applied for it.
  QWidget* w = name == objectName() ? nullptr : findChild<QWidget*>(name);
  const double v = it->second;
  if (auto* p = qobject_cast<PositionControl*>(w)) {
    p->setPosition(v);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // Any nonzero value counts as on, so 0.5 checks a check box.
    const bool on = v != 0;
    // A check box clicks when it differs; an option button is chosen by a
    // click, and cleared by one only when it stands alone.
    const bool exclusive = qobject_cast<QRadioButton*>(b) && b->autoExclusive();
    // Example: a checked exclusive option button given 0 stays checked; it is cleared only when
    // another button of its group is applied as on.
    if (b->isChecked() != on && (on || !exclusive)) {
      // Enabled buttons are clicked so their click handlers run as for a user; a disabled button
      // ignores click(), so its state is set directly.
      if (b->isEnabled()) b->click();
      else b->setChecked(on);
    }
  }
}

// Only names the toy lists in its own entries reach toy_.ApplySettings. Control names and unknown
// names are dropped, so values for a check box and for a toy entry named gain pass only gain.
void ToyWindow::applyToySettings(const std::map<std::string, double>& values) {
  std::set<std::string> own;
  for (const settings::Entry& e : toy_.Settings()) own.insert(e.spec.name);
  std::map<std::string, double> mine;
  for (const auto& [name, v] : values)
    if (own.count(name)) mine[name] = v;
  toy_.ApplySettings(mine);
}

// Writes the window's name and every entry's name and current value in settingEntries order, and
// passes the specs to settings::Write alongside.
std::string ToyWindow::settingsText() const {
  settings::File f;
  f.window = objectName().toStdString();
  std::vector<settings::Spec> specs;
  for (const settings::Entry& e : settingEntries()) {
    specs.push_back(e.spec);
    f.values.push_back({e.spec.name, e.value, 0});
  }
  return settings::Write(f, specs);
}

// Targets this window by its own name, with no command-line values and without showing any window.
bool ToyWindow::openSettingsFile(const QString& path) { return openSettings(path, objectName(), {}, false); }

// With an empty path no file is read, and only sets is applied to the window named by window.
// Every failure shows a message and returns false before anything is applied.
bool ToyWindow::openSettings(const QString& path, const QString& window, const std::vector<settings::Value>& sets,
                             bool show) {
  auto fail = [](const QString& where, const settings::Error& e) {
    ShowMessage(tr8("The settings could not be opened:") + QLatin1Char(' ') + where + QLatin1Char('\n') +
                QString::fromStdString(settings::Describe(e, translated)));
    return false;
  };
  const QString where = QDir::toNativeSeparators(path);
  settings::Parsed parsed;
  if (!path.isEmpty()) {
    const settings::Text text = settings::ReadText(QFile::encodeName(path).toStdString());
    if (text.error) return fail(where, *text.error);
    parsed = settings::Parse(
        text.text, [](const std::string& w) { return ToyByWindow(w) != nullptr; }, window.toStdString());
    // A file whose header can't be read stops here; later parse errors stay in parsed.error and
    // are weighed after the check.
    if (!parsed.headerRead) return fail(where, *parsed.error);
  } else {
    parsed.file.window = window.toStdString();
  }
  auto* toy = qobject_cast<ToyWindow*>(Windows::get(QString::fromStdString(parsed.file.window)));
  if (!toy) return fail(where, {0, settings::phrase::kUnknownWindow, parsed.file.window});
  // The command line's values over the file's.
  std::vector<settings::Value> values;
  // Example: a file with a=1 and b=2 plus sets b=5 gives a=1 then b=5. A set value drops the
  // file's entry of that name, and all set values follow.
  for (const settings::Value& v : parsed.file.values) {
    const bool replaced = std::any_of(sets.begin(), sets.end(), [&](const settings::Value& s) { return s.name == v.name; });
    if (!replaced) values.push_back(v);
  }
  values.insert(values.end(), sets.begin(), sets.end());
  std::optional<settings::Error> fault = toy->checkSettings(values);
  if (fault && fault->line == 0) return fail(QStringLiteral("--set"), *fault);
  // A parse error found after the header is combined with the check result; any remaining fault
  // stops the open, so a partly bad file applies nothing.
  fault = settings::First(parsed.error, fault);
  if (fault) return fail(where, *fault);
  toy->applySettings(values);
  if (show) {
    const ToyRow* row = ToyByWindow(parsed.file.window);
    // Shows the window named by the toy row's opens field when the toy is in the table, and
    // otherwise the toy window itself.
    Windows::show(row ? QString::fromLatin1(row->opens) : toy->objectName());
  }
  return true;
}

bool ToyWindow::saveSettingsFile(const QString& path) {
  // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
  // short write or commit leaves the old file in place and shows errorString.
  QSaveFile file(path);
  const std::string text = settingsText();
  if (file.open(QIODevice::WriteOnly) &&
      file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
    return true;
  ShowMessage(tr8("The settings could not be saved:") + QLatin1Char(' ') + QDir::toNativeSeparators(path) +
              QLatin1Char('\n') + file.errorString());
  return false;
}

void ToyWindow::saveSettingsDialog() {
  // The suggested name is the window's name plus .klarion in the last folder; QDir of an empty
  // path is the current directory.
  const QString start = QDir(lastFolder()).filePath(objectName() + QStringLiteral(".klarion"));
  QString path = AskFileName(this, FileDialogMode::Save, tr8("Save settings…"), start, filter());
  if (path.isEmpty()) return;
  // The extension is added only when the name has no suffix at all, so notes.txt is kept as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".klarion");
  lastFolder() = QFileInfo(path).absolutePath();
  saveSettingsFile(path);
}

void ToyWindow::openAnySettingsDialog(QWidget* parent) {
  const QString path =
      AskFileName(parent, FileDialogMode::Open, tr8("Open settings…"), lastFolder(), filter());
  if (path.isEmpty()) return;
  lastFolder() = QFileInfo(path).absolutePath();
  // An empty window name lets the file choose its window, and show brings that window up
  // afterwards.
  openSettings(path, {}, {}, true);
}

void ToyWindow::openSettingsDialog() {
  const QString path =
      AskFileName(this, FileDialogMode::Open, tr8("Open settings…"), lastFolder(), filter());
  if (path.isEmpty()) return;
  lastFolder() = QFileInfo(path).absolutePath();
  // Opens into this window through openSettingsFile, without showing any window.
  openSettingsFile(path);
}

}  // namespace klarion
