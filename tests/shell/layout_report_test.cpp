// The layout report against what the widgets really paint: caption boxes hold
// the caption's ink, clipping follows the room the font needs, and the marks
// of knobs, sliders and surfaces' texts lie where their pixels are.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <map>

#include "widgets/knob.h"
#include "widgets/slider.h"
#include "shell/builders.h"
#include "shell/layout_report.h"
#include "render/surface.h"

namespace klarion {
namespace {

// The box of the dark pixels (text is black, frame borders and button faces
// are light grey in the style used) within an area of an image.
QRect inkIn(const QImage& image, const QRect& area, int below = 160) {
  QRect ink;
  const QRect a = area & image.rect();
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if (qGray(image.pixel(x, y)) < below) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The box of every pixel that differs from the background.
QRect paintedIn(const QImage& image, QRgb background) {
  QRect painted;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) painted |= QRect(x, y, 1, 1);
  return painted;
}

// A window with a frame holding a caption too long for its label, one that
// fits, and one inside an unnamed panel; buttons, a check box and an option
// that fit and some that do not; a frame too narrow for its title.
class LayoutReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setObjectName(QStringLiteral("frmFixture"));
    window.resize(Zoom::pixels(6600), Zoom::pixels(5400));
    frame = build::frame(&window, "fraSupply", 150, 150, 3600, 2400);
    frame->setTitle(QStringLiteral("Supply voltage"));
    const QFontMetrics fm(build::defaultFont());
    // Three words, each too wide to share a line with another: three lines
    // where the label has room for one.
    words = QStringLiteral("Harmonics Distortion Impedance");
    const int wordWidth = std::max({fm.horizontalAdvance(QStringLiteral("Harmonics")),
                                    fm.horizontalAdvance(QStringLiteral("Distortion")),
                                    fm.horizontalAdvance(QStringLiteral("Impedance"))});
    longLabel = build::label(frame, "lblLong", 150, 450, 15 * (wordWidth + 4), 15 * (fm.height() + 2));
    longLabel->setText(words);
    tallLabel = build::label(frame, "lblTall", 1800, 450, 15 * (wordWidth + 4), 15 * (3 * fm.lineSpacing() + 4));
    tallLabel->setText(words);
    auto* panel = new QWidget(frame);  // unnamed: not a parent a check names
    panel->setGeometry(Zoom::pixels(150), Zoom::pixels(1500), Zoom::pixels(3000), Zoom::pixels(600));
    inPanel = build::label(panel, "lblInPanel", 0, 0, 2000, 300);
    inPanel->setText(QStringLiteral("Volts"));

    go = build::button(&window, "cmdGo", 150, 2700, 1200, 400);
    go->setText(QStringLiteral("Go"));
    longButton = build::button(&window, "cmdLong", 1500, 2700, 900, 400);
    longButton->setText(QStringLiteral("Copy the picture to the clipboard"));
    check = addCheck("chkShow", 150, 3300, 2400, QStringLiteral("Show"));
    longCheck = addCheck("chkLong", 2700, 3300, 1200, QStringLiteral("Show the harmonic spectrum"));
    option = new QRadioButton(QStringLiteral("Delta"), &window);
    option->setObjectName(QStringLiteral("optDelta"));
    option->setFont(build::defaultFont());
    placeTwips(option, 150, 3750, 2400, 300);
    narrow = build::frame(&window, "fraNarrow", 4200, 150, 900, 1200);
    narrow->setTitle(QStringLiteral("Displacement power factor"));

    window.show();
    QCoreApplication::processEvents();
    report = layout::measure(&window);
    for (const layout::Control& c : report.controls) byName[c.name] = &c;
    image = window.grab().toImage();
  }

  QCheckBox* addCheck(const char* name, int left, int top, int width, const QString& text) {
    auto* c = new QCheckBox(text, &window);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(build::defaultFont());
    placeTwips(c, left, top, width, 300);
    return c;
  }

  const layout::Control& control(const char* name) {
    const auto it = byName.find(QString::fromLatin1(name));
    if (it == byName.end()) {
      ADD_FAILURE() << "not in the report: " << name;
      static const layout::Control none;
      return none;
    }
    return *it->second;
  }

  QWidget window;
  QGroupBox* frame = nullptr;
  QGroupBox* narrow = nullptr;
  QLabel* longLabel = nullptr;
  QLabel* tallLabel = nullptr;
  QLabel* inPanel = nullptr;
  QPushButton* go = nullptr;
  QPushButton* longButton = nullptr;
  QCheckBox* check = nullptr;
  QCheckBox* longCheck = nullptr;
  QRadioButton* option = nullptr;
  QString words;
  layout::Report report;
  std::map<QString, const layout::Control*> byName;
  QImage image;
};

