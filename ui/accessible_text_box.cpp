/*
 * Answers the text queries of assistive tools for a line edit. Reading goes through ShownText,
 * which gives the typed text, masks or nothing depending on the echo mode, so a hidden text does
 * not leave by that way. Offsets count UTF-16 units and, with one mask per typed unit, mean the
 * same place in the masks as in the box. Editing works on the box's real text and ends in
 * replaceText. The geometry methods rebuild the box's text layout from its font metrics, starting
 * at TextLeft.
 */
#include "ui/accessible_text_box.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStringView>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <string_view>

#include "core/text_segments.h"

namespace tollory {
namespace {

// Qt's own line edit keeps this gap between its frame and its text.
constexpr int kHorizontalMargin = 2;

// A line edit holds a single line, so paragraph, line and no boundary all come down to the Line
// kind.
SegmentKind KindOf(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary:
      return SegmentKind::Character;
    case QAccessible::WordBoundary:
      return SegmentKind::Word;
    case QAccessible::SentenceBoundary:
      return SegmentKind::Sentence;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
      break;
  }
  return SegmentKind::Line;
}

// Borrows the string's buffer without copying, so `text` must outlive the view; callers keep it in
// a local.
std::u16string_view View(const QString& text) {
  const QStringView view(text);
  return {view.utf16(), static_cast<std::size_t>(view.size())};
}

// The end is exclusive: a segment from 6 to 11 of "Hello world" gives "world". Both pointers are
// written unconditionally and must not be null.
QString Piece(const QString& text, Segment segment, int* startOffset, int* endOffset) {
  *startOffset = segment.start;
  *endOffset = segment.end;
  return text.mid(segment.start, segment.end - segment.start);
}

}  // namespace

AccessibleTextBox::AccessibleTextBox(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

QLineEdit* AccessibleTextBox::box() const { return static_cast<QLineEdit*>(widget()); }

// Every echo mode but Normal counts as hidden, NoEcho included, where ShownText is empty rather
// than masked.
bool AccessibleTextBox::HidesText(const QLineEdit& box) {
  return box.echoMode() != QLineEdit::Normal;
}

QString AccessibleTextBox::ShownText(const QLineEdit& box) {
  switch (box.echoMode()) {
    case QLineEdit::Normal:
      return box.text();
    case QLineEdit::NoEcho:
      return {};
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit:
      break;
  }
  // The character the box draws, whatever the style; one for every typed one.
  QStyleOptionFrame option;
  // Ties the option to this box, so that the style answers for its font, palette and state.
  option.initFrom(&box);
  const int mask = box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, &box);
  return QString(box.text().size(), QChar(mask));
}

// The casts matter because the result is a void pointer: each must point at the very base the
// caller will turn it back into. A read-only box does not offer the editing interface from here.
void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface && !box()->isReadOnly()) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleTextBox::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.selectableText = true;
  state.readOnly = box()->isReadOnly();
  state.editable = !box()->isReadOnly();
  state.passwordEdit = HidesText(*box());
  return state;
}

// The value would otherwise be a second way to the text, so it follows the same masking as the
// text interface.
QString AccessibleTextBox::text(QAccessible::Text type) const {
  if (type == QAccessible::Value) return ShownText(*box());
  return QAccessibleWidget::text(type);
}

// Both offsets are zeroed first, so an unknown index or a box without a selection reports an empty
// range.
void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !box()->hasSelectedText()) return;
  *startOffset = box()->selectionStart();
  *endOffset = box()->selectionEnd();
}

int AccessibleTextBox::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

// A line edit has one selection at most, so adding one replaces the one before.
void AccessibleTextBox::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) box()->deselect();
}

// An end before the start gives a negative length, which QLineEdit takes as a selection made
// backwards: 5 to 2 selects the characters 2 to 4 and leaves the caret at 2.
void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const int length = characterCount();
  startOffset = std::clamp(startOffset, 0, length);
  endOffset = std::clamp(endOffset, 0, length);
  box()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleTextBox::cursorPosition() const { return box()->cursorPosition(); }

void AccessibleTextBox::setCursorPosition(int position) {
  box()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

// A negative or too large end means the end of the text, and the start is then held at or below
// it. On "abcd", 2 to -1 gives "cd", while 3 to 1 gives an empty string.
QString AccessibleTextBox::text(int startOffset, int endOffset) const {
  const QString shown = ShownText(*box());
  if (endOffset < 0 || endOffset > shown.size()) endOffset = static_cast<int>(shown.size());
  startOffset = std::clamp(startOffset, 0, endOffset);
  return shown.mid(startOffset, endOffset - startOffset);
}

QString AccessibleTextBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  const QString shown = ShownText(*box());
  // -1 stands for the end of the text; other offsets go on to the segment search as they are.
  if (offset == -1) offset = static_cast<int>(shown.size());
  return Piece(shown, SegmentBefore(View(shown), offset, KindOf(boundaryType)), startOffset,
               endOffset);
}

