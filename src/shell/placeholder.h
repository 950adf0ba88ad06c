#pragma once
// A window whose content is still to come: it exists, captions itself and
// takes part in the animation rotation with an empty step.
#include <QLabel>

#include "shell/form.h"

namespace klarion {

class PlaceholderForm : public Form {
  Q_OBJECT
 public:
  PlaceholderForm(const QString& name, const char* captionPhrase, int widthTwips = 7000,
                  int heightTwips = 2400);
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

 private:
  const char* phrase_;
  QLabel* label_;
};

}  // namespace klarion
