#include "app/ui/index_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QActionGroup>
#include <QMenu>
#include <algorithm>
#include <utility>
#include <vector>

#include "shell/presentation.h"
#include "shell/artwork.h"
#include "shell/builders.h"
#include "shell/messages.h"
#include "app/ui/picture_button.h"
#include "shell/windows.h"
#include "toys/ui/toy_table.h"
#include "toys/ui/toy_window.h"
#include "i18n/languages.h"
#include "app/ui/switching.h"

namespace klarion {

namespace {

struct ButtonSpec {
  const char* name;
  const char* phrase;
  int left, top;  // window coordinates, twips
  bool inFrame;
};

// The buttons of future topics, below the toys' buttons.
constexpr ButtonSpec kFutureTopics[] = {
    {"Command4", "Voltage sag/dip causes", 240, 4320, false},
    {"Command2", "High frequency impulses", 3120, 4320, false},
    {"Command1", "Transformers", 6000, 4320, true},  // in line with the rest of the row
    {"Command3", "Voltage sag/dip phase shifts", 8880, 4320, true},
    {"Command5", "Neutral-earth voltages", 240, 6220, true},
    {"Command6", "Ground / Earth loops", 3120, 6220, true},
    {"Command7", "Motors", 6000, 6220, true},
    {"Command8", "RMS metering", 8880, 6220, true},
};

// A button of the window: a toy's (from its row) or a future topic's.
struct Button {
  ButtonSpec spec;
  Picture picture;
  const ToyRow* toy;  // nullptr for a future topic
};

// The toys' buttons in reading order (top, then left), then the future
// topics; also the order the language refresh captions them in.
const std::vector<Button>& buttons() {
  static const std::vector<Button> all = [] {
    std::vector<Button> out;
    for (const ToyRow& r : Toys())
      out.push_back({{r.button, r.buttonPhrase, r.buttonLeft, r.buttonTop, r.buttonInFrame}, r.buttonPicture, &r});
    std::stable_sort(out.begin(), out.end(), [](const Button& a, const Button& b) {
      return std::pair(a.spec.top, a.spec.left) < std::pair(b.spec.top, b.spec.left);
    });
    for (const ButtonSpec& b : kFutureTopics) out.push_back({b, artwork::futureTopicPicture, nullptr});
    return out;
  }();
  return all;
}

// Captions of the View menu's zoom levels, in the order of Zoom::kLevels.
constexpr const char* kZoomPhrases[] = {"100 %", "125 %", "150 %", "200 %"};

constexpr int kFrameLeft = 120, kFrameTop = 300;
constexpr int kClientWidth = 11790, kClientHeight = 8265;

// The toys of a master-timer group in their slot order.
std::vector<QString> group(int g) {
  std::vector<const ToyRow*> rows;
  for (const ToyRow& r : Toys())
    if (r.group == g) rows.push_back(&r);
  std::sort(rows.begin(), rows.end(), [](const ToyRow* a, const ToyRow* b) { return a->slot < b->slot; });
  std::vector<QString> names;
  for (const ToyRow* r : rows) names.push_back(QString::fromLatin1(r->window));
  return names;
}

}  // namespace

IndexWindow::IndexWindow() : Form(QStringLiteral("frmIndex")) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowIcon(artwork::programIcon());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  bar_ = new QMenuBar(this);
  bar_->setObjectName(QStringLiteral("menuBar"));
  buildMenus(bar_);

  auto* client = new QWidget(this);
  client_ = client;
  client->setObjectName(QStringLiteral("client"));
  move(twipsToPixels(-30), twipsToPixels(660));

  // 30 twips higher than designed: its text starts a pixel into the label, clear of the frame below.
  label1_ = build::label(client, "Label1", 180, 30, 9975, 315, Qt::AlignLeft,
                         build::designFont("Tahoma", 9.75, true));

