#pragma once
// The warning shown before the flicker toy: Cancel hides it, Continue hides
// it and shows the flicker window.
#include <QLabel>
#include <QPushButton>

#include "shell/form.h"

namespace klarion {

class WarningWindow : public Form {
  Q_OBJECT
 public:
  WarningWindow();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLabel* lblWarningHeadline_;
  QLabel* label1_;
  QLabel* label2_;
  QPushButton* cmdCancel_;
  QPushButton* cmdContinue_;
};

}  // namespace klarion
