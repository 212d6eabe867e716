#include "ui/password_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>

#include <exception>
#include <string>
#include <utility>

#include "core/data_file_error.h"
#include "core/password.h"
#include "core/path_text.h"
#include "host/qt/form_fonts.h"
#include "ui/accessibility.h"
#include "ui/paint_background.h"
#include "ui/texts.h"
#include "ui/twips.h"
#include "ui/window_place.h"

namespace tollory {
namespace {

constexpr const char* kFormFont = "MS Sans Serif";
constexpr qreal kFontPoints = 12;

// Masks every character with "*" and never shows the last one typed, whatever the desktop's
// style would do.
class AsteriskMaskStyle : public QProxyStyle {
 public:
  // Built on a fresh copy of the application's style: a proxy takes ownership of its base.
  explicit AsteriskMaskStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Keeps a control's own window colour when the form's background is changed.
void KeepOwnWindowColour(QWidget* control) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, QApplication::palette(control).color(QPalette::Window));
  control->setPalette(palette);
}

}  // namespace

PasswordWindow::PasswordWindow(MessageSink& messages, std::filesystem::path passwordFile,
                               std::string decimalSeparator, const QColor& background,
                               std::function<void()> closeMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window),
      messages_(messages),
      passwordFile_(std::move(passwordFile)),
      decimalSeparator_(std::move(decimalSeparator)),
      closeMainWindow_(std::move(closeMainWindow)) {
  InstallAccessibility();  // the typed text stays off the accessibility bus
  setObjectName("FrmPassword");
  setWindowTitle(texts::kPasswordCaption);
  setAttribute(Qt::WA_DeleteOnClose);
  PlaceWindow(this, TwipsRect(6060, 4950, 4680, 3330));

  label1_ = new QLabel(texts::kPasswordPrompt, this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(TwipsRect(240, 240, 4215, 855));
  label1_->setFont(FormFont(kFormFont, kFontPoints, true));
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  txtPwd_ = new QLineEdit(texts::kPasswordInitialText, this);
  txtPwd_->setObjectName("txtPwd");
  txtPwd_->setGeometry(TwipsRect(600, 1560, 3375, 615));
  txtPwd_->setFont(FormFont(kFormFont, kFontPoints));
  txtPwd_->setEchoMode(QLineEdit::Password);
  auto* maskStyle = new AsteriskMaskStyle(QApplication::style()->name());
  maskStyle->setParent(txtPwd_);
  txtPwd_->setStyle(maskStyle);
  txtPwd_->setAccessibleName(texts::kPasswordBox);
  // The initial text is a placeholder the user cannot see; typing replaces it.
  txtPwd_->selectAll();

  cmdOK_ = new QPushButton(texts::kPasswordOK, this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setGeometry(TwipsRect(1320, 2640, 1815, 495));
  cmdOK_->setFont(FormFont(kFormFont, kFontPoints, true));
  cmdOK_->setDefault(true);

  // The main window's colour as it is now; later changes there do not reach this window.
  KeepOwnWindowColour(txtPwd_);
  KeepOwnWindowColour(cmdOK_);
  PaintBackground(this, background);
  PaintBackground(label1_, background);

  setTabOrder(txtPwd_, cmdOK_);
  txtPwd_->setFocus();

  connect(cmdOK_, &QPushButton::clicked, this, &PasswordWindow::CheckPassword);
}

void PasswordWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
  if (enter && plain && cmdOK_->isEnabled()) {
    cmdOK_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PasswordWindow::CheckPassword() {
  // Read afresh on every click; a file that cannot be used never lets the program end.
  StoredPassword stored;
  try {
    stored = ReadStoredPassword(passwordFile_);
  } catch (const DataFileError& error) {
    messages_.ShowMessage(
        texts::PasswordFileUnusableMessage(PathText(error.file()), error.Place(), error.problem()),
        this);
    return;
  } catch (const std::exception&) {
    messages_.ShowMessage(texts::PasswordFileUnusableMessage(PathText(passwordFile_), "",
                                                             texts::kPasswordFileUnreadable),
                          this);
    return;
  }

  if (!PasswordMatches(txtPwd_->text().toStdString(), stored, decimalSeparator_)) {
    messages_.ShowMessage(texts::kIncorrectPassword, this);
    return;
  }

  messages_.ShowMessage(texts::kGoodbye, this);
  QPointer<PasswordWindow> self(this);
  if (closeMainWindow_) closeMainWindow_();
  if (self) close();
}

}  // namespace tollory
