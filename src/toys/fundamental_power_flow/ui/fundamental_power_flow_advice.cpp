// The advice window of the fundamental power flow toy, with its picture: the toy's current controls cut out of it, captions in the current language.
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_row.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "shell/artwork.h"
#include "render/zoom.h"
#include "shell/builders.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"

namespace klarion {

namespace {

// A white pixmap of the given logical size and device pixel ratio, the base the cut-out picture is
// painted on.
QPixmap blank(QSize size, qreal dpr) { return artwork::filledPixmap(size, dpr, Qt::white); }

// Builds a throwaway copy of the toy's Amps frame: knob, RMS meter and caption, phase slider and
// caption. Its twip geometry is the same as frame2 in the fundamental power flow window. The copy
// is rendered centred on white with a shadow and a dashed cutting line. The frame lives on the
// stack and is the parent of every control, so the whole widget tree exists only for this call.
QPixmap ampsControls(QSize size, qreal dpr) {
  QPixmap pm = blank(size, dpr);
  // The toy's own current frame, built from the same controls and captions,
  // each laid out at the cut-out's scale so that it draws its marks for its
  // real size instead of being stretched.
  constexpr int kFrameWidth = 2955, kFrameHeight = 1752;  // twips
  // The frame fills 90% of the picture along whichever side is tighter. For a picture whose height
  // is the limit, scale = 0.9 × height / frame height in pixels, so the frame comes out at 90% of
  // that height and narrower than 90% of the width.
  const double scale = std::min(0.9 * size.height() / (kFrameHeight / kTwipsPerPixel),
                                0.9 * size.width() / (kFrameWidth / kTwipsPerPixel));
  const auto place = [scale](QWidget* w, int left, int top, int width, int height) {
    // Twips become pixels at the cut-out's scale, rounded to the nearest pixel rather than
    // truncated.
    const auto px = [scale](int twips) { return int(std::lround(twips * scale / kTwipsPerPixel)); };
    w->setGeometry(px(left), px(top), px(width), px(height));
  };
  QFont font = build::defaultFont();
  // The font shrinks or grows with the same scale, so the captions keep their size relative to the
  // controls.
  font.setPointSizeF(font.pointSizeF() * scale);
  const auto caption = [&font](QLabel* l, const char* phrase) {
    l->setFont(font);
    applyLanguageFont(l);
    // Captions go through tr8, so the picture follows the current language.
    l->setText(tr8(phrase));
  };

  QGroupBox frame;
  Zoom::setFactorOf(&frame, Zoom::factor());  // larger than in the toy: marks for the larger size
  frame.setFont(font);
  applyLanguageFont(&frame);
  // The style sheet is built from the frame's font after the language font is applied, so the
  // title is drawn in that font.
  frame.setStyleSheet(build::frameStyleSheet(frame.font()));
  place(&frame, 0, 0, kFrameWidth, kFrameHeight);
  frame.setTitle(tr8("Amps"));
  auto* knob = new Knob(&frame);
  place(knob, 120, 240, 1092, 1032);
  // These limits and ticks match kKnob in the window: 0 to 1.2, five major and four minor ticks.
  knob->setLimits(0, 1.2);
  knob->setTicks(5, 4, false);
  knob->setPosition(1.0);
  auto* meter = new SevenSegmentDisplay(&frame);
  place(meter, 1200, 360, 780, 420);
  meter->setDigits(3);
  meter->setDecimals(2);
  meter->setSegmentColor(Qt::yellow);
  meter->setValue(0.71);
  auto* rms = new QLabel(&frame);
  rms->setWordWrap(true);
  rms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(rms, 2040, 360, 792, 372);
  caption(rms, "Amps RMS");
  auto* slider = new Slider(Qt::Horizontal, &frame);
  slider->setFont(font);
  place(slider, 240, 1200, 2532, 192);
  // The slider is set to -0.6 rather than the window's 0, so the picture shows the current out of
  // phase, as the advice text asks.
  slider->setLimits(-3.14159, 3.14159);
  slider->setTicks(5, 0, true, 2);
  slider->setPosition(-0.6);
  auto* phase = new QLabel(&frame);
  phase->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  place(phase, 120, 1440, 2772, 252);
  caption(phase, "Amps phase angle");
  // The frame is never shown, so it must be polished here for the style sheet and fonts to take
  // effect before it is rendered.
  frame.ensurePolished();

  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPoint at((size.width() - frame.width()) / 2, (size.height() - frame.height()) / 2);
  // Shadow, then the frame itself on the toy's grey, then the cutting line.
  p.fillRect(QRect(at + QPoint(5, 5), frame.size()), QColor(210, 210, 210));
  frame.render(&p, at, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  QPen cutLine(QColor(90, 90, 90), 1.2, Qt::DashLine);
  p.setPen(cutLine);
  p.setBrush(Qt::NoBrush);
  // The cutting line runs 6 pixels outside the frame on every side, hence 12 added to both width
  // and height.
  p.drawRect(QRectF(at - QPointF(6, 6), QSizeF(frame.size()) + QSizeF(12, 12)));
  return pm;
}

}  // namespace

// The ampsControls picture is drawn behind the text. The label names do not run in list order
// (Label4 comes second), so match entries by name, not by position.
const AdviceSpec kFundamentalPowerFlowAdvice = {
    "frmAdviceEnglishFundamentalPower", 285, 360, 11055, 8475, 10140, 8160,
     AdvicePictureAt::Background, ampsControls, true, 120, 2220, 10815, 2580, 4,
     {{"Label1", 120, 10815, 855,
       "Why does watts = volts × amps work for DC circuits, but not for AC circuits?"},
      {"Label4", 1080, 10815, 1095,
       "It does work for AC, but only moment by moment: the instantaneous watts always equal the instantaneous "
       "volts times the instantaneous amps. The power an AC circuit transfers is the average of those "
       "instantaneous watts over one complete cycle."},
      {"Label2", 4920, 10815, 1935,
       "Now move the slider named \"Amps phase angle\" so that the current slides out of phase with the voltage. "
       "For part of each cycle the voltage and the current have opposite signs, and the instantaneous watts are "
       "negative: power flows back to the source. For the rest of the cycle the watts are positive. The power "
       "transferred is the sum of the positive and the negative parts, so it shrinks as the angle grows and "
       "reaches zero at 90 degrees."},
      {"Label3", 6960, 10815, 1455,
       "Volt-amps are simply RMS volts × RMS amps, and the power factor is watts / volt-amps; for sine waves it "
       "is the cosine of the phase angle. But beware: these simple ideas hold only for clean sine waves. "
       "Distorted waveforms need more careful definitions."}},
     nullptr};

}  // namespace klarion
