#include "advice/ui/advice_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "advice/ui/advice_pictures.h"
#include "shell/artwork.h"
#include "shell/builders.h"
#include "i18n/languages.h"

namespace klarion {

enum class AdvicePicture { None, AmpsControls, SagCauses, ArcFurnace, Formulas };

struct AdviceParagraph {
  const char* name;
  int top, width, height;
  const char* text;  // the English paragraph, also its phrase key
};

struct AdviceSpec {
  const char* name;
  int left, top, width, height;
  int okLeft, okTop;
  AdvicePicture picture;
  int pictureLeft, pictureTop, pictureWidth, pictureHeight;
  int count;
  AdviceParagraph paragraphs[6];  // refresh order
  int linesAfter;                 // the formula lines are refreshed after this many paragraphs; -1: none
};

namespace {

constexpr int kParagraphLeft = 120;
constexpr int kOkWidth = 855;
constexpr int kOkHeight = 255;
// Room kept between a paragraph's text and whatever follows it.
constexpr int kTextGap = 90;

// The sequence vectors window's formula notes: one line each, in a frame.
constexpr const char* kFormulaLines[6] = {
    "V0 is the zero sequence vector.",
    "V1 is the red positive sequence vector.",
    "V2 is the red negative sequence vector.",
    "a is an operator that rotates a vector 120º",
    "counter-clockwise.  a2 rotates a vector 240º",
    "counter-clockwise.",
};
constexpr int kFormulaLineTop[6] = {120, 480, 840, 1200, 1560, 1920};
constexpr int kFormulaLineHeight[6] = {375, 255, 255, 255, 255, 255};
constexpr int kFormulaLineLeft = 120;
constexpr int kFormulaLineWidth = 5655;
constexpr int kFrameLeft = 4800, kFrameTop = 4680, kFrameWidth = 5895, kFrameHeight = 2295;

// The phrases write the operator's square as "a2" and degrees with the
// ordinal sign; shown as a² and °, in any language that kept them.
QString formulaText(const char* phrase) {
  QString t = tr8(phrase);
  t.replace(QChar(0xBA), QChar(0xB0));
  static const QRegularExpression square(QStringLiteral("\\ba2\\b"));
  t.replace(square, QStringLiteral("a\u00B2"));
  return t;
}

const AdviceSpec kAdvice[] = {
    {"frmAdviceEnglishFundamentalPower", 285, 360, 11055, 8475, 10140, 8160,
     AdvicePicture::AmpsControls, 120, 2220, 10815, 2580, 4,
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
     -1},
    {"frmAdviceEnglishHarmonicPowerFlow", 255, 750, 11055, 7920, 10140, 7620, AdvicePicture::None, 0, 0, 0, 0, 4,
     {{"Label1", 120, 10815, 855,
       "A fundamental current gives a large power flow when it is at the right phase angle to the fundamental "
       "voltage."},
      {"Label2", 960, 10815, 1215,
       "A harmonic current gives zero total watts at any phase angle, as long as the voltage is undistorted. "
       "Over each cycle its positive and negative instantaneous watts cancel exactly."},
      {"Label3", 2280, 10815, 1815,
       "This is the typical harmonics case: large harmonic currents, but a nearly sinusoidal voltage. The "
       "harmonic currents then carry no net power. They only make power wash back and forth between source and "
       "load, yet the cables, transformers and generators must still be sized to carry them."},
      {"Label4", 4320, 10815, 1095,
       "A distorted voltage changes this a little: a harmonic current in step with a harmonic voltage of the same "
       "frequency does carry some power. But the voltage stays mostly fundamental."}},
     -1},
    {"frmAdviceEnglishHarmonicConcepts", 255, 750, 11235, 8250, 10320, 7920, AdvicePicture::None, 0, 0, 0, 0, 6,
     {{"Label1", 60, 11055, 780,
       "The voltages and currents of real power systems are distorted: they are not the ideal sine waves of the "
       "textbooks."},
      {"Label2", 840, 11055, 1335,
       "We know how circuits, transformers and motors respond to sine waves: impedances, phasors and power "
       "calculations are all built on them. So what do we do with distorted waveforms?"},
      {"Label3", 2280, 11055, 1215,
       "The answer: any repetitive waveform, however distorted, is a sum of sine waves of different frequencies, "
       "each with its own amplitude and phase."},
      {"Label4", 3600, 11055, 1335,
       "On AC power systems these are mostly odd multiples of the 50 or 60 Hz fundamental: 150, 250, 350 Hz... "
       "or 180, 300, 420 Hz... A sine wave at three times the fundamental frequency is the third harmonic, at "
       "five times the fifth harmonic, and so on."},
      {"Label5", 5040, 11055, 1455,
       "The response of a linear system to a distorted wave is the sum of its responses to each harmonic taken "
       "alone. For example, work out how a transformer responds at 60 Hz, then at 300 Hz with its impedance at "
       "300 Hz, and so on, and add the results."},
      {"Label6", 6480, 11055, 1695,
       "Try it: vary the amplitude and the phase of each harmonic and watch the waveform change. Odd harmonics "
       "dominate in power systems because even harmonics make the waveform asymmetrical, with different positive "
       "and negative half-cycles, while most loads treat both half-cycles alike."}},
     -1},
    {"frmAdviceEnglishHarmonicSequence", 255, 750, 11055, 7920, 10140, 7620, AdvicePicture::None, 0, 0, 0, 0, 3,
     {{"Label1", 120, 10815, 2295,
       "Look at the balanced three-phase harmonics drawn under the fundamental. Some peak in the same order as "
       "the fundamental, red, yellow, blue: they are positive sequence (the 7th, 13th...). Some peak in the "
       "opposite order: they are negative sequence (the 5th, 11th...). And some peak on all three phases at the "
       "same moment: they are zero sequence (the 3rd, 9th...)."},
      {"Label2", 2520, 10815, 2295,
       "Sequencing applies only to three-phase systems. The toy shows perfectly balanced harmonics: equal on the "
       "three phases and shifted by the harmonic number times 120 degrees. Real harmonics are never perfectly "
       "balanced, but this is a reasonable simplification."},
      {"Label3", 4920, 10815, 3015,
       "Balanced zero-sequence harmonics are identical on the red, yellow and blue phases, so they give no "
       "phase-to-phase voltage and no phase-to-phase current. A delta system therefore carries none of them: no "
       "third harmonic, no ninth harmonic in its lines. This is why they vanish behind a delta-wye transformer: "
       "the zero-sequence currents of the wye side circulate in the delta winding and never reach the lines on "
       "the delta side."}},
     -1},
    {"frmAdviceEnglishSequenceVectors", 255, 750, 11415, 8085, 10500, 7785,
     AdvicePicture::Formulas, 120, 4800, 4452, 2172, 5,
     {{"Label1", 60, 11175, 660,
       "Ideal three-phase voltages or currents are equal in size and exactly 120° apart."},
      {"Label2", 720, 11175, 855, "Real ones are not: they differ a little in amplitude and in angle."},
      {"Label3", 1680, 11175, 2055,
       "Any unbalanced three-phase set is the sum of three balanced sets. The positive sequence set has the "
       "correct rotation: red, yellow, blue. The negative sequence set has the phase order reversed, red, blue, "
       "yellow, so it rotates backwards. The zero sequence set has no angle between its phases: its three vectors "
       "are identical."},
      {"Label4", 3840, 11175, 975,
       "This is why unbalance overheats motors: the negative sequence part tries to turn them backwards, and the "
       "currents it drives make only heat. Transformers feeding unbalanced loads run hotter too."},
      {"Label6", 7080, 11175, 735,
       "The method works at one frequency at a time, for example the fundamental; it does not apply to a "
       "distorted waveform as a whole."}},
     4},
    {"frmAdviceEnglishDistortion", 255, 750, 11055, 7920, 10140, 7620, AdvicePicture::None, 0, 0, 0, 0, 5,
     {{"Label1", 120, 10815, 615, "Does harmonic current cause harmonic voltage distortion? Sort of."},
      {"Label2", 720, 10815, 975,
       "Every power system has a source impedance. The higher the source impedance and the larger the harmonic "
       "currents, the more distorted the voltage."},
      {"Label3", 1680, 10815, 1575,
       "The source impedance is usually inductive plus resistive, and the toy lets you adjust both. Its inductive "
       "part grows with frequency. A resonance, for example between power-factor capacitors and the system "
       "inductance, can make the impedance very high at one frequency."},
      {"Label4", 3360, 10815, 1335,
       "But voltage distortion also depends on the waveform of the current. And for resistive loads, such as "
       "incandescent lamps and heaters, it works the other way round: the current follows the voltage, so the "
       "voltage distortion causes the current distortion."},
      {"Label5", 4800, 10815, 855, "So finding who or what causes the distortion is rarely simple."}},
     -1},
    {"frmAdviceEnglishVoltageSagEffects", 255, 750, 11055, 7920, 10140, 7620,
     AdvicePicture::SagCauses, 120, 1980, 10815, 1860, 5,
     {{"Label1", 60, 10815, 615,
       "A voltage \"sag\" (American) or \"dip\" (British) is the most common power-quality disturbance."},
      {"Label2", 720, 10815, 1215,
       "Sags are usually caused by faults on the grid, and the grid includes the wiring in the building. Most "
       "experts believe that more than 50 % of sags start inside the building."},
      {"Label3", 3960, 10815, 1095,
       "The supply in this toy is a typical inexpensive single-phase or three-phase power supply, as found in "
       "computers, robots and adjustable-speed drives."},
      {"Label4", 5040, 10815, 1815,
       "How it works: a bridge rectifier charges a bulk capacitor, available only in discrete values (see the "
       "slider). A regulator holds the output at 300 V DC but needs a forward drop of at least 60 V. The nominal "
       "input is 240 V AC, and the efficiency of the regulator is adjustable."},
      {"Label5", 6840, 10815, 1095,
       "A three-phase supply rides through sags better than a single-phase one, but a sag that is deep enough "
       "and long enough drops even a three-phase supply out of regulation."}},
     -1},
    {"frmAdviceEnglishFlicker", 255, 750, 11055, 7920, 10140, 7620,
     AdvicePicture::ArcFurnace, 120, 2220, 10815, 3420, 4,
     {{"Label1", 60, 10815, 615,
       "Flicker is a small, repeated variation of the voltage that makes the light of lamps change annoyingly."},
      {"Label2", 720, 10815, 1455,
       "People are most sensitive to light that changes at about 2 to 15 Hz. The \"flicker curve\" combines that "
       "sensitivity with the thermal and optical response of a lamp. At the right frequency, RMS voltage "
       "variations below 1 % can be annoying."},
      {"Label3", 5760, 10815, 1095,
       "Arc furnaces are the usual cause: their arcs make and break irregularly, and the current swings fall in "
       "the same 2 to 15 Hz range."},
      {"Label4", 6960, 10815, 975,
       "Flicker bothers people, and perhaps animals, but not machines: the voltage changes are far too small to "
       "disturb equipment."}},
     -1},
};

const AdviceSpec& specOf(const QString& name) {
  for (const AdviceSpec& s : kAdvice)
    if (name == QLatin1String(s.name)) return s;
  qFatal("no advice window %s", qPrintable(name));
}

// The height in twips of a label's text at a width in pixels, wrapped as the
// label wraps it; enough that the height in pixels at the zoom holds it.
int textTwips(const QLabel* l, int width) {
  const QRect room(0, 0, width, 1 << 20);
  const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
  const int pixels = QFontMetrics(l->font()).boundingRect(room, flags, l->text()).height();
  return int(std::ceil(pixels * double(kTwipsPerPixel) / Zoom::factor()));
}

QFont paragraphFont() { return build::designFont("Times New Roman", 12, true); }

// The language's font and character set on a paragraph. The default dialog
// font is no face for reading: there the paragraphs keep their serif design
// face, and only a language that names its own font replaces it.
void applyParagraphFont(QLabel* l) {
  applyLanguageFont(l);
  if (i18n::State().FontName == "MS Shell Dlg") {
    QFont f = l->font();
    f.setFamily(QStringLiteral("Times New Roman"));
    l->setFont(f);
  }
}

void makeWhite(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::Button, Qt::white);
  w->setPalette(pal);
}

}  // namespace

