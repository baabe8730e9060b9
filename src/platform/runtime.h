// Run-time facilities: message boxes, events, instances, date and time, help.
#pragma once

#include <functional>
#include <string>
#include <vector>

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
  //
  // The tools the windows were designed to start by file name
  // ("notepad.exe", "calc.exe", ...) are played by tools of the same kind on
  // this desktop: the first installed candidate of the kind, or the command
  // line the user chose for it (SetToolCommand). Their designed window
  // titles ("無題 - ﾒﾓ帳") and classes ("Notepad") find that tool's windows
  // in AppActivate and FindWindowA. Where no tool of a kind is installed,
  // starting it raises the file-not-found failure with a description that
  // names the kind.
  virtual void Shell(const std::string& command_line, int style) = 0;
  // Shell with arguments after the command line's words, each reaching the
  // program as one argument exactly as given (spaces, quotes and all); with
  // an empty command line the first argument names the program.
  virtual void Shell(const std::string& command_line, const std::vector<std::string>& arguments,
                     int style) = 0;
  // The user's own command line for a designed tool (its designed file name),
  // from then on in place of the installed candidates; an empty one cannot
  // be started.
  virtual void SetToolCommand(const std::string& designed_file,
                              const std::string& command_line) = 0;
  // The command line that opens the desktop session's own log-out and
  // shut-down dialog, in place of the dialogs this desktop is known to
  // have. That dialog plays the program manager window (class "Progman"):
  // the last top-level window of the walk while one is available, closed by
  // WM_CLOSE to open the dialog.
  virtual void SetEndSessionCommand(const std::string& command_line) = 0;
  // Activates the top-level window with exactly that title, else one whose
  // title begins with it (any one among several): restored when minimised,
  // raised and given the focus. Raises the invalid-procedure-call failure
  // when there is no such window.
  virtual void AppActivate(const std::string& title) = 0;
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
  // The current date in the Japanese short form (2026/12/20), and the time
  // as hh:mm:ss.
  virtual std::string DateText() = 0;
  virtual std::string TimeText() = 0;
  // Sets the computer's clock to a time of day on today's date, written as
  // time_of_day.h reads it; false for any other text, the clock left alone.
  // The system may ask the user for the right: the request is sent, not
  // awaited, and a refusal or a missing clock service is passed over.
  virtual bool SetTime(const std::string& time_text) = 0;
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
  // Copies the file source to destination, never replacing a file: the copy
  // gets its name only once it is complete and on disk, and a failure leaves
  // nothing at destination. Raises file already exists (58) when destination
  // exists or appears meanwhile (left as it was), file not found (53) for a
  // missing source, path not found (76) for a missing folder, permission
  // denied (70), disk full (61), path/file access (75) for a source that is
  // not a plain file, device I/O (57) for anything else.
  virtual void FileCopy(const std::string& source, const std::string& destination) = 0;
  // Moves the file source to destination, never replacing a file: within one
  // file system a rename; across file systems a FileCopy, then the source is
  // deleted. Raises as FileCopy does; when the source cannot be deleted after
  // its copy, both stay.
  virtual void MoveFile(const std::string& source, const std::string& destination) = 0;
};

}  // namespace poko
