#include "advice/ui/advice.h"

#include "app/shell/messages.h"
#include "app/shell/windows.h"

namespace klarion::Advice {

namespace {
struct Topic {
  const char* code;
  const char* window;
};
// Tested in this order.
constexpr Topic kTopics[] = {
    {"Sequence Vectors", "frmAdviceEnglishSequenceVectors"},
    {"Fundamental Power Flow", "frmAdviceEnglishFundamentalPower"},
    {"Voltage Sag Effects", "frmAdviceEnglishVoltageSagEffects"},
    {"Flicker", "frmAdviceEnglishFlicker"},
    {"Harmonic Concepts", "frmAdviceEnglishHarmonicConcepts"},
    {"Harmonic power flow", "frmAdviceEnglishHarmonicPowerFlow"},
    {"Harmonic sequence", "frmAdviceEnglishHarmonicSequence"},
    {"Harmonic distortion", "frmAdviceEnglishDistortion"},
};
}  // namespace

QString WindowForTopic(const QString& topic) {
  for (const Topic& t : kTopics)
    if (topic == QLatin1String(t.code)) return QString::fromLatin1(t.window);
  return {};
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
