#pragma once
// The index window: the toy buttons, the menus and the master timer that
// animates every visible toy in a three-group rotation.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <array>
#include <vector>

#include "shell/form.h"

namespace klarion {

class PictureButton;

// The real period of the master timer: the timer granularity the animation
// speeds were designed for.
inline constexpr int kMasterTimerPeriodMs = 15;

class IndexWindow : public Form {
  Q_OBJECT
 public:
  IndexWindow();
  ~IndexWindow() override;
  void UpdateLanguageOnThisForm();
  void UpdateLanguagesOnThisForm() override { UpdateLanguageOnThisForm(); }
  void relayoutForZoom() override;

  QAction* languageItem(int i) { return mnuLang_[i]; }
  // The master timer animates the toys while enabled; it sleeps while no toy
  // window is visible and wakes when one is shown.
  void setMasterTimerEnabled(bool on);
  bool masterTimerEnabled() const { return timerWanted_; }
  // The timer is actually waking the program.
  bool masterTimerRunning() const;
  // One master-timer tick (also called directly by tests and the renderer).
  void MasterTick();
  std::int16_t TickCounter = 0;
  // Distributor pictures follow the distributor code.
  void showDistributor(const std::string& code);

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  void buildMenus(QMenuBar* bar);
  void serve(const std::vector<QString>& names);
  static bool anyToyVisible();
  void wakeFor(Form* shown);
  QMenuBar* bar_;
  QWidget* client_;
  QLabel* label1_;
  QLabel* pictNorvex_;
  QLabel* pictTavro_;
  QMenu* mnuFile_;
  QMenu* mnuLanguage_;
  QMenu* mnuView_;
  std::array<QAction*, 4> mnuZoom_{};
  QAction* mnuFitted_ = nullptr;
  QAction* mnuPresent_ = nullptr;
  void updateViewMenu();
  QMenu* mnuAbout_;
  QMenu* mnuContribute_;
  QAction* mnuQuit_;
  QAction* mnuOpenSettings_;
  QAction* mnuSaveSettings_;
  QAction* mnuAboutKlarion_;
  QAction* mnuSendContribution_;
  std::array<QAction*, 12> mnuLang_{};
  std::vector<PictureButton*> buttons_;  // the toys' buttons, then the future topics'
  QTimer* masterTimer_;
  bool inTick_ = false;
  bool timerWanted_ = false;
};

namespace Windows {
IndexWindow* index();
// Registers every window of the program.
void registerAll();
}  // namespace Windows

}  // namespace klarion
