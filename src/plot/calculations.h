#pragma once
// Geometry helpers that turn positions on a drawing surface into angles.
namespace klarion::Calculations {

// Angle of the direction from (x1, y1) to (x2, y2), counterclockwise as seen on
// the y-down screen, within -3.14159 .. +3.14159.
float AngleFromTo(float x1, float y1, float x2, float y2);
// The same direction wrapped into -3.14159 .. +3.14159.
float NormalizeAngle(float angle);

}  // namespace klarion::Calculations
