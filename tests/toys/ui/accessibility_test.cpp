// What every toy window gives screen readers, read through Qt's accessibility
// interfaces (the bus test checks one toy end to end): every drawing is a
// named picture, every knob a dial and every slider a slider with its limits,
// and the advice button is named.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/ui/program_fixture.h"
#include "widgets/accessibility.h"
#include "widgets/knob.h"
#include "widgets/slider.h"

namespace klarion {
namespace {

TEST(ToyAccessibilityTest, EveryToyNamesItsPicturesControlsAndAdviceButton) {
  uitest::StartOnce();
  for (const ToyRow& toy : Toys()) {
    SCOPED_TRACE(toy.window);
    Form* w = uitest::ShowAndWait(QString::fromLatin1(toy.window));
    ASSERT_NE(w, nullptr);
    int pictures = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      const std::string name = c->objectName().toStdString();
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
      ASSERT_NE(a, nullptr) << name;
      if (qobject_cast<Surface*>(c) || c->property(accessibility::kPictureProperty).toBool()) {
        ++pictures;
        EXPECT_EQ(a->role(), QAccessible::Graphic) << name;
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name;
      } else if (auto* p = qobject_cast<PositionControl*>(c)) {
        EXPECT_EQ(a->role(), qobject_cast<Knob*>(c) ? QAccessible::Dial : QAccessible::Slider) << name;
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name;
        QAccessibleValueInterface* v = a->valueInterface();
        ASSERT_NE(v, nullptr) << name;
        EXPECT_DOUBLE_EQ(v->minimumValue().toDouble(), p->positionMin()) << name;
        EXPECT_DOUBLE_EQ(v->maximumValue().toDouble(), p->positionMax()) << name;
        EXPECT_DOUBLE_EQ(v->currentValue().toDouble(), p->position()) << name;
      }
    }
    EXPECT_GT(pictures, 0);
    auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(advice)->text(QAccessible::Name), QStringLiteral("Advice"));
    uitest::HideAll();
  }
}

}  // namespace
}  // namespace klarion
