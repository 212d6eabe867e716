#pragma once

class QAbstractButton;
class QWidget;

namespace tollory {

// Puts the program's own accessible interfaces in place of Qt's: the text boxes
// (AccessibleTextBox), option buttons that name their group, and a dialog role for plain
// top-level windows; and keeps a password box's typed text out of every change event sent to
// assistive tools. Call before the first window is built; calling again changes nothing.
void InstallAccessibility();

// Makes `group` the group that names the option button `member` for assistive tools, for a
// button that lies over the group without being inside it.
void SetAccessibleGroup(QAbstractButton* member, QWidget* group);

// Makes `widget` a notification for assistive tools: they speak its name when it appears.
void MarkAsNotification(QWidget* widget);

}  // namespace tollory
