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

#include "plot/shell/form.h"

namespace klarion {

struct AdviceSpec;

class AdviceWindow : public Form {
  Q_OBJECT
 public:
  // name is one of names(); an unknown name is a programming error.
  explicit AdviceWindow(const QString& name);
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

  // The eight window names, in table order.
  static QStringList names();
  // The English phrase keys of a window's paragraphs, in refresh order
  // (the sequence vectors window's six formula lines included in place).
  static QStringList paragraphKeys(const QString& name);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void drawBackground();

  const AdviceSpec& spec_;
  std::vector<QLabel*> paragraphs_;  // refresh order
  std::vector<QLabel*> lines_;       // Label5(0)..(5) of the sequence vectors window
  QPushButton* cmdOK_;
  QPixmap background_;
  QRect backgroundRect_;
};

}  // namespace klarion