TEST_F(LayoutReportTest, ControlsHaveTheirKindBoxAndNearestNamedParent) {
  EXPECT_EQ(report.size, window.size());
  struct Case {
    const char* name;
    const char* kind;
    QWidget* widget;
    const char* parent;
  };
  const Case cases[] = {
      {"fraSupply", "frame", frame, ""},       {"lblLong", "label", longLabel, "fraSupply"},
      {"lblInPanel", "label", inPanel, "fraSupply"}, {"cmdGo", "button", go, ""},
      {"chkShow", "checkbox", check, ""},      {"optDelta", "option", option, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const layout::Control& got = control(c.name);
    EXPECT_EQ(got.kind, QLatin1String(c.kind));
    EXPECT_EQ(got.widget, c.widget);
    EXPECT_EQ(got.parent, QLatin1String(c.parent));
    EXPECT_EQ(got.rect, QRect(c.widget->mapTo(&window, QPoint(0, 0)), c.widget->size()));
    EXPECT_TRUE(got.visible);
    EXPECT_FALSE(got.min.has_value());
  }
  // The unnamed panel is no control.
  for (const layout::Control& c : report.controls) EXPECT_FALSE(c.name.isEmpty());
}

TEST_F(LayoutReportTest, CaptionsAreClippedWhenTheyNeedMoreRoomThanTheyHave) {
  const QFontMetrics fm(build::defaultFont());
  // The wrapped caption takes three lines where its label shows one.
  const layout::Control& cut = control("lblLong");
  ASSERT_TRUE(cut.textRect.has_value());
  EXPECT_TRUE(cut.clipped);
  EXPECT_EQ(cut.textRect->top(), cut.rect.top() + cut.widget->contentsRect().top());
  EXPECT_GE(cut.textRect->height(), 3 * fm.height());
  EXPECT_LT(cut.textRect->height(), 4 * fm.height());
  EXPECT_GT(cut.textRect->height(), cut.rect.height());
  // The same caption in a label three lines high fits.
  const layout::Control& tall = control("lblTall");
  ASSERT_TRUE(tall.textRect.has_value());
  EXPECT_FALSE(tall.clipped);
  EXPECT_EQ(tall.textRect->height(), cut.textRect->height());

  // One line, as wide as its text, wherever the control puts it.
  struct Line {
    const char* name;
    QWidget* widget;
    QString text;
    bool clipped;
  };
  const Line lines[] = {
      {"cmdGo", go, go->text(), false},
      {"cmdLong", longButton, longButton->text(), true},
      {"chkShow", check, check->text(), false},
      {"chkLong", longCheck, longCheck->text(), true},
      {"optDelta", option, option->text(), false},
      {"fraSupply", frame, frame->title(), false},
      {"fraNarrow", narrow, narrow->title(), true},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.name);
    const layout::Control& c = control(l.name);
    ASSERT_TRUE(c.textRect.has_value());
    const QFontMetrics m(l.widget->font());
    // Centred on a half pixel, the box takes in the pixels either side.
    EXPECT_GE(c.textRect->width(), m.horizontalAdvance(l.text));
    EXPECT_LE(c.textRect->width(), m.horizontalAdvance(l.text) + 1);
    EXPECT_GE(c.textRect->height(), m.height());
    EXPECT_LE(c.textRect->height(), m.height() + 1);
    EXPECT_EQ(c.clipped, l.clipped);
    // A caption that does not fit runs past the control's right edge.
    EXPECT_EQ(c.textRect->right() > c.rect.right(), l.clipped);
  }
  // A button centres its caption.
  const layout::Control& b = control("cmdGo");
  EXPECT_NEAR(b.textRect->center().x(), b.rect.center().x(), 1);
  EXPECT_NEAR(b.textRect->center().y(), b.rect.center().y(), 1);
}

