#pragma once
// The advice windows: one class driven by each toy's AdviceSpec (name,
// geometry, paragraphs in refresh order, picture, notes), reached through its
// row of the toy table. Each window is fixed-size and white, its paragraphs
// are labels in Times New Roman 12 bold, and its OK button hides it.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <vector>

#include "shell/form.h"
#include "toys/ui/toy_row.h"

namespace klarion {

class AdviceWindow : public Form {
  Q_OBJECT
 public:
  explicit AdviceWindow(const AdviceSpec& spec);
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;
  void relayoutForZoom() override;

  // Where the window's picture is, in the client area: its background
  // artwork or its picture box; empty when it has neither.
  QRect pictureRect() const;

  // The English phrase keys of a window's paragraphs, in refresh order
  // (its notes included in place).
  static QStringList paragraphKeys(const AdviceSpec& spec);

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
  std::vector<QLabel*> lines_;       // the notes, Label5(0)..
  QWidget* frame1_ = nullptr;        // the frame holding them
  QLabel* picture1_ = nullptr;       // the picture box
  QPushButton* cmdOK_;
  QPixmap background_;
  QRect backgroundRect_;
};

}  // namespace klarion
