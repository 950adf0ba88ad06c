#include "app/ui/about_window.h"

#include <QFrame>

#include "shell/artwork.h"
#include "shell/builders.h"
#include "shell/windows.h"

namespace klarion {

namespace {

constexpr const char* kCaption = "About the Power Quality Klarion";
constexpr const char* kTitle = "Dorvan's  Power Quality Klarion";
constexpr const char* kToy = "This program is a toy.  Please play with it !";
constexpr const char* kRevisionHistory = "Revision history";
constexpr const char* kAudience =
    "It is meant for electrical engineers and engineering students who are curious about power quality and want to see how voltages, currents and power really behave.";
constexpr const char* kIntuition =
    "A toy cannot replace a good teacher. First have the concepts explained by someone you trust, then come back and play with the ideas until they feel natural: that is how intuition is built.";
constexpr const char* kTeachers =
    "To teachers: this toy works well as a supplement to your lectures and laboratory sessions. Please copy it freely and give it to your students.";
constexpr const char* kHowToContribute = "How do I send a contribution?";
constexpr const char* kTravel = "Without international travel, this program would not exist.";
constexpr const char* kSleepless =
    "My work takes me around the world to solve power quality problems. Travel brings jet lag, and jet lag brings sleepless nights in hotel rooms far from home. Those nights had to be filled with something.";
constexpr const char* kWhere =
    "The voltage sag toy was written during such nights in a hotel by a northern harbour, the sequence toys in a small mountain town, the harmonic toys on long flights and in airport lounges, and the translation support in a city by the sea. The rest was finished at home, late in the evening.";
constexpr const char* kColleagues =
    "Many thanks to my colleagues, who tried every toy, found my mistakes and patiently reminded me that everything is easier in \"per unit\"; and to my family, who put up with a laptop at the dinner table and a kitchen light on at three in the morning.";
constexpr const char* kStudents =
    "Thanks also to my students over the last 25 years: your questions taught me how to explain these ideas, and your puzzled faces showed me where a picture was needed.";
constexpr const char* kCopying = "Unlimited free copying and distribution";
constexpr const char* kCopyingAllowed =
    "You may copy this program and give it to anyone, as often as you like, free of charge.";
constexpr const char* kCopyingWhole = "Please pass it on complete, with its Languages.txt file.";
constexpr const char* kPlaceAndDate = "Written at home and on the road, 2003 - 2006";

struct PictureSpec {
  int left, top, width, height;
  artwork::Vignette subject;
};

// Picture2(0)..(6): small pictures beside the story and the thanks.
constexpr PictureSpec kPicture2[7] = {
    {660, 5040, 555, 555, artwork::Vignette::Substation},
    {120, 5040, 555, 555, artwork::Vignette::Countryside},
    {120, 4500, 555, 555, artwork::Vignette::PowerLine},
    {660, 4500, 555, 555, artwork::Vignette::Laptop},
    {10740, 2880, 555, 1095, artwork::Vignette::Tower},
    {10200, 2880, 555, 555, artwork::Vignette::Airliner},
    {10200, 3420, 555, 555, artwork::Vignette::NightWindow},
};

}  // namespace

AboutWindow::AboutWindow()
    : Form(QStringLiteral("frmAbout"), nullptr,
           Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(45, 435, 11535, 8535);
  setFixedSize(size());

  using namespace build;
  label3_ = label(this, "Label3", 120, 60, 7692, 252);
  label4_ = label(this, "Label4", 120, 270, 7815, 255, Qt::AlignLeft, designFont("Tahoma", 9.75, true));
  cmdRevHistory_ = button(this, "cmdRevHistory", 8640, 120, 2775, 375);
  label5_ = label(this, "Label5", 120, 600, 11295, 375);
  label11_ = label(this, "Label11", 120, 1020, 11295, 495);
  label12_ = label(this, "Label12", 120, 1500, 11295, 435);
  cmdContribution_ = button(this, "cmdContribution", 1560, 1920, 7815, 375);
  cmdContribution_->setDefault(true);

  auto* line1 = new QFrame(this);
  line1->setObjectName(QStringLiteral("Line1"));
  line1->setFrameShape(QFrame::HLine);
  line1->setFrameShadow(QFrame::Plain);
  placeTwips(line1, 2040, 2385, 8520 - 2040, 45);

  label9_ = label(this, "Label9", 120, 2460, 9615, 255);
  label8_ = label(this, "Label8", 120, 2760, 9915, 675);
  label10_ = label(this, "Label10", 120, 3360, 10035, 975);
  for (int i = 0; i < 7; ++i) {
    const PictureSpec& p = kPicture2[i];
    picture(this, QStringLiteral("Picture2(%1)").arg(i), p.left, p.top, p.width, p.height,
            [&p](QSize s, qreal dpr) { return artwork::vignette(p.subject, s, dpr); });
  }
  label6_ = label(this, "Label6", 1320, 4320, 10095, 1755);
  label7_ = label(this, "Label7", 1260, 6120, 10215, 915);
  picture(this, QStringLiteral("Picture3"), 120, 6180, 1095, 495,
          [](QSize s, qreal dpr) { return artwork::vignette(artwork::Vignette::Classroom, s, dpr); });

  frame1_ = frame(this, "Frame1", 60, 6900, 5895, 1452, designFont("Tahoma", 8.25, true));
  QPalette red = frame1_->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  frame1_->setPalette(red);
  label13_ = label(frame1_, "Label13", 120, 300, 5655, 495);
  label14_ = label(frame1_, "Label14", 120, 840, 5655, 495);
  // The red is the frame title's only; its lines keep the ordinary text colour.
  for (QLabel* l : {label13_, label14_}) {
    QPalette ordinary = l->palette();
    ordinary.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    l->setPalette(ordinary);
  }

  picture(this, QStringLiteral("Picture1"), 10320, 6660, 975, 1035,
          [](QSize s, qreal dpr) { return artwork::portraitPlaceholder(s, dpr); });
  // 240 twips high, not 195: room for accents above its capitals.
  label2_ = label(this, "Label2", 6960, 7920, 4395, 240, Qt::AlignRight, designFont("Tahoma", 8.25, false, true));
  // Two pixels under the portrait rather than against it.
  auto* label1 = label(this, "Label1", 9240, 7725, 2055, 195, Qt::AlignRight);
  label1->setText(QStringLiteral("Dorvan"));
  cmdOK_ = button(this, "cmdOK", 10560, 8160, 675, 315);

  connect(cmdOK_, &QPushButton::clicked, this, [this] { hide(); });
  connect(cmdRevHistory_, &QPushButton::clicked, this, [] { Windows::show(QStringLiteral("frmRevHistory")); });
  connect(cmdContribution_, &QPushButton::clicked, this, [] { Windows::show(QStringLiteral("frmBeg")); });
}

void AboutWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8(kCaption));
  applyLanguageFont(this);
  const std::pair<QWidget*, const char*> captions[] = {
      {label3_, kTitle},         {cmdRevHistory_, kRevisionHistory},
      {label4_, kToy},           {label5_, kAudience},
      {label11_, kIntuition},    {label12_, kTeachers},
      {cmdContribution_, kHowToContribute},
      {label9_, kTravel},        {label8_, kSleepless},
      {label10_, kWhere},        {label6_, kColleagues},
      {label7_, kStudents},      {frame1_, kCopying},
      {label13_, kCopyingAllowed}, {label14_, kCopyingWhole},
      {label2_, kPlaceAndDate},  {cmdOK_, "OK"},
  };
  for (const auto& [widget, phrase] : captions) {
    if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(tr8(phrase));
    else if (auto* b = qobject_cast<QPushButton*>(widget)) b->setText(tr8(phrase));
    else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(tr8(phrase));
    applyLanguageFont(widget);
  }
  update();
}

void AboutWindow::keyPressEvent(QKeyEvent* e) {
  if (!build::pressDefaultOnEnter(this, e, cmdContribution_)) Form::keyPressEvent(e);
}

}  // namespace klarion
