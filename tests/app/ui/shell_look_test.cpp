// The look of shared shell pieces: frames carry their caption on the border
// line, and the distributor pictures fit their boxes.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <gtest/gtest.h>

#include "shell/artwork.h"
#include "shell/builders.h"

namespace klarion {
namespace {

TEST(FrameLookTest, CaptionSitsOnTheBorderClearOfTheContents) {
  QWidget window;
  QGroupBox* frame = build::frame(&window, "Frame2", 8940, 1560, 2955, 1752);
  QLabel* first = build::label(frame, "lblPhase", 120, 240, 2592, 372);
  frame->setTitle(QString::fromUtf8("Ángulo de fase"));
  window.show();
  EXPECT_EQ(frame->geometry(), QRect(596, 104, 197, 117));  // the twips geometry as given

  QStyleOptionGroupBox o;
  o.initFrom(frame);
  o.text = frame->title();
  o.textAlignment = frame->alignment();
  o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, frame);
  const QRect border = frame->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, frame);
  const QFontMetrics fm(frame->font());
  EXPECT_GE(caption.top(), 0);  // the whole caption, accents included, inside the frame
  EXPECT_GE(caption.height(), fm.height());
  EXPECT_GT(border.top(), caption.top());  // the border line runs through the caption
  EXPECT_LT(border.top(), caption.bottom());
  EXPECT_LE(caption.bottom(), first->geometry().top());  // the first label inside stays clear
}

struct PictureCase {
  const char* distributor;
  int widthTwips;
};

class DistributorPictureTest : public ::testing::TestWithParam<PictureCase> {};

// The name ends inside the box: the last columns stay white, and ink reaches the right half.
TEST_P(DistributorPictureTest, FitsItsBox) {
  const PictureCase& k = GetParam();
  const QSize size(twipsToPixels(k.widthTwips), twipsToPixels(372));
  const QImage img = artwork::distributorPicture(QString::fromLatin1(k.distributor), size, 1.0).toImage();
  auto inkInColumns = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 200) return true;
    return false;
  };
  EXPECT_FALSE(inkInColumns(img.width() - 1, img.width()));
  EXPECT_TRUE(inkInColumns(img.width() / 2, img.width()));
}

INSTANTIATE_TEST_SUITE_P(Boxes, DistributorPictureTest,
                         ::testing::Values(PictureCase{"Tavro", 732}, PictureCase{"Norvex", 1215}));

}  // namespace
}  // namespace klarion