TEST_F(LayoutReportTest, CaptionBoxesHoldTheInkTheWidgetsPaint) {
  for (const char* name : {"lblLong", "lblTall", "lblInPanel", "cmdGo", "chkShow", "optDelta", "fraSupply"}) {
    SCOPED_TRACE(name);
    const layout::Control& c = control(name);
    ASSERT_TRUE(c.textRect.has_value());
    // A frame's title: the rows above its contents, across the whole frame.
    const QRect area = c.kind == QLatin1String("frame")
                           ? QRect(c.rect.left(), c.rect.top(), c.rect.width(), c.textRect->height() + 2)
                           : c.rect;
    const QRect ink = inkIn(image, area);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(c.textRect->contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " outside text box "
        << c.textRect->x() << "," << c.textRect->y() << " " << c.textRect->width() << "x" << c.textRect->height();
    if (c.clipped) continue;
    // Where the whole caption shows, its box is no wider than its glyphs and their bearings.
    EXPECT_LE(ink.left() - c.textRect->left(), 2);
    EXPECT_LE(c.textRect->right() - ink.right(), 3);
  }
  // The part of a cut caption that shows is its top line.
  const layout::Control& cut = control("lblLong");
  const QRect shown = inkIn(image, cut.rect);
  EXPECT_LT(shown.height(), QFontMetrics(build::defaultFont()).height());
}

TEST_F(LayoutReportTest, FrameBorderRunsAroundTheTitleAndTheContents) {
  const layout::Control& f = control("fraSupply");
  ASSERT_TRUE(f.textRect.has_value());
  ASSERT_GE(f.marks.size(), 4u);
  for (const QRect& band : f.marks) {
    EXPECT_TRUE(f.rect.contains(band));
    EXPECT_FALSE(band.intersects(*f.textRect));
    // Nothing the frame holds lies on its border.
    for (const char* name : {"lblLong", "lblTall", "lblInPanel"}) EXPECT_FALSE(band.intersects(control(name).rect)) << name;
  }
  // The border's light pixels lie on the bands: the frame's bottom edge is painted.
  QRect bottom;
  for (const QRect& band : f.marks)
    if (band.bottom() == f.rect.bottom()) bottom = band;
  ASSERT_FALSE(bottom.isEmpty());
  const QRgb background = image.pixel(window.width() - 1, window.height() - 1);
  int painted = 0;
  for (int x = bottom.left(); x <= bottom.right(); ++x)
    for (int y = bottom.top(); y <= bottom.bottom(); ++y) painted += image.pixel(x, y) != background;
  EXPECT_GT(painted, bottom.width());
}

// A button that draws its own caption in a band along its top.
class BandCaption : public QPushButton, public layout::OwnCaption {
 public:
  using QPushButton::QPushButton;
  QString caption;
  Layout captionLayout() const override {
    const QRectF room(4, 2, width() - 8, 16);
    return {QFontMetricsF(font()).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption), room};
  }
};

TEST(LayoutOwnCaptionTest, AWidgetThatDrawsItsCaptionSaysWhere) {
  QWidget window;
  auto* panel = new QFrame(&window);
  panel->setObjectName(QStringLiteral("fraPanel"));
  panel->setGeometry(10, 20, 300, 200);
  auto* fits = new BandCaption(panel);
  fits->setObjectName(QStringLiteral("picFits"));
  fits->setGeometry(5, 5, 200, 60);
  fits->caption = QStringLiteral("Flicker");
  auto* tall = new BandCaption(panel);
  tall->setObjectName(QStringLiteral("picTall"));
  tall->setGeometry(5, 100, 60, 60);
  tall->caption = QStringLiteral("Voltage sag phase shifts");  // wraps onto more lines than the band holds
  window.resize(400, 300);
  const layout::Report report = layout::measure(&window);
  std::map<QString, const layout::Control*> byName;
  for (const layout::Control& c : report.controls) byName[c.name] = &c;
  ASSERT_TRUE(byName.count(QStringLiteral("picFits")) && byName.count(QStringLiteral("picTall")));
  for (BandCaption* w : {fits, tall}) {
    const layout::Control& c = *byName[w->objectName()];
    ASSERT_TRUE(c.textRect.has_value());
    EXPECT_EQ(*c.textRect, w->captionLayout().text.toAlignedRect().translated(w->mapTo(&window, QPoint(0, 0))));
    EXPECT_EQ(c.parent, QLatin1String("fraPanel"));
  }
  EXPECT_FALSE(byName[QStringLiteral("picFits")]->clipped);
  EXPECT_TRUE(byName[QStringLiteral("picTall")]->clipped);
}

TEST(LayoutMarksTest, KnobMarksHoldItsTicksAndLabels) {
  for (const bool labels : {false, true}) {
    SCOPED_TRACE(labels);
    Knob knob;
    knob.resize(90, 80);
    knob.setLimits(0, 120);
    knob.setTicks(5, 4, labels);
    QImage img(knob.size(), QImage::Format_ARGB32);
    const QRgb background = qRgb(255, 0, 255);
    img.fill(background);
    knob.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // The ticks and their labels are the outermost things a knob paints, but
    // for the shadow under its body, below the gap in the travel.
    const QRect marks = knob.marksRect();
    ASSERT_FALSE(marks.isEmpty());
    for (int y = marks.bottom() + 1; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, background);
    const QRect painted = paintedIn(img, background);
    EXPECT_TRUE(marks.contains(painted)) << "painted " << painted.x() << "," << painted.y() << " " << painted.width()
                                         << "x" << painted.height() << " marks " << marks.x() << "," << marks.y()
                                         << " " << marks.width() << "x" << marks.height();
    EXPECT_LE(painted.left() - marks.left(), 2);
    EXPECT_LE(marks.right() - painted.right(), 2);
    EXPECT_LE(painted.top() - marks.top(), 2);
  }
  Knob bare;
  bare.setTicks(0, 0);
  EXPECT_TRUE(bare.marksRect().isEmpty());
}

