/*
 * Common window plumbing: twip placement through Zoom's remembered geometry, language fonts and
 * translated captions, and zoom shortcuts on every window. It also holds a process-wide hook
 * called after each show, and defers the deletion of windows closed during a guarded handler.
 */
#include "shell/form.h"

#include <QCloseEvent>
#include <QShortcut>

#include "i18n/languages.h"

namespace klarion {

namespace {
// A function-local static, so the hook exists before any window is shown whatever the order of
// static initialisation; it is empty until SetWindowShownHook.
std::function<void(Form*)>& shownHook() {
  static std::function<void(Form*)> hook;
  return hook;
}
}  // namespace

void SetWindowShownHook(std::function<void(Form*)> hook) { shownHook() = std::move(hook); }

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  // Remembering the twips lets Zoom recompute the pixel rectangle on a later zoom change; the
  // geometry set now is Zoom's own conversion of them.
  Zoom::remember(w, QRect(left, top, width, height));
  w->setGeometry(Zoom::remembered(w));
}

void applyLanguageFont(QWidget* w) {
  QFont f = w->font();
  f.setFamily(QString::fromStdString(i18n::State().FontName));
  w->setFont(f);
  w->setProperty("fontCharset", int(i18n::State().FontCharset));
}

QString tr8(const char* phrase) {
  // Only labels get the kMaxLabelChars cut; trLine uses ShortenForDisplay's default limit.
  return QString::fromStdString(i18n::ShortenForDisplay(i18n::Translate(phrase), kMaxLabelChars));
}
QString tr8(const std::string& phrase) { return tr8(phrase.c_str()); }
QString trLine(const char* phrase) { return QString::fromStdString(i18n::ShortenForDisplay(i18n::Translate(phrase))); }

Form::Form(const QString& name, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose);
  // Zoom keys in every window.
  auto* in = new QShortcut(QKeySequence::ZoomIn, this, [] { Zoom::stepIn(); });
  // Ctrl+= is a second zoom-in key beside the platform's ZoomIn sequence.
  auto* in2 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this, [] { Zoom::stepIn(); });
  auto* out = new QShortcut(QKeySequence::ZoomOut, this, [] { Zoom::stepOut(); });
  auto* reset = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this, [] { Zoom::set(1.0); });
  // With WindowShortcut each window's keys act only while that window is active, so the shortcuts
  // of several Forms do not clash.
  for (QShortcut* s : {in, in2, out, reset}) s->setContext(Qt::WindowShortcut);
}

void Form::closeEvent(QCloseEvent* e) {
  // A close during a guarded call turns auto-deletion off, so the window only hides; guarded()
  // calls deleteLater once the outermost call returns.
  if (guardedCalls_ > 0 && testAttribute(Qt::WA_DeleteOnClose)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    deleteWhenIdle_ = true;
  }
  QWidget::closeEvent(e);
}

void Form::showEvent(QShowEvent* e) {
  Zoom::shown(this);
  QWidget::showEvent(e);
  // The hook runs after Zoom and QWidget have handled the show.
  if (shownHook()) shownHook()(this);
}

void Form::setGeometryTwips(int left, int top, int width, int height) {
  Zoom::remember(this, QRect(left, top, width, height));
  move(twipsToPixels(this, left), twipsToPixels(this, top));
  resize(twipsToPixels(this, width), twipsToPixels(this, height));
}

}  // namespace klarion
