#pragma once
#include <QString>

namespace klarion::Advice {

// Shows the advice window of a topic code (exact, case-sensitive), or a
// message for an unknown code.
void ShowAdvice(const QString& topic);
// The advice window of a topic code, or an empty text for an unknown one.
QString WindowForTopic(const QString& topic);

}  // namespace klarion::Advice
