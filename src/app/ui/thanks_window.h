#pragma once
// The welcome window shown at the end of start-up: the language option
// buttons, a few lines on the program being free and, below the short
// height, the contributions section and the translator credit line.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "shell/form.h"

namespace klarion {

class ThanksWindow : public Form {
  Q_OBJECT
 public:
  ThanksWindow();
  void Load() override;
  void UpdateLanguagesOnThisForm() override;
  // The tall form shows the contribution frame and the translator credit.
  void setTall(bool tall);

  static constexpr int kWidthTwips = 7515;
  static constexpr int kShortHeightTwips = 4080;
  static constexpr int kTallHeightTwips = 6720;
  static constexpr int kLanguageButtons = 12;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void languageClicked(int i);

  std::array<QRadioButton*, kLanguageButtons> optLanguage_{};
  QButtonGroup* languages_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label10_;
  QPushButton* cmdAbout_;
  QPushButton* cmdOK_;
  QGroupBox* frame1_;
  QLabel* label4_;
  QPushButton* cmdContribute_;
  QLabel* label8_;
  QLabel* label9_;
  QLabel* lblTranslator_;
};

}  // namespace klarion