AdviceWindow::AdviceWindow(const QString& name)
    : Form(name, nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      spec_(specOf(name)) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(spec_.left, spec_.top, spec_.width, spec_.height);
  setFixedSize(size());
  makeWhite(this);

  for (int i = 0; i < spec_.count; ++i) {
    const AdviceParagraph& p = spec_.paragraphs[i];
    QLabel* l = build::label(this, p.name, kParagraphLeft, p.top, p.width, p.height, Qt::AlignLeft, paragraphFont());
    makeWhite(l);
    paragraphs_.push_back(l);
  }

  if (spec_.picture == AdvicePicture::Formulas) {
    picture1_ = build::picture(this, QStringLiteral("Picture1"), spec_.pictureLeft, spec_.pictureTop,
                               spec_.pictureWidth, spec_.pictureHeight,
                               [](QSize s, qreal dpr) { return advice_art::sequenceFormulas(s, dpr); });
    QGroupBox* frame1 = build::frame(this, "Frame1", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { background: white; border: 1px solid #c0c0c0; }"));
    frame1_ = frame1;
    for (int i = 0; i < 6; ++i) {
      const QByteArray lineName = QStringLiteral("Label5(%1)").arg(i).toLatin1();
      QLabel* l = build::label(frame1, lineName.constData(), kFormulaLineLeft, kFormulaLineTop[i], kFormulaLineWidth,
                               kFormulaLineHeight[i], Qt::AlignLeft, paragraphFont());
      l->setWordWrap(false);
      makeWhite(l);
      lines_.push_back(l);
    }
  }

  cmdOK_ = build::button(this, "cmdOK", spec_.okLeft, spec_.okTop, kOkWidth, kOkHeight);
  makeWhite(cmdOK_);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { hide(); });
  layOut();
  drawPictures();
}

void AdviceWindow::layOut() {
  // Everything as designed (twips), top to bottom; null widget: the background artwork.
  struct Box {
    QRect at;
    QWidget* widget;
    QLabel* paragraph;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < spec_.count; ++i) {
    const AdviceParagraph& p = spec_.paragraphs[i];
    boxes.push_back({QRect(kParagraphLeft, p.top, p.width, p.height), paragraphs_[i], paragraphs_[i]});
  }
  if (spec_.picture != AdvicePicture::None)
    boxes.push_back({QRect(spec_.pictureLeft, spec_.pictureTop, spec_.pictureWidth, spec_.pictureHeight), picture1_,
                     nullptr});
  if (frame1_) boxes.push_back({QRect(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight), frame1_, nullptr});
  boxes.push_back({QRect(spec_.okLeft, spec_.okTop, kOkWidth, kOkHeight), cmdOK_, nullptr});
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.at.top() < b.at.top(); });

  int shift = 0;  // twips a paragraph's text has pushed everything below it
  for (const Box& box : boxes) {
    QRect r = box.at.translated(0, shift);
    if (QLabel* l = box.paragraph) {
      // What follows it: the nearest box below that shares columns with it.
      int next = spec_.height;
      for (const Box& b : boxes)
        if (b.at.top() > box.at.top() && b.at.left() <= box.at.right() && b.at.right() >= box.at.left())
          next = std::min(next, b.at.top());
      next += shift;
      const int text = textTwips(l, twipsToPixels(r.width()));
      const int push = std::max(0, r.top() + text + kTextGap - next);
      r.setHeight(std::max(text, std::min(r.height(), next + push - r.top())));
      shift += push;
    }
    if (box.widget) placeTwips(box.widget, r.left(), r.top(), r.width(), r.height());
    else backgroundRect_ = QRect(twipsToPixels(r.left()), twipsToPixels(r.top()), twipsToPixels(r.width()),
                                 twipsToPixels(r.height()));
  }
  Zoom::remember(this, QRect(spec_.left, spec_.top, spec_.width, spec_.height + shift));
  setFixedSize(twipsToPixels(spec_.width), twipsToPixels(spec_.height + shift));

  // The formula notes: each as high as its line of text.
  for (int k = 0; k < int(lines_.size()); ++k) {
    const int height = std::max(kFormulaLineHeight[k], textTwips(lines_[k], twipsToPixels(kFormulaLineWidth)));
    placeTwips(lines_[k], kFormulaLineLeft, kFormulaLineTop[k], kFormulaLineWidth, height);
  }
}

