#pragma once
// The translator credit shown for a moment after a language choice.
#include <QLabel>
#include <QTimer>

#include "shell/form.h"

namespace klarion {

class TranslatorCredit : public Form {
  Q_OBJECT
 public:
  TranslatorCredit();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;
  float TranslatorCreditCountdown = 0;

  void startCountdown() { TranslatorCreditCountdown = 2.5f; }

 private:
  void tick();
  QLabel* label1_;
  QTimer* timer1_;
};

}  // namespace klarion
