// Run-time facilities on Qt: message boxes, events, instances, date and time, help.
#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QDate>
#include <cstdint>
#include <optional>

#include "platform/linux/desktop_tools.h"
#include "platform/linux/instance_lock.h"
#include "platform/linux/program_launcher.h"
#include "platform/linux/session_end_dialog.h"
#include "platform/linux/top_level_windows.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/help_key.h"
#include "platform/qt/session_end_watch.h"
#include "platform/runtime.h"

namespace poko::qt {

class QtRuntime : public Runtime {
 public:
  QtRuntime(QApplication& app, const DisplayScale& scale, host::ProgramLauncher& launcher,
            host::DesktopTools& tools, host::SessionEndDialog& session_end,
            host::TopLevelWindows& windows);

  // See ShowMessageBox.
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;
  // A designed tool's file as the first word starts the tool that plays it,
  // the other words after its own arguments.
  void Shell(const std::string& command_line, int style) override;
  void Shell(const std::string& command_line, const std::vector<std::string>& arguments,
             int style) override;
  void SetToolCommand(const std::string& designed_file, const std::string& command_line) override;
  void SetEndSessionCommand(const std::string& command_line) override;
  void AppActivate(const std::string& title) override;
  void ChDrive(const std::string& drive) override;
  void ChDir(const std::string& folder) override;
  bool FileExists(const std::string& path) override;
  int GetAttr(const std::string& path) override;
  void FileCopy(const std::string& source, const std::string& destination) override;
  void MoveFile(const std::string& source, const std::string& destination) override;
  void DoEvents() override;
  void WaitEvents(int milliseconds) override;
  bool PrevInstance() override;
  // Through the window manager, on the window of the lock holder's process
  // that carries our WM_CLASS.
  void ActivatePrevInstance() override;
  std::string DateText() override;
  std::string TimeText() override;
  // Through systemd-timedated on the system bus (system_clock.h).
  bool SetTime(const std::string& time_text) override;
  // <dir of the executable>/../share/pokopoko95, in the build tree as installed.
  std::string AppPath() override;
  void SetHelpFile(const std::string& path) override;
  // Posts each key's press and release to the focused widget of the active
  // window (or to the window); throws std::invalid_argument for a name in
  // braces that is not one of the named keys, or a brace left open.
  void SendKeys(const std::string& keys) override;
  // Flushes what is queued for the X server, then leaves without any
  // closing steps (every settings save is already durable).
  [[noreturn]] void End() override;
  // On SIGTERM, SIGHUP and SIGINT, and when the X connection is lost.
  void OnSessionEnd(std::function<void()> handler) override;

 private:
  QApplication& app_;
  const DisplayScale& scale_;
  host::ProgramLauncher& launcher_;
  host::DesktopTools& tools_;
  host::SessionEndDialog& session_end_dialog_;
  host::TopLevelWindows& windows_;
  std::optional<host::InstanceLock> instance_lock_;  // taken on first ask, held to the end
  // Works out the date and time texts when the clock has gone on to another second.
  void ReadClock();

  HelpKey help_key_;
  bool help_key_installed_ = false;
  std::int64_t second_of_texts_ = -1;  // since the epoch
  std::int64_t minute_of_zone_ = -1;   // when the time zone was last read
  QDate date_of_text_;
  std::string date_text_;
  std::string time_text_;
  SessionEndWatch session_end_{[this] { End(); }};
};

}  // namespace poko::qt
