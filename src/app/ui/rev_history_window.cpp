#include "app/ui/rev_history_window.h"

#include "shell/artwork.h"
#include "shell/builders.h"

namespace klarion {

namespace {

struct Revision {
  const char* frameName;
  int top, height;
  const char* framePhrase;
  const char* labelName;
  int labelLeft, labelWidth, labelHeight;
  const char* labelPhrase;
};

// Each frame ends a pixel or two above the next one's title.
constexpr Revision kRevisions[4] = {
    {"Frame1", 120, 915, "Revision 1.0", "Label1", 180, 7332, 492,
     "Released in 2003: voltage sags/dips, with some support for capacitor switching transients. Written in hotel rooms between site visits."},
    {"Frame2", 1080, 1305, "Revision 2.0.0, 2.0.1, 2.0.2", "Label2", 180, 7335, 795,
     "Released in January 2005, with seven toys: fundamental power flow, harmonic power flow, harmonic concepts, harmonic sequencing, fundamental sequence vectors, source impedance and distortion, and voltage sag/dip effects. Written while travelling."},
    {"Frame3", 2400, 1905, "Revision 2.0.3", "Label3", 120, 7335, 1515,
     "Released in February 2005. The waveforms are now animated. The rotation of the harmonic phase sequences was corrected (thanks to Ravi), the dip simulator was adjusted (thanks to Ilse), a check box now shows the neutral fundamental vector (thanks to Tomas), and the harmonic distortion pictures are clearer (thanks to Wen). Written on a long train journey and in a lakeside guest house."},
    {"Frame4", 4320, 2055, "Revision 3.0.0, 3.0.2, 3.0.3, 3.0.4", "Label5", 120, 7335, 1755,
     "Released from August 2005 to January 2006. 3.0.0 can be translated, first into English, Spanish, French and German, with many thanks to the translators. 3.0.2 adds adjustable voltage sag vectors. 3.0.3 adds phase-to-phase sag vectors, and Portuguese, Romanian and Swedish. 3.0.4 adds Polish and Italian, with new font support for Polish. Written at home and in airport lounges."},
};

}  // namespace

RevHistoryWindow::RevHistoryWindow() : Form(QStringLiteral("frmRevHistory")) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(1830, 1770, 7890, 6585);
  setFixedSize(size());
  for (int i = 0; i < 4; ++i) {
    const Revision& r = kRevisions[i];
    frames_[i] = build::frame(this, r.frameName, 120, r.top, 7695, r.height, build::designFont("Tahoma", 8.25, true));
    labels_[i] = build::label(frames_[i], r.labelName, r.labelLeft, 240, r.labelWidth, r.labelHeight);
  }
}

void RevHistoryWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8("Power Quality Klarion - Revision History"));
  applyLanguageFont(this);
  for (int i = 0; i < 4; ++i) {
    frames_[i]->setTitle(tr8(kRevisions[i].framePhrase));
    applyLanguageFont(frames_[i]);
  }
  for (int i = 0; i < 4; ++i) {
    labels_[i]->setText(tr8(kRevisions[i].labelPhrase));
    applyLanguageFont(labels_[i]);
  }
  update();
}

}  // namespace klarion
