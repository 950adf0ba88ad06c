#pragma once
// The program's own artwork, drawn in code: the index buttons' pictures,
// the advice icon, the program icon and the distributor marks.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace klarion::artwork {

// The picture of an index button by the button's name; the eight future
// topics share one picture.
QPixmap buttonPicture(const QString& buttonName, QSize logicalSize, qreal dpr = 1.0);
QPixmap adviceIcon(int logicalSize, qreal dpr = 1.0);
QIcon programIcon();
QPixmap distributorPicture(const QString& distributor, QSize logicalSize, qreal dpr = 1.0);

}  // namespace klarion::artwork
