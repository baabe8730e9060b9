// Fakes of the platform services for unit tests of the application layer.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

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

class FakeUser : public User {
 public:
  explicit FakeUser(IconTable& icons) : icons_(icons) {}
  bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  std::int16_t GetWindowWord(HWND, int) override { return 1; }
  void MessageBeep(std::uint32_t type) override { beeps.push_back(type); }
  // Records the text with the surface's colour and font; draws nothing.
  int DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect,
                std::uint32_t format) override;
  bool DrawIcon(HDC hdc, int x, int y, HICON icon) override { return icons_.Draw(hdc, x, y, icon); }
  bool DestroyIcon(HICON icon) override { return icons_.Destroy(icon); }

  std::vector<WindowPosCall> window_pos;
  std::vector<std::uint32_t> beeps;
  std::vector<DrawnText> texts;

 private:
  IconTable& icons_;
};

// Icons by file name: each file holds the pictures given to it.
class FakeShell : public Shell {
 public:
  explicit FakeShell(IconTable& icons) : icons_(icons) {}
  HICON ExtractIconA(HINSTANCE instance, const std::string& file, int index) override;

  std::map<std::string, std::vector<Picture>> files;

 private:
  IconTable& icons_;
};

class FakeToolkit : public Toolkit {
 public:
  // Gives every control a recording peer.
  void Attach(Form& form) override;
  ScreenMetrics Screen() override { return screen; }
  // The picture registered for the file's name (path without folder), or an
  // empty picture.
  Picture LoadPicture(const std::string& path) override;

  ScreenMetrics screen{1280 * 15.0, 1024 * 15.0, 15, 15};
  std::map<std::string, Picture> pictures;
  std::vector<std::string> focused;  // controls given the focus, in order
  std::vector<std::string> lowered;  // controls sent to the back, in order
  int refreshes = 0;
};

class FakeRuntime : public Runtime {
 public:
  struct Box {
    std::string prompt;
    int style;
    std::string title;
  };

  int MsgBox(const std::string& prompt, int style, const std::string& title) override;
  void DoEvents() override { ++events_run; }
  bool PrevInstance() override { return other_instance; }
  std::string DateText() override { return date; }
  std::string TimeText() override { return time; }
  std::string AppPath() override { return "/opt/pokopoko95"; }
  void SetHelpFile(const std::string& path) override { help_file = path; }
  [[noreturn]] void End() override { throw ProgramEnded{}; }

  std::deque<int> answers;  // what the user answers, box by box; OK when empty
  std::vector<Box> boxes;
  bool other_instance = false;
  std::string date = "2026/12/20";
  std::string time = "09:41:07";
  std::string help_file;
  int events_run = 0;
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
  Platform platform{user, shell, toolkit, runtime};
};

}  // namespace poko::testing
