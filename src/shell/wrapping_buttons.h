#pragma once
// A push button and a check box whose captions wrap onto as many lines as
// their height allows, as tall buttons and check boxes show long captions.
// text() stays the caption.
#include <QCheckBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace klarion {

class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, this) / 2 + 1;
    p.drawItemText(rect().adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap,
                   opt.palette, isEnabled(), caption, QPalette::ButtonText);
  }
};

class WrappingCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    // The box, vertically centred, then the caption wrapped beside it.
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    opt.rect = QRect(box.left(), (height() - box.height()) / 2, box.width(), box.height());
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, opt);
    const int gap = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    const QRect text(box.right() + 1 + gap, 0, width() - box.right() - 1 - gap, height());
    p.drawItemText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, opt.palette, isEnabled(), caption,
                   QPalette::WindowText);
  }
  // The whole area, caption included, toggles the box.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace klarion
