#pragma once
// The eight advice windows: one class driven by a table with one row per
// window (name, geometry, paragraphs in refresh order, picture). Each window
// is fixed-size and white, its paragraphs are labels in Times New Roman 12
// bold, and its OK button hides it.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "shell/form.h"

namespace klarion {

struct AdviceSpec;

class AdviceWindow : public Form {
  Q_OBJECT
 public:
  // name is one of names(); an unknown name is a programming error.
  explicit AdviceWindow(const QString& name);
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;
  void relayoutForZoom() override;

  // Where the window's picture is, in the client area: its background
  // artwork or its formula picture box; empty when it has neither.
  QRect pictureRect() const;

  // The eight window names, in table order.
  static QStringList names();
  // The English phrase keys of a window's paragraphs, in refresh order
  // (the sequence vectors window's six formula lines included in place).
  static QStringList paragraphKeys(const QString& name);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  // Places everything for the current zoom and texts: each paragraph as
  // high as its wrapped text needs and clear of what follows it, which moves
  // down (and the window grows) when a translation needs more room.
  void layOut();
  // Draws the pictures for their current size.
  void drawPictures();
  void drawBackground();

  const AdviceSpec& spec_;
  std::vector<QLabel*> paragraphs_;  // refresh order
  std::vector<QLabel*> lines_;       // Label5(0)..(5) of the sequence vectors window
  QWidget* frame1_ = nullptr;        // the frame holding them
  QLabel* picture1_ = nullptr;       // the formula picture box
  QPushButton* cmdOK_;
  QPixmap background_;
  QRect backgroundRect_;
};

}  // namespace klarion
