// Fakes of the platform services for unit tests of the application layer.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/icon_table.h"
#include "platform/platform.h"

namespace poko::testing {

// Thrown by FakeRuntime::End so that a test sees the program end where it would.
struct ProgramEnded {};

struct DrawnText {
  std::string text;
  RECT rect;
  Color color;
  Font font;
  const Surface* surface;
};

struct WindowPosCall {
  HWND hwnd, insert_after;
  int x, y, cx, cy;
  std::uint32_t flags;
};

// A top-level window of the fake desktop.
struct FakeWindow {
  HWND hwnd;
  std::string window_class;
  std::string title;
};

struct ShowWindowCall {
  HWND hwnd;
  int command;
};

struct PostedMessage {
  HWND hwnd;
  std::uint32_t message;
};

class FakeUser : public User {
 public:
  static constexpr HWND kDesktop{1};

  explicit FakeUser(IconTable& icons) : icons_(icons) {}
  HWND GetDesktopWindow() override { return kDesktop; }
  HWND GetWindow(HWND hwnd, int command) override;
  int GetClassNameA(HWND hwnd, std::string& name, int max_count) override;
  HWND FindWindowA(const std::string& class_name, const std::string& title) override;
  bool ShowWindow(HWND hwnd, int command) override;
  bool PostMessageA(HWND hwnd, std::uint32_t message, std::uintptr_t, std::intptr_t) override;
  bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  std::int16_t GetWindowWord(HWND, int) override { return 1; }
  // The pointer at cursor, each read counted; a failed read when
  // cursor_fails.
  bool GetCursorPos(POINT& point) override {
    ++cursor_reads;
    if (cursor_fails) return false;
    point = cursor;
    return true;
  }
  void MessageBeep(std::uint32_t type) override { beeps.push_back(type); }
  // Records the text with the surface's colour and font; draws nothing.
  int DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect,
                std::uint32_t format) override;
  bool DrawIcon(HDC hdc, int x, int y, HICON icon) override { return icons_.Draw(hdc, x, y, icon); }
  bool DestroyIcon(HICON icon) override { return icons_.Destroy(icon); }

  std::vector<WindowPosCall> window_pos;
  std::vector<std::uint32_t> beeps;
  std::vector<FakeWindow> windows;  // stacking order, top first
  std::vector<ShowWindowCall> shown;
  std::vector<PostedMessage> posted;
  std::vector<DrawnText> texts;
  POINT cursor;
  bool cursor_fails = false;
  int cursor_reads = 0;

 private:
  IconTable& icons_;
};

struct ShellExecuteCall {
  std::string verb, file;
  ShellParameters parameters;
  std::string dir;
  int show;
};

// Icons by file name: each file holds the pictures given to it, and the
// cache knows them all but those of the files in uncached. Launches are
// recorded and answered with result; programs and associations as given.
class FakeShell : public Shell {
 public:
  explicit FakeShell(IconTable& icons) : icons_(icons) {}
  HICON ExtractIconA(HINSTANCE instance, const std::string& file, int index) override;
  std::optional<HICON> CachedIcon(const std::string& file, int index) override;
  int ShellExecuteA(HWND owner, const std::string& verb, const std::string& file,
                    const ShellParameters& parameters, const std::string& dir, int show) override;
  int FindExecutableA(const std::string& file, const std::string& dir,
                      std::string& result) override;
  bool IsProgram(const std::string& file) override { return programs.count(file) > 0; }
  bool IsFileManager(const std::string& program) override { return program == file_manager; }

  std::map<std::string, std::vector<Picture>> files;
  std::set<std::string> uncached;
  std::vector<std::string> extracted;  // the files ExtractIconA was asked about, in order
  std::vector<ShellExecuteCall> launched;
  int result = 42;
  std::set<std::string> programs;
  std::map<std::string, std::string> associations;  // file -> program
  std::string file_manager = "/usr/share/applications/pcmanfm.desktop";
  // Runs on each launch, as the launched program would (opening a window, say).
  std::function<void()> on_launch;

 private:
  IconTable& icons_;
};

class FakeToolkit : public Toolkit {
 public:
  // Gives every control a recording peer.
  void Attach(Form& form) override;
  // Records the form, shows it and plays the user's part: the next scripted
  // step, which must leave the form unloaded (as a closing button does). A
  // form that unloaded itself while it loaded is recorded, not shown.
  void ShowModal(Form& form) override;
  // One monitor of the whole screen unless screen names its monitors.
  ScreenMetrics Screen() override;
  // A framed form's size with frame_difference added; any other form's size.
  WindowSize SizeOnScreen(const Form& form) override;
  // The picture registered for the file's name (path without folder), or an
  // empty picture.
  Picture LoadPicture(const std::string& path) override;

  ScreenMetrics screen{1280 * 15.0, 1024 * 15.0, 15, 15};
  // The window manager's frame less the designed one, across and down.
  WindowSize frame_difference;
  std::map<std::string, Picture> pictures;
  // The user's part in each modal window, in order of opening; a window
  // opened with no step left is closed by Esc (its form's key press 27).
  std::deque<std::function<void(Form&)>> modal_steps;
  std::vector<std::string> modals;   // forms shown modally, in order
  std::vector<std::string> focused;  // controls given the focus, in order
  std::vector<std::string> lowered;  // controls sent to the back, in order
  std::vector<std::string> dragged;  // controls a drag started from, in order
  std::vector<std::string> popups;   // pop-up menus shown, in order
  int refreshes = 0;
  // Runs on each refresh with the name of the form or control refreshed.
  std::function<void(const std::string&)> on_refresh;

