#include "app/shell/form.h"

#include <QCloseEvent>

#include "i18n/languages.h"

namespace klarion {

namespace {
std::function<void(Form*)>& shownHook() {
  static std::function<void(Form*)> hook;
  return hook;
}
}  // namespace

void SetWindowShownHook(std::function<void(Form*)> hook) { shownHook() = std::move(hook); }

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void applyLanguageFont(QWidget* w) {
  QFont f = w->font();
  f.setFamily(QString::fromStdString(i18n::State().FontName));
  w->setFont(f);
  w->setProperty("fontCharset", int(i18n::State().FontCharset));
}

QString tr8(const char* phrase) { return QString::fromStdString(i18n::Translate(phrase)); }
QString tr8(const std::string& phrase) { return QString::fromStdString(i18n::Translate(phrase)); }

Form::Form(const QString& name, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
  setObjectName(name);
  setAttribute(Qt::WA_DeleteOnClose);
}

void Form::closeEvent(QCloseEvent* e) {
  if (guardedCalls_ > 0 && testAttribute(Qt::WA_DeleteOnClose)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    deleteWhenIdle_ = true;
  }
  QWidget::closeEvent(e);
}

void Form::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (shownHook()) shownHook()(this);
}

void Form::setGeometryTwips(int left, int top, int width, int height) {
  move(twipsToPixels(left), twipsToPixels(top));
  resize(twipsToPixels(width), twipsToPixels(height));
}

}  // namespace klarion
