#pragma once
// The program's own artwork, drawn in code: the index buttons' pictures,
// the advice icon, the program icon and the distributor marks.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace klarion::artwork {

// A picture of logicalSize at the ratio dpr, filled with one colour.
QPixmap filledPixmap(QSize logicalSize, qreal dpr, QColor fill);

// The picture of an index button by the button's name; the eight future
// topics share one picture.
QPixmap buttonPicture(const QString& buttonName, QSize logicalSize, qreal dpr = 1.0);
QPixmap adviceIcon(int logicalSize, qreal dpr = 1.0);
QIcon programIcon();
QPixmap distributorPicture(const QString& distributor, QSize logicalSize, qreal dpr = 1.0);

}  // namespace klarion::artwork

namespace klarion::artwork {

// Neutral drawn stand-ins where a window's layout has a photograph: no
// person is ever shown, a portrait is a plain silhouette.
enum class Vignette {
  Substation,   // transformer and bus under a day sky
  Countryside,  // hills, sun and a row of poles
  PowerLine,    // lattice tower carrying three conductors
  Laptop,       // a laptop with a waveform, late at night
  Tower,        // a tall city tower at dusk (tall picture)
  Airliner,     // an airliner crossing the sky
  NightWindow,  // a hotel window with moon and stars
  Classroom,    // a blackboard with a waveform and a phasor (wide picture)
};
QPixmap vignette(Vignette subject, QSize logicalSize, qreal dpr = 1.0);
QPixmap portraitPlaceholder(QSize logicalSize, qreal dpr = 1.0);
// The distributor's mark and name, large, for a distributor splash window.
QPixmap distributorSplash(const QString& distributor, QSize logicalSize, qreal dpr = 1.0);

}  // namespace klarion::artwork
