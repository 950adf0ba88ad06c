#include "advice/ui/advice.h"

#include "shell/messages.h"
#include "toys/ui/toy_table.h"
#include "shell/windows.h"

namespace klarion::Advice {

QString WindowForTopic(const QString& topic) {
  const ToyRow* row = ToyByAdviceTopic(topic.toStdString());
  return row ? QString::fromLatin1(row->advice->name) : QString();
}

void ShowAdvice(const QString& topic) {
  const QString window = WindowForTopic(topic);
  if (window.isEmpty()) {
    ShowMessage(QStringLiteral("Unknown advice topic has been requested."));
    return;
  }
  Windows::show(window);
}

}  // namespace klarion::Advice
