#pragma once

#include <QDialog>

#include "host/file_checker.h"
#include "host/qt/message_sink.h"
#include "host/program_starter.h"
#include "host/registry.h"
#include "host/sys_info.h"

class QLabel;
class QPushButton;
class QWidget;

namespace tollory {

// The About dialog: the application's title and version, a description and a note, and a
// button that starts the host's system-information program. Modeless, and kept out of the task
// bar; the program keeps running while it is open.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // `ownSysInfo` is this host's own place for a system-information program, asked after the
  // registry; an empty one means the host has none.
  AboutDialog(MessageSink& messages, Registry& registry, ProgramStarter& starter,
              FileChecker& files, OwnSysInfoFinder ownSysInfo, QWidget* parent = nullptr);

 private:
  void BuildControls();
  void Load();
  void cmdSysInfo_Click();

  MessageSink& messages_;
  Registry& registry_;
  ProgramStarter& starter_;
  FileChecker& files_;
  OwnSysInfoFinder ownSysInfo_;

  QLabel* picIcon_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  QLabel* lblDisclaimer_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdSysInfo_ = nullptr;
};

}  // namespace tollory
