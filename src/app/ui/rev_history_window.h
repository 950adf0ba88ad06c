#pragma once
// The revision history: four frames, one word-wrapped paragraph in each.
#include <QGroupBox>
#include <QLabel>
#include <array>

#include "shell/form.h"

namespace klarion {

class RevHistoryWindow : public Form {
  Q_OBJECT
 public:
  RevHistoryWindow();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

 private:
  std::array<QGroupBox*, 4> frames_{};
  std::array<QLabel*, 4> labels_{};
};

}  // namespace klarion
