#pragma once
// What a row of the toy table holds: the toy's window and how it is built,
// its index button and picture, its place in the master-timer rotation, and
// its advice topic and advice window. The pictures and the advice window's
// content live in the toy's own folder; the row points at them.
#include <QPixmap>
#include <QSize>

namespace klarion {

class Form;

// A picture drawn in code for a logical size at a device pixel ratio.
using Picture = QPixmap (*)(QSize logicalSize, qreal dpr);

// One paragraph of an advice window: a label named `name`, left-aligned.
struct AdviceParagraph {
  const char* name;
  int top, width, height;  // twips
  const char* text;        // the English paragraph, also its phrase key
};

// One-line notes in a frame of an advice window (labels named Label5(0)..).
struct AdviceNotes {
  int left, top, width, height;  // the frame, twips
  int lineLeft, lineWidth;       // the lines, in the frame
  int count;
  struct Line {
    int top, height;
    const char* text;  // phrase key; "a2" shows as a squared, "º" as a degree sign
  } lines[6];
  int after;  // captioned after this many paragraphs
};

// Where an advice window shows its picture.
enum class AdvicePictureAt {
  None,
  Background,  // painted on the window behind the paragraphs
  Box,         // a picture box named Picture1
};

// An advice window: name, geometry, paragraphs in refresh order, picture.
struct AdviceSpec {
  const char* name;
  int left, top, width, height;  // twips
  int okLeft, okTop;
  AdvicePictureAt pictureAt;
  Picture picture;                // nullptr with AdvicePictureAt::None
  bool pictureCaptioned;          // carries captions: drawn anew on a language refresh
  int pictureLeft, pictureTop, pictureWidth, pictureHeight;
  int count;
  AdviceParagraph paragraphs[6];  // refresh order
  const AdviceNotes* notes;       // nullptr when none
};

inline constexpr int kEveryTick = -1;

struct ToyRow {
  const char* window;         // the toy's window name
  Form* (*make)();            // builds that window
  const char* button;         // the index window's button that opens it
  const char* buttonPhrase;   // its caption
  int buttonLeft, buttonTop;  // where it is, index window coordinates, twips
  bool buttonInFrame;         // in the index window's white frame rather than on the window
  Picture buttonPicture;      // its picture
  const char* opens;          // what the button shows: the toy, or a window first (the flicker warning)
  Form* (*makeOpens)();       // builds that first window; nullptr when the button opens the toy
  int group;                  // master-timer group 0..2, or kEveryTick
  int slot;                   // order within the group
  const char* adviceTopic;    // topic code of the toy's advice button
  const AdviceSpec* advice;   // the advice window of that topic
};

}  // namespace klarion
