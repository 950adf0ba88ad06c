#pragma once
// Sequence vectors: the symmetrical components of a three-phase set at the
// fundamental. Component angles, phase synthesis, the fundamental neutral,
// phase labels, the analysis of three phase tips, the rotation and the
// examples. Pure single-precision arithmetic; nothing here draws.
#include <array>

namespace klarion::seqv {

inline constexpr float kPictureWidth = 8535, kPictureHeight = 8055;
inline constexpr double kTurn = 6.2831853;     // full turn of this toy
inline constexpr double kPi = 3.14159265;      // half turn of the phase angles and arrows
inline constexpr double kThird = kTurn / 3;
inline constexpr float kStep = -0.02895477f;   // one turn in 217 ticks, counterclockwise

enum class Concept { ReverseOrder, ReverseRotate };
enum Seq { Positive = 0, Negative = 1, Zero = 2 };

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Magnitude scale: a slider position p stands for p * 0.1 * width twips.
inline float MagnitudeScale(float width) { return static_cast<float>(0.1 * width); }

struct Model {
  float L1 = 0, L2 = 0, L0 = 0;  // lengths of the positive, negative, zero vectors (twips)
  float delta2 = 0, delta0 = 0;  // negative and zero angles relative to the positive set
  float theta = 0;               // display angle of positive phase A
  float step = kStep;
};

// Display angles (clockwise on the screen) of each sequence's three vectors.
struct ComponentAngles {
  std::array<float, 3> positive{}, negative{}, zero{}, zeroDiagram{};
};
// z: zero magnitude slider position, which narrows the fan of the zero diagram.
ComponentAngles AnglesFor(const Model& m, Concept negativeConcept, double z);

// End of a vector of length L at display angle a from p, rounded to single.
Point Advance(Point p, double L, double a);

// Each phase built head to tail from c: points[0] = c, then after the
// positive, the negative and the zero component; points[3] is the tip.
struct PhaseSet {
  std::array<std::array<Point, 4>, 3> chain{};
  std::array<Point, 3> tip{};
  std::array<float, 3> R{}, phi{};
};
PhaseSet SynthesizePhases(const Model& m, Concept negativeConcept, Point c);

// Display angle of (dx, dy) in pi/2 .. 5pi/2; |dx| below tolerance counts as vertical.
float PhaseAngle(double dx, double dy, double tolerance);

// The neutral: opposite to the sum of the three phase vectors.
struct Neutral {
  float length = 0, angle = 0;
};
Neutral FundamentalNeutral(const std::array<Point, 3>& tips, Point c);

// What a phase label shows: 2 R / 1810, and degrees counterclockwise in 0 .. 360.
float LabelMagnitude(float R);
float LabelDegrees(float phi);

// Symmetrical components of three phase tips around c, always with the
// reverse-order relations.
struct Analysis {
  float L1 = 0, L2 = 0, L0 = 0, delta2 = 0, delta0 = 0, theta = 0;
};
Analysis SequencesFromPhases(const std::array<Point, 3>& tips, Point c);

// One animation tick: theta advances by the step and stays within one turn.
void Rotate(Model& m);

enum class Example { Balanced, Unbalanced, PhaseToPhase };
struct ExampleSetting {
  double positive, theta, negative, negativeAngle, zero, zeroAngle;  // slider positions, rad
};
ExampleSetting SettingOf(Example e);

}  // namespace klarion::seqv