QString AccessibleTextBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
  const QString shown = ShownText(*box());
  if (offset == -1) offset = static_cast<int>(shown.size());
  return Piece(shown, SegmentAfter(View(shown), offset, KindOf(boundaryType)), startOffset,
               endOffset);
}

QString AccessibleTextBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  const QString shown = ShownText(*box());
  if (offset == -1) offset = static_cast<int>(shown.size());
  return Piece(shown, SegmentAt(View(shown), offset, KindOf(boundaryType)), startOffset, endOffset);
}

int AccessibleTextBox::characterCount() const { return static_cast<int>(ShownText(*box()).size()); }

// Gives the x of the first character in the box's own coordinates, which characterRect and
// offsetAtPoint both build on and so agree about.
int AccessibleTextBox::TextLeft() const {
  const QString shown = ShownText(*box());
  const QRect area = box()->contentsRect().marginsRemoved(box()->textMargins());
  // Measures the shown text, as masks can be wider or narrower than the typed characters.
  const int width = QFontMetrics(box()->font()).horizontalAdvance(shown);
  const Qt::Alignment alignment =
      QStyle::visualAlignment(box()->layoutDirection(), box()->alignment());
  // QRect::right() is the last pixel inside, hence the + 1. With an area from 0 to 99 and a text
  // 30 wide, the text starts at 68 and ends at 97, leaving the margin of 2.
  if (alignment & Qt::AlignRight) return area.right() - kHorizontalMargin - width + 1;
  if (alignment & Qt::AlignHCenter) return area.left() + (area.width() - width) / 2;
  return area.left() + kHorizontalMargin;
}

QRect AccessibleTextBox::characterRect(int offset) const {
  const QString shown = ShownText(*box());
  // An offset equal to the length is valid, being the caret's place at the end.
  if (offset < 0 || offset > shown.size()) return {};
  const QFontMetrics metrics(box()->font());
  const int left = TextLeft() + metrics.horizontalAdvance(shown.left(offset));
  const int height = metrics.height();
  const int top = box()->contentsRect().center().y() - height / 2;
  // The end of the text, where the caret stands after the last character, is a box one pixel
  // wide just after it: a screen reader or magnifier follows the caret there.
  const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 1;
  const QRect local(left, top, width, height);
  // Tools expect screen coordinates; only the corner needs mapping, as the size stays the same.
  return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

// Walks the characters until one ends to the right of the point. With the text starting at 2 and
// characters 6 wide, x = 9 is past the first, which ends at 8, and gives 1. A point before the
// text gives 0, one after it the length, and one outside the box -1.
int AccessibleTextBox::offsetAtPoint(const QPoint& point) const {
  const QString shown = ShownText(*box());
  const QPoint local = box()->mapFromGlobal(point);
  if (!box()->rect().contains(local)) return -1;
  const QFontMetrics metrics(box()->font());
  int left = TextLeft();
  for (int i = 0; i < shown.size(); ++i) {
    const int right = left + metrics.horizontalAdvance(shown.at(i));
    if (local.x() < right) return i;
    left = right;
  }
  return static_cast<int>(shown.size());
}

void AccessibleTextBox::scrollToSubstring(int, int) {}  // the boxes show their whole text

QString AccessibleTextBox::attributes(int offset, int* startOffset, int* endOffset) const {
  const int length = characterCount();
  *startOffset = *endOffset = 0;
  if (offset == -1) offset = length;
  // The length itself is accepted, so a caret at the end, or in an empty box, still gets the
  // attributes.
  if (offset < 0 || offset > length) return {};
  // One run: the box draws its whole text in one font and colour.
  *endOffset = length;
  const QFont font = box()->font();
  const QColor colour = box()->palette().color(QPalette::Text);
  const QColor background = box()->palette().color(QPalette::Base);
  // Each arg call fills the lowest-numbered marker left, so the calls must stay in the order of %1
  // to %10.
  return QStringLiteral(
             "font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;color:rgb(%5,%6,%7);"
             "background-color:rgb(%8,%9,%10);")
      .arg(font.family())
      .arg(font.pointSizeF())
      .arg(font.bold() ? 700 : 400)
      .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(background.red())
      .arg(background.green())
      .arg(background.blue());
}

void AccessibleTextBox::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

// An empty range at the offset, so nothing is replaced.
void AccessibleTextBox::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void AccessibleTextBox::replaceText(int startOffset, int endOffset, const QString& text) {
  // Needed here because QLineEdit's read-only setting stops the user, not calls to insert.
  if (box()->isReadOnly()) return;
  // Takes the real text's length, not the shown one, which is 0 for a NoEcho box. An end before
  // the start is raised to it, turning the call into a plain insertion.
  const int length = static_cast<int>(box()->text().size());
  startOffset = std::clamp(startOffset, 0, length);
  endOffset = std::clamp(endOffset, startOffset, length);
  // Through the selection, so the box sends its usual change signals and events.
  box()->setSelection(startOffset, endOffset - startOffset);
  // Replaces the selection, or just deletes it when `text` is empty, and still applies the box's
  // validator and maximum length.
  box()->insert(text);
}

}  // namespace tollory
