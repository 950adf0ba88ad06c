#pragma once
// The about window: who the program is for, how it came about, thanks, and
// the way to the revision history and the contribution window.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "shell/form.h"

namespace klarion {

class AboutWindow : public Form {
  Q_OBJECT
 public:
  AboutWindow();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLabel* label3_;
  QPushButton* cmdRevHistory_;
  QLabel* label4_;
  QLabel* label5_;
  QLabel* label11_;
  QLabel* label12_;
  QPushButton* cmdContribution_;
  QLabel* label9_;
  QLabel* label8_;
  QLabel* label10_;
  QLabel* label6_;
  QLabel* label7_;
  QGroupBox* frame1_;
  QLabel* label13_;
  QLabel* label14_;
  QLabel* label2_;
  QPushButton* cmdOK_;
};

}  // namespace klarion
