#pragma once
// The "Copied to Clipboard" banner: shown by every Copy, it stays up for 20
// ticks of 15 ms while the other windows keep animating, then hides itself.
#include <QLabel>
#include <QTimer>

#include "shell/form.h"

namespace klarion {

class CopiedToClipboard : public Form {
  Q_OBJECT
 public:
  CopiedToClipboard();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;
  // Show the banner and start its count.
  void present();

  std::int16_t BannerCount = 0;
  QTimer* timer() { return timer1_; }

 protected:
  void focusInEvent(QFocusEvent*) override;

 private:
  void startCount();
  void tick();
  QLabel* label1_;
  QTimer* timer1_;
};

}  // namespace klarion
