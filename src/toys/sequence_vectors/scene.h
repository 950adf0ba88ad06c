#pragma once
// Drawing of the sequence vectors toy: three sequence diagrams, each with a
// wave per vector, and the vector-sum diagram built head to tail.
#include <array>
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "toys/sequence_vectors/model.h"

namespace klarion::seqv {

// Texts the toy draws itself, stored translated when the language is applied.
struct Phrases {
  std::string positive, orderRYB, negative, orderRBY, zero, vectorSum, neutral, pause, rotate, showSum,
      hideSum, grabMe;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

inline constexpr const char* kWatermark = "Dorvan's Sequence Vector Klarion";
inline constexpr double kWaveStep = 0.0981747703125;  // kTurn / 64
inline constexpr float kDiagramRadius = 910;

struct View {
  std::array<bool, 3> highlight{};  // positive, negative, zero
  bool paused = false;
  bool showSum = true;
  bool grabHint = true;
  bool copyMode = false;
  bool showNeutral = false;  // chkShowSumOfSums
  Concept negativeConcept = Concept::ReverseOrder;
  double z = 0;  // zero magnitude slider position
};

// Diagram centres on a W x H surface: positive, negative, zero, vector sum.
std::array<Point, 4> DiagramCentres(float W, float H);

// Shaft then the two swept-back barbs, each of two segments of the head length
// (5 % of the vector, at least 70 twips).
struct Segment {
  Point a, b;
};
std::array<Segment, 5> ArrowSegments(float x, float y, float L, float angle);
void DrawVector(Canvas& c, float x, float y, float L, float angle, Colour colour, int width);

// Angle wrapped into 0 .. 6.2831855.
float WrapToFullTurn(float angle);
// 97 segments, 1.5 cycles of the vector's vertical projection; g is the wave x-scale.
void DrawWaveform(Canvas& c, float x0, float y0, float phase, Colour colour, float a, float g);

// Clears and draws the whole picture. When the vector sum is drawn, its phase
// tips are written to tips.
void DrawVectors(Canvas& c, const Model& m, const View& v, const Phrases& p,
                 std::array<Point, 3>& tips);
void DrawVectorSum(Canvas& c, const Model& m, const View& v, const Phrases& p,
                   std::array<Point, 3>& tips);

}  // namespace klarion::seqv
