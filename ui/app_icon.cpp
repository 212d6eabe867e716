#include "ui/app_icon.h"

namespace {
// The picture is compiled in as the XPM text itself and parsed straight from there: no
// resource to register, and no search for a reader that fits a file's contents.
#include "resources/shoe.xpm"
}  // namespace

namespace tollory {

QPixmap ApplicationPixmap() { return QPixmap(shoe_xpm); }

QIcon ApplicationIcon() { return QIcon(ApplicationPixmap()); }

}  // namespace tollory
