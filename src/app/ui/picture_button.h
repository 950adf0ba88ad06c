#pragma once
// A graphical push button: a picture with the caption over it. A disabled
// button keeps its picture (it is also its disabled picture).
#include <QPixmap>
#include <QPushButton>

#include "shell/layout_report.h"

namespace klarion {

class PictureButton : public QPushButton, public layout::OwnCaption {
  Q_OBJECT
 public:
  PictureButton(const QString& name, QWidget* parent);
  void setPicture(const QPixmap& pm) {
    picture_ = pm;
    update();
  }
  // The caption, wrapped and centred in the band along the top.
  Layout captionLayout() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  QPixmap picture_;
  bool hover_ = false;
};

}  // namespace klarion
