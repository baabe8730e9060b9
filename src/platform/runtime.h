// Run-time facilities: message boxes, events, instances, date and time, help.
#pragma once

#include <functional>
#include <string>

namespace poko {

// Message box styles and answers.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbRetry = 4;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class Runtime {
 public:
  virtual ~Runtime() = default;

  // Shows a modal message box; style adds buttons and icon. Returns the answer.
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
  // Starts a command line: its first word is the program (looked up on
  // PATH), the rest its arguments; style 1 normal, 2 minimised, 3 maximised.
  // Raises the file-not-found or permission failure.
  virtual void Shell(const std::string& command_line, int style) = 0;
  // Makes the drive current (nothing to do: Linux has one tree) and the folder.
  // ChDir raises the path-not-found failure.
  virtual void ChDrive(const std::string& drive) = 0;
  virtual void ChDir(const std::string& folder) = 0;
  // Whether a file or folder of that name exists.
  virtual bool FileExists(const std::string& path) = 0;
  // The attributes of a file or folder: 16 folder, 1 read-only (the user
  // may not write it), 2 hidden (a dot-name), 4 system (not a regular file
  // or folder); 0 for a plain file. Raises the file-not-found failure.
  virtual int GetAttr(const std::string& path) = 0;
  // Lets pending window events run once.
  virtual void DoEvents() = 0;
  // Lets window events run for the given time, then returns.
  virtual void WaitEvents(int milliseconds) = 0;
  // True when another instance of the program runs for this user. The first
  // instance holds its claim until it ends.
  virtual bool PrevInstance() = 0;
  // After PrevInstance said so: restores, raises and activates the main
  // window of that other instance; nothing when it cannot be found.
  virtual void ActivatePrevInstance() = 0;
  // The current date in the system's short form, and the time as hh:mm:ss.
  virtual std::string DateText() = 0;
  virtual std::string TimeText() = 0;
  // The program's own folder: its resources, help file and companions.
  virtual std::string AppPath() = 0;
  // F1 in any window of the program opens this file.
  virtual void SetHelpFile(const std::string& path) = 0;
  // Types keys into the program's active window: plain characters, and the
  // named keys {F1} to {F12}, {ENTER}, {ESC} and {TAB}.
  virtual void SendKeys(const std::string& keys) = 0;
  // Ends the program at once; no window runs its closing steps.
  [[noreturn]] virtual void End() = 0;
  // Runs handler when the session ends the program from outside (logging
  // out, shutting down, the display gone), at most once; the program ends
  // when it returns. The handler must not need the display.
  virtual void OnSessionEnd(std::function<void()> handler) = 0;
};

}  // namespace poko
