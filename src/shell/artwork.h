#pragma once
// The program's own artwork, drawn in code: the index buttons' frame and the
// future topics' picture, the advice icon, the program icon and the
// distributor marks, and the helpers the toys' button pictures draw with.
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <functional>

namespace klarion::artwork {

// A picture of logicalSize at the ratio dpr, filled with one colour.
QPixmap filledPixmap(QSize logicalSize, qreal dpr, QColor fill);

// The picture of an index button: black, antialiased, painted by draw over
// the whole of it (a toy's button draws its own; see its row).
QPixmap buttonPicture(QSize logicalSize, qreal dpr, void (*draw)(QPainter&, QRectF));
// The picture the index window's future topics share.
QPixmap futureTopicPicture(QSize logicalSize, qreal dpr = 1.0);

// The turn (2 pi) the pictures' waves are drawn with.
inline constexpr double kTurn = 6.28318;
// A wave across r: `cycles` periods of shape (sine when empty) at amplitude
// (1: the half-height of r), starting at phase.
QPainterPath wave(QRectF r, double cycles, double amplitude, double phase,
                  const std::function<double(double)>& shape = {});
// r filled with a gradient from top to bottom.
void verticalGradient(QPainter& p, QRectF r, QColor top, QColor bottom);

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