  pictNorvex_ = build::picture(client, QStringLiteral("pictNorvex"), 10440, 0, 1215, 372, [](QSize s, qreal dpr) {
    return artwork::distributorPicture(QStringLiteral("Norvex"), s, dpr);
  });
  pictNorvex_->setVisible(false);
  pictTavro_ = build::picture(client, QStringLiteral("pictTavro"), 10920, 0, 732, 372, [](QSize s, qreal dpr) {
    return artwork::distributorPicture(QStringLiteral("Tavro"), s, dpr);
  });
  pictTavro_->setVisible(false);

  auto* frame = new QFrame(client);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: white; border: 1px solid #C0C0C0; }"));
  placeTwips(frame, kFrameLeft, kFrameTop, 11595, 7872);
  frame->lower();

  for (const Button& entry : buttons()) {
    const ButtonSpec& b = entry.spec;
    QWidget* parent = b.inFrame ? static_cast<QWidget*>(frame) : client;
    auto* button = new PictureButton(QString::fromLatin1(b.name), parent);
    const int left = b.inFrame ? b.left - kFrameLeft : b.left;
    const int top = b.inFrame ? b.top - kFrameTop : b.top;
    placeTwips(button, left, top, 2700, 1815);
    button->setPicture(entry.picture(button->size(), devicePixelRatioF()));
    button->setText(QString::fromLatin1(b.phrase));
    // A toy's button opens it; the others stand for future topics.
    if (const ToyRow* toy = entry.toy) {
      button->setFont(build::designFont("Tahoma", 8.25, true));
      const QString target = QString::fromLatin1(toy->opens);
      connect(button, &QPushButton::clicked, this, [target] { Windows::show(target); });
    } else {
      // Its own size: the frame's style sheet passes no font on to it.
      button->setFont(build::designFont("MS Shell Dlg", 8.25));
      button->setEnabled(false);
    }
    buttons_.push_back(button);
  }

  relayoutForZoom();

  masterTimer_ = new QTimer(this);
  masterTimer_->setObjectName(QStringLiteral("MasterTimer"));
  masterTimer_->setInterval(kMasterTimerPeriodMs);
  connect(masterTimer_, &QTimer::timeout, this, &IndexWindow::MasterTick);
  SetWindowShownHook([this](Form* shown) { wakeFor(shown); });
}

IndexWindow::~IndexWindow() { SetWindowShownHook({}); }

void IndexWindow::relayoutForZoom() {
  const int menuHeight = bar_->sizeHint().height();
  bar_->setGeometry(0, 0, twipsToPixels(this, kClientWidth), menuHeight);
  client_->setGeometry(0, menuHeight, twipsToPixels(this, kClientWidth), twipsToPixels(this, kClientHeight));
  setFixedSize(twipsToPixels(this, kClientWidth), menuHeight + twipsToPixels(this, kClientHeight));
  // Pictures are drawn for their size: draw them anew.
  const qreal dpr = devicePixelRatioF();
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setPicture(buttons()[i].picture(buttons_[i]->size(), dpr));
  for (int i = 0; i < int(std::size(Zoom::kLevels)); ++i)
    if (mnuZoom_[i]) mnuZoom_[i]->setChecked(Zoom::kLevels[i] == Zoom::factor());
}

