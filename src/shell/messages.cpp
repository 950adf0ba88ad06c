#include "shell/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace klarion {

namespace {
std::function<void(const QString&)>& handler() {
  static std::function<void(const QString&)> h;
  return h;
}
}  // namespace

void SetMessageHandler(std::function<void(const QString&)> h) { handler() = std::move(h); }

void ShowMessage(const QString& text) {
  if (handler()) {
    handler()(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, text, QMessageBox::Ok);
  // A box is a window of its own: it takes the active window's font, at its zoom.
  if (QWidget* active = QApplication::activeWindow()) box.setFont(active->font());
  box.exec();
}

// Pending timers and paints run; user input waits until the running handler returns,
// so no mouse or key handler ever runs nested inside another.
void Yield() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace klarion
