#include "shell/zoom_style.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <cmath>

#include "render/zoom.h"

namespace klarion {

namespace {
bool scales(QStyle::PixelMetric m) {
  switch (m) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_MenuHMargin:
    case QStyle::PM_MenuVMargin:
    case QStyle::PM_MenuBarHMargin:
    case QStyle::PM_MenuBarVMargin:
    case QStyle::PM_MenuBarItemSpacing:
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_SmallIconSize:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_LayoutHorizontalSpacing:
    case QStyle::PM_LayoutVerticalSpacing:
      return true;
    default:
      return false;
  }
}
// A tool tip shows in the font of the window it is about, at that window's zoom.
class ToolTipZoom : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ToolTip)
      if (auto* w = qobject_cast<QWidget*>(o)) QToolTip::setFont(w->window()->font());
    return false;
  }
};
}  // namespace

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  if (!widget || base <= 0 || !scales(metric)) return base;
  return int(std::lround(base * Zoom::factorOf(widget)));
}

void InstallZoomStyle() {
  if (qobject_cast<ZoomStyle*>(QApplication::style())) return;
  QApplication::setStyle(new ZoomStyle(QApplication::style()->name()));
  qApp->installEventFilter(new ToolTipZoom(qApp));
}

}  // namespace klarion
