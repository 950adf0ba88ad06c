/*
 * A generic window with one centred label inset 120 twips on each side; its title and label both
 * show the translated phrase, refreshed on each language change.
 */
#include "shell/placeholder.h"

#include "shell/artwork.h"
#include "shell/builders.h"

namespace klarion {

PlaceholderForm::PlaceholderForm(const QString& name, const char* captionPhrase, int w, int h)
    : Form(name), phrase_(captionPhrase) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(1200, 1200, w, h);
  label_ = build::label(this, "Label1", 120, 120, w - 240, h - 240, Qt::AlignCenter);
}

void PlaceholderForm::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8(phrase_));
  applyLanguageFont(this);
  label_->setText(tr8(phrase_));
  applyLanguageFont(label_);
  update();
}

}  // namespace klarion
