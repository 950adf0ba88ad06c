#pragma once
// The contribution window: where to send a contribution, the details on the
// clipboard or on paper, and a check box that plays the "Thank you!" banner.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "shell/form.h"

namespace klarion {

class BegWindow : public Form {
  Q_OBJECT
 public:
  BegWindow();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

  // The contribution details as cmdCopy puts them on the clipboard: seven
  // lines joined by CR LF, the last a single space, no final line end.
  static QString ClipboardText();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void playThankYou();

  QLabel* label1_;
  QGroupBox* frame1_;
  QLabel* label4_;
  QLabel* label3_;
  QLabel* label10_;
  QLabel* label8_;
  QCheckBox* check2_;
  QPushButton* cmdCopy_;
  QPushButton* cmdPrint_;
  QPushButton* cmdAbout_;
  QPushButton* cmdOK_;
};

}  // namespace klarion
