#include "advice/ui/advice_window.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "shell/artwork.h"
#include "shell/builders.h"
#include "i18n/languages.h"

namespace klarion {

namespace {

constexpr int kParagraphLeft = 120;
constexpr int kOkWidth = 855;
constexpr int kOkHeight = 255;
// Room kept between a paragraph's text and whatever follows it.
constexpr int kTextGap = 90;

// The notes write a squared operator as "a2" and degrees with the ordinal
// sign; shown as a² and °, in any language that kept them.
QString noteText(const char* phrase) {
  QString t = tr8(phrase);
  t.replace(QChar(0xBA), QChar(0xB0));
  static const QRegularExpression square(QStringLiteral("\\ba2\\b"));
  t.replace(square, QStringLiteral("a\u00B2"));
  return t;
}

// The height in twips of a label's text at a width in pixels, wrapped as the
// label wraps it; enough that the height in pixels at the zoom holds it.
int textTwips(const QLabel* l, int width) {
  const QRect room(0, 0, width, 1 << 20);
  const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
  const int pixels = QFontMetrics(l->font()).boundingRect(room, flags, l->text()).height();
  return int(std::ceil(pixels * double(kTwipsPerPixel) / Zoom::factorOf(l)));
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

AdviceWindow::AdviceWindow(const AdviceSpec& spec)
    : Form(QString::fromLatin1(spec.name), nullptr,
           Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      spec_(spec) {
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

  if (spec_.pictureAt == AdvicePictureAt::Box)
    picture1_ = build::picture(this, QStringLiteral("Picture1"), spec_.pictureLeft, spec_.pictureTop,
                               spec_.pictureWidth, spec_.pictureHeight, spec_.picture);
  if (const AdviceNotes* notes = spec_.notes) {
    QGroupBox* frame1 = build::frame(this, "Frame1", notes->left, notes->top, notes->width, notes->height);
    frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { background: white; border: 1px solid #c0c0c0; }"));
    frame1_ = frame1;
    for (int i = 0; i < notes->count; ++i) {
      const AdviceNotes::Line& line = notes->lines[i];
      const QByteArray lineName = QStringLiteral("Label5(%1)").arg(i).toLatin1();
      QLabel* l = build::label(frame1, lineName.constData(), notes->lineLeft, line.top, notes->lineWidth, line.height,
                               Qt::AlignLeft, paragraphFont());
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
  if (spec_.pictureAt != AdvicePictureAt::None)
    boxes.push_back({QRect(spec_.pictureLeft, spec_.pictureTop, spec_.pictureWidth, spec_.pictureHeight), picture1_,
                     nullptr});
  if (const AdviceNotes* n = spec_.notes)
    boxes.push_back({QRect(n->left, n->top, n->width, n->height), frame1_, nullptr});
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
      const int text = textTwips(l, twipsToPixels(this, r.width()));
      const int push = std::max(0, r.top() + text + kTextGap - next);
      r.setHeight(std::max(text, std::min(r.height(), next + push - r.top())));
      shift += push;
    }
    if (box.widget) placeTwips(box.widget, r.left(), r.top(), r.width(), r.height());
    else backgroundRect_ = QRect(twipsToPixels(this, r.left()), twipsToPixels(this, r.top()),
                                 twipsToPixels(this, r.width()), twipsToPixels(this, r.height()));
  }
  Zoom::remember(this, QRect(spec_.left, spec_.top, spec_.width, spec_.height + shift));
  setFixedSize(twipsToPixels(this, spec_.width), twipsToPixels(this, spec_.height + shift));

  // The notes: each as high as its line of text.
  for (int k = 0; k < int(lines_.size()); ++k) {
    const AdviceNotes& n = *spec_.notes;
    const int height = std::max(n.lines[k].height, textTwips(lines_[k], twipsToPixels(this, n.lineWidth)));
    placeTwips(lines_[k], n.lineLeft, n.lines[k].top, n.lineWidth, height);
  }
}

void AdviceWindow::drawPictures() {
  drawBackground();
  if (picture1_) picture1_->setPixmap(spec_.picture(picture1_->size(), devicePixelRatioF()));
}

void AdviceWindow::drawBackground() {
  const qreal dpr = devicePixelRatioF();
  background_ =
      spec_.pictureAt == AdvicePictureAt::Background ? spec_.picture(backgroundRect_.size(), dpr) : QPixmap();
}

void AdviceWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8("Advice"));
  applyLanguageFont(this);
  for (int i = 0; i < spec_.count; ++i) {
    if (spec_.notes && i == spec_.notes->after) {
      for (QLabel* l : lines_) applyParagraphFont(l);
      for (int k = 0; k < int(lines_.size()); ++k) lines_[k]->setText(noteText(spec_.notes->lines[k].text));
    }
    paragraphs_[i]->setText(tr8(spec_.paragraphs[i].text));
    applyParagraphFont(paragraphs_[i]);
  }
  cmdOK_->setText(tr8("OK"));
  applyLanguageFont(cmdOK_);
  layOut();
  // A picture that carries captions is drawn in the new language.
  if (spec_.pictureCaptioned) drawBackground();
  update();
}

void AdviceWindow::relayoutForZoom() {
  layOut();
  drawPictures();
  update();
}

QRect AdviceWindow::pictureRect() const {
  if (picture1_) return picture1_->geometry();
  return spec_.pictureAt == AdvicePictureAt::None ? QRect() : backgroundRect_;
}

void AdviceWindow::paintEvent(QPaintEvent* e) {
  Form::paintEvent(e);
  if (background_.isNull()) return;
  QPainter p(this);
  p.drawPixmap(backgroundRect_, background_);
}

QStringList AdviceWindow::paragraphKeys(const AdviceSpec& s) {
  QStringList out;
  for (int i = 0; i < s.count; ++i) {
    if (s.notes && i == s.notes->after)
      for (int k = 0; k < s.notes->count; ++k) out << QString::fromUtf8(s.notes->lines[k].text);
    out << QString::fromUtf8(s.paragraphs[i].text);
  }
  return out;
}

}  // namespace klarion
