#pragma once
// A distributor's splash window: the distributor's picture as background and
// one line naming the distributor's web address. Captioned once, when created.
#include <QLabel>

#include "shell/form.h"

namespace klarion {

class DistributorWindow : public Form {
  Q_OBJECT
 public:
  struct Layout {
    int left, top, width, height;                       // window, twips
    int labelLeft, labelTop, labelWidth, labelHeight;   // Label1, twips
  };

  // name: the window's name; distributor: the code the picture shows.
  DistributorWindow(const QString& name, const QString& distributor, const QString& webAddress,
                    const Layout& layout);
  static DistributorWindow* norvex();
  static DistributorWindow* tavro();

  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString distributor_;
  QString webAddress_;
  QLabel* label1_;
  QPixmap background_;
};

}  // namespace klarion
