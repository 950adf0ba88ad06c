#pragma once
// Message boxes with one OK button and the application's title. The headless
// renderer replaces the box with a recorder so that nothing blocks.
#include <QString>
#include <functional>

namespace klarion {

inline const QString kApplicationTitle = QStringLiteral("Power Quality Klarion");

void ShowMessage(const QString& text);
void SetMessageHandler(std::function<void(const QString&)> handler);
// Let pending timers and paints run (user input waits for the running handler).
void Yield();

}  // namespace klarion
