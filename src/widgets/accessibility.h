#pragma once
// What screen readers and switch access see of our own widgets, through Qt's
// accessibility interfaces: a knob is a dial and a slider a slider (name,
// value, limits, step; a value set through the bus moves the control as a key
// would), a seven-segment display a static text that says its value, and a
// drawing surface a picture with a name and a description of what it shows.
//
// Names: the widget's accessible name when set; else the text of a label whose
// buddy it is, else the title of the frame around it. Controls of one window
// with the same name are told apart by their frame's title, and then by number.
#include <QString>

class QWidget;

namespace klarion::accessibility {

// A widget with this property set true is a picture (role Graphic) to screen readers.
inline constexpr char kPictureProperty[] = "klarionPicture";

// Installs the factory once; later calls do nothing.
void install();

// A caption as a name: one line, without mnemonic marks or the decoration
// around its words ("-- Harmonic order --" gives "Harmonic order").
QString captionName(QString caption);

// The name a screen reader gives the widget.
QString nameOf(const QWidget* w);

// The value of a knob, slider or display as text (shortest form, at most four decimals).
QString valueText(const QWidget* w);

}  // namespace klarion::accessibility
