#include "host/qt/message_box.h"

#include <QMessageBox>

#include "build_info.h"

namespace tollory {

void MessageBox::ShowMessage(std::string_view text, QWidget* owner) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(build_info::kAppTitle),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, owner);
  box.setObjectName("MessageBox");
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace tollory