void AdviceWindow::drawPictures() {
  drawBackground();
  if (picture1_) picture1_->setPixmap(advice_art::sequenceFormulas(picture1_->size(), devicePixelRatioF()));
}

void AdviceWindow::drawBackground() {
  const qreal dpr = devicePixelRatioF();
  switch (spec_.picture) {
    case AdvicePicture::AmpsControls: background_ = advice_art::ampsControls(backgroundRect_.size(), dpr); break;
    case AdvicePicture::SagCauses: background_ = advice_art::sagCauses(backgroundRect_.size(), dpr); break;
    case AdvicePicture::ArcFurnace: background_ = advice_art::arcFurnace(backgroundRect_.size(), dpr); break;
    default: background_ = QPixmap(); break;
  }
}

void AdviceWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8("Advice"));
  applyLanguageFont(this);
  for (int i = 0; i < spec_.count; ++i) {
    if (i == spec_.linesAfter) {
      for (QLabel* l : lines_) applyParagraphFont(l);
      for (int k = 0; k < int(lines_.size()); ++k) lines_[k]->setText(formulaText(kFormulaLines[k]));
    }
    paragraphs_[i]->setText(tr8(spec_.paragraphs[i].text));
    applyParagraphFont(paragraphs_[i]);
  }
  cmdOK_->setText(tr8("OK"));
  applyLanguageFont(cmdOK_);
  layOut();
  // The cut-out of the toy's controls carries their captions.
  if (spec_.picture == AdvicePicture::AmpsControls) drawBackground();
  update();
}

void AdviceWindow::relayoutForZoom() {
  layOut();
  drawPictures();
  update();
}

QRect AdviceWindow::pictureRect() const {
  if (picture1_) return picture1_->geometry();
  return spec_.picture == AdvicePicture::None ? QRect() : backgroundRect_;
}

void AdviceWindow::paintEvent(QPaintEvent* e) {
  Form::paintEvent(e);
  if (background_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(backgroundRect_, background_);
}

QStringList AdviceWindow::names() {
  QStringList out;
  for (const AdviceSpec& s : kAdvice) out << QString::fromLatin1(s.name);
  return out;
}

QStringList AdviceWindow::paragraphKeys(const QString& name) {
  const AdviceSpec& s = specOf(name);
  QStringList out;
  for (int i = 0; i < s.count; ++i) {
    if (i == s.linesAfter)
      for (const char* line : kFormulaLines) out << QString::fromUtf8(line);
    out << QString::fromUtf8(s.paragraphs[i].text);
  }
  return out;
}

}  // namespace klarion
