// Zoom scales every font once, whether a widget set its own size or only its
// family, and whether its parent passes fonts on or (under a style sheet) not.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <vector>
#include <gtest/gtest.h>

#include "render/zoom.h"

namespace klarion {
namespace {

TEST(ZoomFontTest, EachFontScalesOnceAndComesBack) {
  // The window, too, sets only its family and takes its size from the application.
  const QFont appFont = QApplication::font();
  QFont dialog = appFont;
  dialog.setPointSizeF(8.25);
  QApplication::setFont(dialog);
  QWidget window;
  QFont family;
  family.setFamily(QStringLiteral("Liberation Sans"));
  window.setFont(family);
  auto* client = new QWidget(&window);
  auto* framed = new QFrame(&window);
  framed->setStyleSheet(QStringLiteral("QFrame { background: white; }"));

  // A caption given a family only keeps taking its size from its parent.
  auto familyOnly = [](QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("caption"), parent);
    QFont f = l->font();
    f.setFamily(QStringLiteral("Liberation Sans"));
    l->setFont(f);
    return l;
  };
  QLabel* inClient = familyOnly(client);
  QLabel* inFrame = familyOnly(framed);
  auto* ownSize = new QLabel(QStringLiteral("title"), client);
  QFont big = ownSize->font();
  big.setPointSizeF(9.75);
  ownSize->setFont(big);
  Zoom::remember(&window, QRect(0, 0, 3000, 2000));
  window.show();
  const std::vector<QWidget*> widgets = {&window, inClient, inFrame, ownSize};
  std::vector<qreal> base;
  for (QWidget* w : widgets) base.push_back(w->font().pointSizeF());
  EXPECT_DOUBLE_EQ(inClient->font().pointSizeF(), 8.25);

  for (double zoom : {2.0, 1.25, 1.0}) {
    Zoom::set(zoom);
    QCoreApplication::processEvents();
    for (size_t i = 0; i < widgets.size(); ++i)
      EXPECT_DOUBLE_EQ(widgets[i]->font().pointSizeF(), base[i] * zoom) << "widget " << i << " at " << zoom;
  }
  EXPECT_EQ(inClient->font().family(), QStringLiteral("Liberation Sans"));
  QApplication::setFont(appFont);
}

}  // namespace
}  // namespace klarion
