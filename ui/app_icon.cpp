#include "ui/app_icon.h"

// The picture lives in a static library, whose resources are registered only when asked for.
static bool InitApplicationIconResource() {
  Q_INIT_RESOURCE(app_icon);
  return true;
}

namespace tollory {

QPixmap ApplicationPixmap() {
  static const bool registered = InitApplicationIconResource();
  (void)registered;
  return QPixmap(QStringLiteral(":/tollory/shoe.xpm"));
}

QIcon ApplicationIcon() { return QIcon(ApplicationPixmap()); }

}  // namespace tollory