void IndexWindow::buildMenus(QMenuBar* bar) {
  mnuFile_ = bar->addMenu(QStringLiteral("File"));
  mnuFile_->setObjectName(QStringLiteral("mnuFile"));
  // Settings files of a toy: opened into the toy they name, saved from the toy in front.
  mnuOpenSettings_ = mnuFile_->addAction(QStringLiteral("Open settings…"));
  mnuOpenSettings_->setObjectName(QStringLiteral("mnuOpenSettings"));
  mnuOpenSettings_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(mnuOpenSettings_, &QAction::triggered, this, [this] { ToyWindow::openAnySettingsDialog(this); });
  mnuSaveSettings_ = mnuFile_->addAction(QStringLiteral("Save settings of the toy in front…"));
  mnuSaveSettings_->setObjectName(QStringLiteral("mnuSaveSettings"));
  mnuSaveSettings_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(mnuSaveSettings_, &QAction::triggered, this, [] {
    if (ToyWindow* toy = ToyWindow::front()) toy->saveSettingsDialog();
  });
  connect(mnuFile_, &QMenu::aboutToShow, this, [this] { mnuSaveSettings_->setEnabled(ToyWindow::front()); });
  mnuFile_->addSeparator();
  mnuQuit_ = mnuFile_->addAction(QStringLiteral("Quit"));
  mnuQuit_->setObjectName(QStringLiteral("mnuQuit"));
  connect(mnuQuit_, &QAction::triggered, this, [] { QApplication::exit(0); });

  mnuLanguage_ = bar->addMenu(QStringLiteral("Language"));
  mnuLanguage_->setObjectName(QStringLiteral("mnuLanguage"));
  for (int i = 0; i < 12; ++i) {
    QAction* item = mnuLanguage_->addAction(QString());
    item->setObjectName(QStringLiteral("mnuLang(%1)").arg(i));
    item->setCheckable(true);
    item->setChecked(i == 0);
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [i] { i18n::ChooseLanguage(i); });
    mnuLang_[i] = item;
  }

  mnuView_ = bar->addMenu(QStringLiteral("View"));
  mnuView_->setObjectName(QStringLiteral("mnuView"));
  auto* zoomGroup = new QActionGroup(this);
  for (int i = 0; i < int(std::size(Zoom::kLevels)); ++i) {
    const double level = Zoom::kLevels[i];
    QAction* item = mnuView_->addAction(QString());
    item->setObjectName(QStringLiteral("mnuZoom(%1)").arg(i));
    item->setCheckable(true);
    item->setChecked(level == Zoom::factor());
    item->setActionGroup(zoomGroup);
    connect(item, &QAction::triggered, this, [level] { Zoom::set(level); });
    mnuZoom_[i] = item;
  }
  // Says when a window too large for its screen at the chosen zoom shows smaller.
  mnuFitted_ = mnuView_->addAction(QString());
  mnuFitted_->setObjectName(QStringLiteral("mnuFitted"));
  mnuFitted_->setEnabled(false);
  mnuFitted_->setVisible(false);
  mnuView_->addSeparator();
  mnuPresent_ = mnuView_->addAction(QString());
  mnuPresent_->setObjectName(QStringLiteral("mnuPresent"));
  mnuPresent_->setShortcut(QKeySequence(Qt::Key_F11));
  mnuPresent_->setShortcutContext(Qt::WidgetShortcut);  // the toy windows' own F11 acts
  connect(mnuPresent_, &QAction::triggered, this, [] {
    if (QWidget* w = Presentation::front()) Presentation::toggle(w);
  });
  connect(mnuView_, &QMenu::aboutToShow, this, &IndexWindow::updateViewMenu);

  mnuAbout_ = bar->addMenu(QStringLiteral("About"));
  mnuAbout_->setObjectName(QStringLiteral("mnuAbout"));
  mnuAboutKlarion_ = mnuAbout_->addAction(QStringLiteral("About the Power Quality Klarion"));
  mnuAboutKlarion_->setObjectName(QStringLiteral("mnuAboutKlarion"));
  connect(mnuAboutKlarion_, &QAction::triggered, this, [] { Windows::show(QStringLiteral("frmAbout")); });

  mnuContribute_ = bar->addMenu(QStringLiteral("Contribute"));
  mnuContribute_->setObjectName(QStringLiteral("mnuContribute"));
  mnuSendContribution_ = mnuContribute_->addAction(QStringLiteral("Send financial contribution"));
  mnuSendContribution_->setObjectName(QStringLiteral("mnuSendContribution"));
  connect(mnuSendContribution_, &QAction::triggered, this, [] { Windows::show(QStringLiteral("frmBeg")); });
}