  // Each character (not byte) text_width_per_character twips wide; several
  // lines as wide as the widest.
  double TextWidth(const Font& font, const std::string& text) override;
  double text_width_per_character = 100;

  // Records the request and answers with the next scripted pick (full
  // paths); a cancel when none is left.
  std::vector<std::string> GetOpenFileNames(const OpenFileDialog& dialog) override;
  std::vector<OpenFileDialog> file_dialogs;
  std::deque<std::vector<std::string>> file_picks;
  // Runs while the dialog is open, as the user's time in it would.
  std::function<void()> on_file_dialog;

  bool NotificationAreaAvailable() override { return notification_area; }
  bool notification_area = true;
};

class FakeRuntime : public Runtime {
 public:
  struct Box {
    std::string prompt;
    int style;
    std::string title;
  };

  int MsgBox(const std::string& prompt, int style, const std::string& title) override;
  // Records the start; raises start_failure when one is set.
  void Shell(const std::string& command_line, int style) override;
  // Records the command line and, in started_arguments, its arguments.
  void Shell(const std::string& command_line, const std::vector<std::string>& args,
             int style) override;
  void SetToolCommand(const std::string& designed_file, const std::string& command_line) override {
    tool_commands[designed_file] = command_line;
  }
  void SetEndSessionCommand(const std::string& command_line) override {
    end_session_command = command_line;
  }
  // Activates a window of desktop (the fake user's windows) by its title.
  void AppActivate(const std::string& title) override;
  void ChDrive(const std::string& drive) override { drives.push_back(drive); }
  // Raises the path-not-found failure for the folders in missing_folders.
  void ChDir(const std::string& folder) override;
  bool FileExists(const std::string& path) override { return attributes.count(path) > 0; }
  // Raises the file-not-found failure for a path not in attributes.
  int GetAttr(const std::string& path) override;
  void DoEvents() override {
    ++events_run;
    if (on_events) on_events();
  }
  void WaitEvents(int milliseconds) override {
    waited.push_back(milliseconds);
    if (on_events) on_events();
  }
  bool PrevInstance() override { return other_instance; }
  void ActivatePrevInstance() override { calls.push_back("ActivatePrevInstance"); }
  std::string DateText() override { return date; }
  std::string TimeText() override { return time; }
  // Takes the texts the real clock takes, and records them.
  bool SetTime(const std::string& time_text) override;
  std::string AppPath() override { return "/opt/pokopoko95"; }
  void SetHelpFile(const std::string& path) override { help_file = path; }
  void SendKeys(const std::string& keys) override { sent_keys.push_back(keys); }
  [[noreturn]] void End() override {
    calls.push_back("End");
    throw ProgramEnded{};
  }
  void OnSessionEnd(std::function<void()> handler) override { session_end = std::move(handler); }

  std::deque<int> answers;  // what the user answers, box by box; OK when empty
  std::vector<Box> boxes;
  // MsgBox, ActivatePrevInstance and End, in the order they came.
  std::vector<std::string> calls;
  bool other_instance = false;
  std::string date = "2026/12/20";
  std::string time = "09:41:07";
  std::vector<std::string> clock_settings;  // the times the clock was set to, in order
  std::string help_file;
  std::vector<std::string> sent_keys;
  std::map<std::string, int> attributes;  // the files that exist, with their attributes
  int events_run = 0;
  std::vector<int> waited;  // WaitEvents calls, in milliseconds
  std::function<void()> on_events;
  std::vector<std::pair<std::string, int>> started;         // command lines with their style
  std::vector<std::vector<std::string>> started_arguments;  // the arguments of each start
  std::optional<FailureKind> start_failure;
  std::map<std::string, std::string> tool_commands;  // designed file -> the user's command line
  std::optional<std::string> end_session_command;
  std::vector<FakeWindow>* desktop = nullptr;
  std::vector<HWND> activated;
  std::vector<std::string> drives, folders;
  std::set<std::string> missing_folders;
  std::function<void()> session_end;  // what the session's end would run

  // The files are those in attributes: a copy adds the destination with the
  // source's attributes, a move moves the entry. Each records its call and
  // runs on_file_change (a file may appear meanwhile), then raises the
  // failure file_failures holds for the destination, else file already
  // exists for a destination in attributes, else file not found for a
  // source that is not.
  void FileCopy(const std::string& source, const std::string& destination) override;
  void MoveFile(const std::string& source, const std::string& destination) override;
  struct FileCall {
    std::string operation, source, destination;
    friend bool operator==(const FileCall&, const FileCall&) = default;
  };
  std::vector<FileCall> file_calls;
  std::map<std::string, FailureKind> file_failures;
  std::function<void()> on_file_change;
};

class FakeKernel : public Kernel {
 public:
  unsigned GetSystemDirectoryA(std::string& buffer, unsigned size) override;
  std::string system_folder = "/opt/pokopoko95/system";
};

// A solid picture of the given size and colour.
Picture SolidPicture(int width, int height, std::uint32_t argb);

// All the fakes together, with the artwork the main window loads.
struct FakePlatform {
  FakePlatform();
  IconTable icons;
  FakeUser user{icons};
  FakeShell shell{icons};
  FakeToolkit toolkit;
  FakeRuntime runtime;
  FakeKernel kernel;
  Platform platform{user, shell, toolkit, runtime, kernel};
};

}  // namespace poko::testing
