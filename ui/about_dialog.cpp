#include "ui/about_dialog.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <utility>

#include "build_info.h"
#include "host/qt/form_fonts.h"
#include "host/qt/normal_state_keeper.h"
#include "host/qt/plain_frame.h"
#include "ui/app_icon.h"
#include "ui/texts.h"
#include "ui/twips.h"
#include "ui/window_place.h"

namespace tollory {
namespace {

constexpr const char* kFormFont = "MS Sans Serif";
constexpr qreal kFontPoints = 8;
constexpr qreal kTitlePoints = 12;

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, bool blackText) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  if (blackText) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
  }
  return label;
}

// One line of the etched separator: a strip of solid colour, `thickness` pixels high, from
// x1 to x2 twips along the row at y twips.
void MakeLine(QWidget* parent, const char* name, int x1, int x2, int y, int thickness,
              QColor colour) {
  auto* line = new QWidget(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setGeometry(Twips(x1), Twips(y), Twips(x2) - Twips(x1), thickness);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  line->setAutoFillBackground(true);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const QRect& place) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

}  // namespace

AboutDialog::AboutDialog(MessageSink& messages, Registry& registry, ProgramStarter& starter,
                         FileChecker& files, OwnSysInfoFinder ownSysInfo, QWidget* parent)
    : QDialog(parent),
      messages_(messages),
      registry_(registry),
      starter_(starter),
      files_(files),
      ownSysInfo_(std::move(ownSysInfo)) {
  setObjectName("frmAbout");
  // A tool window stays out of the task bar on both X11 and Windows; title and close button
  // only, and a fixed size, so no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Qt lets tool windows close without counting; this one keeps the program running while open.
  setAttribute(Qt::WA_QuitOnClose, true);
  AskForPlainFrame(this);
  KeepInNormalState(this);
  setModal(false);
  PlaceWindow(this, TwipsRect(2340, 1935, 5730, 3555));
  setFixedSize(size());
  setWindowIcon(ApplicationIcon());

  BuildControls();
  Load();
  cmdOK_->setFocus();
}

void AboutDialog::BuildControls() {
  // The form's own font, not the desktop's: its texts are laid out for this one, and a larger
  // desktop font would cut them off.
  setFont(FormFont(kFormFont, kFontPoints));
  picIcon_ = new QLabel(this);
  picIcon_->setObjectName("picIcon");
  picIcon_->setGeometry(TwipsRect(240, 240, 540, 540));
  picIcon_->setAlignment(Qt::AlignCenter);
  picIcon_->setPixmap(ApplicationPixmap());

  lblTitle_ = MakeLabel(this, "lblTitle", TwipsRect(1050, 240, 3885, 480), true);
  lblTitle_->setFont(FormFont(kFormFont, kTitlePoints, true));
  lblVersion_ = MakeLabel(this, "lblVersion", TwipsRect(1050, 780, 3885, 225), false);
  lblDescription_ = MakeLabel(this, "lblDescription", TwipsRect(1050, 1125, 3885, 1170), true);
  lblDescription_->setText(QString::fromUtf8(texts::kAboutDescription));

  // Grey over white: the etched rule above the buttons.
  MakeLine(this, "Line1_1", 90, 5654, 2445, 1, QColor(0x80, 0x80, 0x80));
  MakeLine(this, "Line1_0", 105, 5654, 2460, 2, QColor(0xFF, 0xFF, 0xFF));

  lblDisclaimer_ = MakeLabel(this, "lblDisclaimer", TwipsRect(255, 2625, 3870, 825), true);

  cmdOK_ = MakeButton(this, "cmdOK", texts::kAboutOK, TwipsRect(4245, 2625, 1260, 345));
  cmdOK_->setDefault(true);
  cmdSysInfo_ =
      MakeButton(this, "cmdSysInfo", texts::kAboutSysInfo, TwipsRect(4260, 3075, 1245, 345));
  setTabOrder(cmdOK_, cmdSysInfo_);

  // Esc reaches QDialog::reject, which closes the dialog just as OK does.
  connect(cmdOK_, &QPushButton::clicked, this, &AboutDialog::accept);
  connect(cmdSysInfo_, &QPushButton::clicked, this, &AboutDialog::cmdSysInfo_Click);
}

void AboutDialog::Load() {
  const QString title = QString::fromUtf8(build_info::kAppTitle);
  setWindowTitle(QString::fromUtf8(texts::kAboutCaptionPrefix) + title);
  lblVersion_->setText(QString::fromUtf8(texts::kVersionFormat)
                           .arg(build_info::kVersionMajor)
                           .arg(build_info::kVersionMinor)
                           .arg(build_info::kVersionRevision));
  lblTitle_->setText(title);
  // A screen reader opening the dialog reads its caption (which holds the title), then its
  // labels of three words or more in their places on the screen: the version is named in
  // three, so that it is read between the title and the description. The dialog itself has
  // no description, which the reader would add after the labels.
  lblVersion_->setAccessibleName(QString::fromUtf8(texts::kVersionSpokenFormat)
                                     .arg(build_info::kVersionMajor)
                                     .arg(build_info::kVersionMinor)
                                     .arg(build_info::kVersionRevision));
}

void AboutDialog::cmdSysInfo_Click() {
  if (!StartSysInfo(registry_, files_, starter_, ownSysInfo_)) {
    messages_.ShowMessage(texts::kSysInfoUnavailable, this);
  }
}

}  // namespace tollory