void IndexWindow::UpdateLanguageOnThisForm() {
  // Menu texts carry no access-key markers: a literal "&" is doubled.
  auto menuText = [](const char* phrase) { return trLine(phrase).replace(QLatin1Char('&'), QLatin1String("&&")); };
  setWindowTitle(trLine("Dorvan's  Power Quality Klarion -  Edition") + QStringLiteral(" 3.0.4"));
  applyLanguageFont(this);
  mnuFile_->setTitle(menuText("File"));
  mnuQuit_->setText(menuText("Quit"));
  mnuOpenSettings_->setText(menuText("Open settings…"));
  mnuSaveSettings_->setText(menuText("Save settings of the toy in front…"));
  QString language = menuText("Language");
  if (language != QLatin1String("Language")) language += QStringLiteral("/Language");
  mnuLanguage_->setTitle(language);
  mnuView_->setTitle(menuText("View"));
  for (int i = 0; i < int(std::size(kZoomPhrases)); ++i) mnuZoom_[i]->setText(menuText(kZoomPhrases[i]));
  mnuPresent_->setText(menuText("Present the toy in front"));
  updateViewMenu();
  mnuAbout_->setTitle(menuText("About"));
  mnuAboutKlarion_->setText(menuText("About the Power Quality Klarion"));
  mnuContribute_->setTitle(menuText("Contribute"));
  mnuSendContribution_->setText(menuText("Send financial contribution"));
  label1_->setText(trLine("Power Quality Klarion   Edition") + QStringLiteral(" 3.0.4"));
  applyLanguageFont(label1_);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setText(trLine(buttons()[i].spec.phrase));
    applyLanguageFont(buttons_[i]);
  }
  update();
}

void IndexWindow::setMasterTimerEnabled(bool on) {
  timerWanted_ = on;
  if (on && anyToyVisible()) {
    if (!masterTimer_->isActive()) masterTimer_->start();
  } else {
    masterTimer_->stop();
  }
}

bool IndexWindow::masterTimerRunning() const { return masterTimer_->isActive(); }

bool IndexWindow::anyToyVisible() {
  // Windows that do not exist are not brought back for this question.
  for (const ToyRow& r : Toys())
    if (Form* w = Windows::existing(QString::fromLatin1(r.window)); w && w->isVisible()) return true;
  return false;
}

void IndexWindow::wakeFor(Form* shown) {
  if (timerWanted_ && !masterTimer_->isActive() && ToyByWindow(shown->objectName().toStdString()))
    masterTimer_->start();
}

void IndexWindow::serve(const std::vector<QString>& names) {
  for (const QString& name : names)
    if (Windows::isVisible(name)) Windows::get(name)->TimerTick();
}

void IndexWindow::MasterTick() {
  // A tick arriving during one of this tick's yields is dropped: ticks never nest.
  if (inTick_) return;
  inTick_ = true;
  // The counter wraps before any toy runs, so no toy ever sees it outside 0..2.
  TickCounter = static_cast<std::int16_t>(TickCounter + 1);
  if (TickCounter >= 3) TickCounter = 0;
  static const std::vector<QString> everyTick = group(kEveryTick);
  static const std::vector<QString> groups[3] = {group(0), group(1), group(2)};
  serve(everyTick);
  for (int g = 0; g < 3; ++g) {
    if (TickCounter == g) serve(groups[g]);
    Yield();
  }
  inTick_ = false;
  // Nothing left to animate: sleep until a toy window is shown.
  if (masterTimer_->isActive() && !anyToyVisible()) masterTimer_->stop();
}

void IndexWindow::showDistributor(const std::string& code) {
  pictTavro_->setVisible(code == "Tavro");
  pictNorvex_->setVisible(code == "Norvex");
}

void IndexWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  QApplication::exit(0);
}

void IndexWindow::updateViewMenu() {
  mnuPresent_->setEnabled(Presentation::front() != nullptr);
  // The smallest zoom a shown window had to take to fit its screen.
  double fitted = Zoom::factor();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && Zoom::isFitted(w)) fitted = std::min(fitted, Zoom::factorOf(w));
  mnuFitted_->setVisible(fitted < Zoom::factor());
  mnuFitted_->setText(trLine("Shown smaller to fit the screen:") + QStringLiteral(" %1 %").arg(qRound(fitted * 100)));
}

}  // namespace klarion

namespace klarion::Windows {
IndexWindow* index() { return get<IndexWindow>(QStringLiteral("frmIndex")); }
}  // namespace klarion::Windows
