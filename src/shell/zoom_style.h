#pragma once
// The application style at each window's zoom: check box and option button
// indicators, their spacing, menu margins and small icons grow with the zoom
// like the fonts do. Everything else is the platform style's.
#include <QProxyStyle>

namespace klarion {

class ZoomStyle : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

// Sets the application style to a ZoomStyle over the current one, and tool
// tips to the zoom of the window they are about.
void InstallZoomStyle();

}  // namespace klarion
