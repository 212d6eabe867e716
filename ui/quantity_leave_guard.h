#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace tollory {

// Runs a quantity box's check when the focus is about to leave it for another control of the
// same window, by mouse, Tab or an access key, and before that control handles the event;
// choosing a menu item, or going to another window or a message box, runs none. One leave
// gives one check.
//
// `check(row)` shows the check's outcome and says whether it showed a message and whether it
// rejected the quantity and sent the focus back; the event that would have left the box is
// then dropped.
class QuantityLeaveGuard : public QObject {
 public:
  struct Verdict {
    bool messageShown = false;
    bool rejected = false;
  };

  QuantityLeaveGuard(QWidget* window, std::function<int(const QWidget*)> rowOf,
                     std::function<Verdict(int)> check);
  ~QuantityLeaveGuard() override;

  // The user edited the box of `row`: a check made before no longer stands for its text.
  void Edited(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnFocusChanged(QWidget* from, QWidget* to);
  // The row of the box that has the focus, when the event goes to another control.
  int LeavingRow(QObject* receiver) const;
  bool IsOwnControl(const QWidget* widget) const;
  bool RunCheck(int row);
  Verdict Check(int row);

  QWidget* window_;
  std::function<int(const QWidget*)> rowOf_;
  std::function<Verdict(int)> check_;
  int checkedRow_ = -1;         // already checked for the focus change under way
  bool checking_ = false;       // a check (and its message boxes) is running
  bool dropNextPress_ = false;  // the press that left the box was rejected
  bool replayRelease_ = false;  // a message box ate the release of the press under way
};

}  // namespace tollory
