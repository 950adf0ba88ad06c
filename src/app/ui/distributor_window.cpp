#include "app/ui/distributor_window.h"

#include <QPainter>

#include "shell/artwork.h"
#include "shell/builders.h"

namespace klarion {

DistributorWindow::DistributorWindow(const QString& name, const QString& distributor, const QString& webAddress,
                                     const Layout& l)
    : Form(name, nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      distributor_(distributor),
      webAddress_(webAddress) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(l.left, l.top, l.width, l.height);
  setFixedSize(size());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);

  label1_ = build::label(this, "Label1", l.labelLeft, l.labelTop, l.labelWidth, l.labelHeight, Qt::AlignHCenter,
                        build::designFont("Tahoma", 8.25, true));
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setAutoFillBackground(true);

  // The picture fills the window above the label.
  background_ = artwork::distributorSplash(distributor_, QSize(width(), label1_->y()), devicePixelRatioF());
}

DistributorWindow* DistributorWindow::norvex() {
  return new DistributorWindow(QStringLiteral("frmDistribNorvex"), QStringLiteral("Norvex"),
                               QStringLiteral("https://norvex.example.com"),
                               {3390, 3720, 4815, 2685, 120, 1920, 4335, 615});
}

DistributorWindow* DistributorWindow::tavro() {
  return new DistributorWindow(QStringLiteral("frmDistribTavro"), QStringLiteral("Tavro"),
                               QStringLiteral("https://tavro.example.com"),
                               {2250, 3270, 7035, 3300, 0, 2520, 6975, 615});
}

void DistributorWindow::UpdateLanguagesOnThisForm() {
  const QString distributedBy = tr8("Distributed by");
  label1_->setText(distributedBy + QLatin1Char('\n') + webAddress_);
  applyLanguageFont(label1_);
  setWindowTitle(distributedBy + QLatin1Char(' ') + webAddress_);
  applyLanguageFont(this);
  update();
}

void DistributorWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, background_);
}

}  // namespace klarion