TEST(LayoutMarksTest, SliderMarksHoldItsScale) {
  struct Case {
    Qt::Orientation orientation;
    QSize size;
  };
  for (const Case& c : {Case{Qt::Horizontal, QSize(200, 40)}, Case{Qt::Vertical, QSize(50, 160)}}) {
    SCOPED_TRACE(c.orientation);
    Slider slider(c.orientation);
    slider.resize(c.size);
    slider.setLimits(-3, 3);
    slider.setTicks(7, 1, true);
    QImage img(slider.size(), QImage::Format_ARGB32);
    const QRgb background = qRgb(255, 0, 255);
    img.fill(background);
    slider.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect marks = slider.marksRect();
    ASSERT_FALSE(marks.isEmpty());
    // The scale lies beyond the track (under it, or right of it): everything
    // painted from where the scale starts is inside its box, which it fills.
    const bool horizontal = c.orientation == Qt::Horizontal;
    QImage beyond = img.copy();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((horizontal ? y : x) < (horizontal ? marks.top() : marks.left())) beyond.setPixel(x, y, background);
    const QRect painted = paintedIn(beyond, background);
    EXPECT_TRUE(marks.contains(painted));
    EXPECT_LE(painted.left() - marks.left(), 2);
    EXPECT_LE(marks.right() - painted.right(), 2);
    EXPECT_LE(painted.top() - marks.top(), 2);
    EXPECT_LE(marks.bottom() - painted.bottom(), 2);
    // The track and the pointer lie outside it.
    const QRect all = paintedIn(img, background);
    EXPECT_LT(horizontal ? all.top() : all.left(), horizontal ? marks.top() : marks.left());
  }
}

TEST(LayoutSurfaceTest, TextBoxesAreWhereTheTextsArePaintedInTwips) {
  QWidget window;
  window.setObjectName(QStringLiteral("frmFixture"));
  auto* s = new Surface(QStringLiteral("pctTexts"), 4500, 3000, &window);
  window.resize(s->size());
  Canvas& c = s->canvas();
  c.backColour = colours::black;
  c.clear();
  const std::vector<std::pair<const char*, float>> texts = {{"Watts", 10}, {"Total Watts = 217W", 14}, {"V", 8}};
  float y = 150;
  for (const auto& [text, size] : texts) {
    c.font.size = size;
    c.currentX = 300;
    c.currentY = y;
    c.print(text);
    y += 900;
  }
  c.refresh();
  window.show();
  QCoreApplication::processEvents();

  const std::vector<QRectF> boxes = s->textBoxes();
  ASSERT_EQ(boxes.size(), texts.size());
  const QImage picture = s->image();
  const double toPixels = picture.width() / 4500.0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(texts[i].first);
    EXPECT_FLOAT_EQ(boxes[i].left(), 300);
    EXPECT_FLOAT_EQ(boxes[i].top(), 150 + 900 * float(i));
    // The text's white pixels in the band of its line lie in its box.
    const QRect band(0, int(boxes[i].top() * toPixels) - 2, picture.width(), int(boxes[i].height() * toPixels) + 4);
    QRect ink;
    for (int py = band.top(); py <= band.bottom(); ++py)
      for (int px = 0; px < picture.width(); ++px)
        if (qGray(picture.pixel(px, py)) > 60) ink |= QRect(px, py, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    const QRectF box(boxes[i].left() * toPixels, boxes[i].top() * toPixels, boxes[i].width() * toPixels,
                     boxes[i].height() * toPixels);
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(QRectF(ink))) << texts[i].first;
    EXPECT_LE(box.right() - (ink.right() + 1), 3);
  }

  // The report has them, for the surface, in the order of its texts.
  const layout::Report report = layout::measure(&window);
  ASSERT_EQ(report.surfaces.size(), 1u);
  EXPECT_EQ(report.surfaces[0].name, QLatin1String("pctTexts"));
  ASSERT_EQ(report.surfaces[0].texts.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(report.surfaces[0].texts[i], QLatin1String(texts[i].first));
  EXPECT_EQ(report.surfaces[0].boxes, boxes);
}

}  // namespace
}  // namespace klarion
