/*
 * Records what the application asks of the platform and answers from fields the test fills in
 * beforehand. Most calls append to a public list first and only then run a hook, throw a Failure
 * or return, so a call that fails is still on record. Scripted answers are taken from the front of
 * queues, with a default once a queue is empty. The peers that the toolkit attaches to forms and
 * controls write back into the toolkit's lists, and FakePlatform ties the parts together by
 * letting the runtime see the fake user's windows.
 */
#include "tests/support/fakes.h"

#include "platform/time_of_day.h"
#include "platform/menu.h"
#include "settings/values.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace poko::testing {

namespace {

// Holds a reference to the toolkit, which must therefore outlive the forms it was attached to. The
// name is the one the control had when attached.
class RecordingPeer : public Peer {
 public:
  RecordingPeer(FakeToolkit& toolkit, std::string name) : toolkit_(toolkit), name_(std::move(name)) {}
  void Sync() override {}
  void SetFocus() override { toolkit_.focused.push_back(name_); }
  void ZOrder(int position) override {
    // Position 1 sends a control to the back; other positions leave no trace.
    if (position == 1) toolkit_.lowered.push_back(name_);
  }
  void Drag() override { toolkit_.dragged.push_back(name_); }
  void Refresh() override {
    // Counted before the hook runs, so the hook sees a count that includes its own refresh.
    ++toolkit_.refreshes;
    if (toolkit_.on_refresh) toolkit_.on_refresh(name_);
  }

 private:
  FakeToolkit& toolkit_;
  std::string name_;
};

// A pop-up menu's peer: notes each showing.
class RecordingPopupPeer : public PopupPeer {
 public:
  RecordingPopupPeer(FakeToolkit& toolkit, std::string name)
      : toolkit_(toolkit), name_(std::move(name)) {}
  void Sync() override {}
  void Popup() override { toolkit_.popups.push_back(name_); }

 private:
  FakeToolkit& toolkit_;
  std::string name_;
};

}  // namespace

bool FakeUser::SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                            std::uint32_t flags) {
  window_pos.push_back({hwnd, insert_after, x, y, cx, cy, flags});
  return true;
}

int FakeUser::DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect, std::uint32_t) {
  // A negative count means the whole text. Otherwise it counts bytes: 3 of "Files" records "Fil".
  const std::string letters = count < 0 ? text : text.substr(0, static_cast<std::size_t>(count));
  // The rectangle, colour and font are copied as they are at this moment, while the surface is
  // kept as a pointer, good for telling surfaces apart as long as they live. rect must not be
  // null.
  texts.push_back({letters, *rect, hdc.surface->fore_color, hdc.surface->font, hdc.surface});
  return 12;
}

HWND FakeUser::GetWindow(HWND hwnd, int command) {
  // A walk begins with GW_CHILD on the desktop, which gives the top window, and goes on with
  // GW_HWNDNEXT until an empty handle.
  if (command == GW_CHILD) return hwnd == kDesktop && !windows.empty() ? windows.front().hwnd : HWND{};
  // The last window has no successor, so the loop stops before it. Writing i + 1 rather than
  // size() - 1 keeps an empty list from wrapping around.
  for (std::size_t i = 0; i + 1 < windows.size(); ++i) {
    if (windows[i].hwnd == hwnd && command == GW_HWNDNEXT) return windows[i + 1].hwnd;
  }
  return HWND{};
}

int FakeUser::GetClassNameA(HWND hwnd, std::string& name, int max_count) {
  for (const FakeWindow& window : windows) {
    if (window.hwnd == hwnd) {
      // max_count includes the terminating null, as in Windows: with 5, "Notepad" becomes "Note"
      // and 4 is returned. It must be at least 1.
      name = window.window_class.substr(0, static_cast<std::size_t>(max_count - 1));
      return static_cast<int>(name.size());
    }
  }
  name.clear();
  return 0;
}

HWND FakeUser::FindWindowA(const std::string& class_name, const std::string& title) {
  for (const FakeWindow& window : windows) {
    // An empty class or title matches any window. The class is compared without regard to case,
    // the title exactly, and the topmost match wins because windows is kept top first.
    if ((class_name.empty() || UCase(window.window_class) == UCase(class_name)) &&
        (title.empty() || window.title == title)) {
      return window.hwnd;
    }
  }
  return HWND{};
}

bool FakeUser::ShowWindow(HWND hwnd, int command) {
  shown.push_back({hwnd, command});
  // The result depends on the handle alone, not on whether windows lists it.
  return static_cast<bool>(hwnd);
}

bool FakeUser::PostMessageA(HWND hwnd, std::uint32_t message, std::uintptr_t, std::intptr_t) {
  posted.push_back({hwnd, message});
  return static_cast<bool>(hwnd);
}

int FakeShell::ShellExecuteA(HWND, const std::string& verb, const std::string& file,
                             const ShellParameters& parameters, const std::string& dir, int show) {
  launched.push_back({verb, file, parameters, dir, show});
  // Runs after the launch is recorded and before the answer, so the hook can inspect the launch or
  // still change result.
  if (on_launch) on_launch();
  return result;
}

int FakeShell::FindExecutableA(const std::string& file, const std::string&, std::string& found) {
  // Looked up by the whole file string, not by its extension. Without an association, found is
  // left as the caller had it.
  const auto association = associations.find(file);
  if (association == associations.end()) return SE_ERR_NOASSOC;
  found = association->second;
  return 42;
}

void FakeRuntime::Shell(const std::string& command_line, int style) {
  // Goes through the longer overload so that started and started_arguments grow together and share
  // their indexes.
  Shell(command_line, {}, style);
}

void FakeRuntime::Shell(const std::string& command_line, const std::vector<std::string>& args,
                        int style) {
  started.emplace_back(command_line, style);
  started_arguments.push_back(args);
  if (start_failure) throw Failure(*start_failure);
}

void FakeRuntime::AppActivate(const std::string& title) {
  // An exact title wins wherever it is in the stack; failing that, the topmost title that starts
  // with the text. With "Notes - a" above "Notes", asking for "Notes" first remembers the upper
  // window, then settles on the lower one.
  const FakeWindow* found = nullptr;
  if (desktop != nullptr) {
    for (const FakeWindow& window : *desktop) {
      if (window.title == title) {
        found = &window;
        break;
      }
      if (found == nullptr && window.title.starts_with(title)) found = &window;
    }
  }
  if (found == nullptr) throw Failure(FailureKind::kInvalidProcedureCall);
  activated.push_back(found->hwnd);
}

void FakeRuntime::ChDir(const std::string& folder) {
  folders.push_back(folder);
  if (missing_folders.count(folder)) throw Failure(FailureKind::kPathNotFound);
}

HICON FakeShell::ExtractIconA(HINSTANCE, const std::string& file, int index) {
  extracted.push_back(file);
  const auto found = files.find(file);
  const int count = found == files.end() ? 0 : static_cast<int>(found->second.size());
  // Index -1 asks for the number of icons, returned in place of a handle: a file with three
  // pictures gives HICON{3}, an unknown file HICON{0}.
  if (index == -1) return HICON{count};
  if (index < 0 || index >= count) return HICON{};
  // The picture goes into the icon table, which FakePlatform shares with FakeUser, so that
  // DrawIcon and DestroyIcon can find the handle.
  return icons_.Add(found->second[static_cast<std::size_t>(index)]);
}

std::optional<HICON> FakeShell::CachedIcon(const std::string& file, int index) {
  // No value means the cache cannot tell; an empty handle below means it knows there is no such
  // icon. Neither is noted in extracted, which stays a record of ExtractIconA alone.
  if (uncached.count(file) > 0) return std::nullopt;
  const auto found = files.find(file);
  if (found == files.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size()) {
    return HICON{};
  }
  return icons_.Add(found->second[static_cast<std::size_t>(index)]);
}

ScreenMetrics FakeToolkit::Screen() {
  // Works on a copy, so screen.monitors stays empty and a later change of the screen's size
  // carries over to the single monitor.
  ScreenMetrics metrics = screen;
  if (metrics.monitors.empty()) metrics.monitors.push_back({0, 0, screen.width, screen.height});
  return metrics;
}

WindowSize FakeToolkit::SizeOnScreen(const Form& form) {
  if (!form.framed()) return {form.width(), form.height()};
  return {form.width() + frame_difference.width, form.height() + frame_difference.height};
}

void FakeToolkit::Attach(Form& form) {
  // Every form gets the same window handle, so tests have to tell forms apart by name.
  form.AttachPeer(std::make_unique<RecordingPeer>(*this, form.name()), [] { return HWND{0x2a00001}; });
  for (Control* control : form.controls()) {
    // Menus need a peer that can pop up; the continue keeps the ordinary peer from being attached
    // as well.
    if (dynamic_cast<Menu*>(control) != nullptr) {
      control->AttachPeer(std::make_unique<RecordingPopupPeer>(*this, control->name()));
      continue;
    }
    control->AttachPeer(std::make_unique<RecordingPeer>(*this, control->name()));
  }
}

void FakeToolkit::ShowModal(Form& form) {
  // Refused before it is recorded, so modals does not name a form that was already visible.
  if (form.visible()) throw Failure(FailureKind::kFormShownModally);
  modals.push_back(form.name());
  if (form.unloaded()) return;
  form.Show();
  if (modal_steps.empty()) {
    std::int16_t escape = 27;
    if (form.on_key_press) form.on_key_press(escape);
  } else {
    // Taken off the queue before it runs, so that a step which opens another modal window gets the
    // next step, not itself again.
    const auto step = std::move(modal_steps.front());
    modal_steps.pop_front();
    step(form);
  }
  // A modal call comes back only once its window is closed, so a step that leaves the form loaded
  // is an error in the test's script.
  if (!form.unloaded()) throw std::logic_error("the modal window " + form.name() + " was left open");
}

int FakeRuntime::GetAttr(const std::string& path) {
  const auto found = attributes.find(path);
  if (found == attributes.end()) throw Failure(FailureKind::kFileNotFound);
  return found->second;
}

unsigned FakeKernel::GetSystemDirectoryA(std::string& buffer, unsigned size) {
  buffer = system_folder;
  // The buffer is filled with nulls, or cut, to exactly size bytes, while the result is the
  // folder's full length. The default folder with a size of 260 gives 260 bytes and returns 22, so
  // the caller has to cut the text itself.
  buffer.resize(size, '\0');
  return static_cast<unsigned>(system_folder.size());
}

Picture FakeToolkit::LoadPicture(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // Pictures are registered by bare file name, so "/art/toolbar.png" finds "toolbar.png". A path
  // without a slash is looked up whole.
  const auto found = pictures.find(slash == std::string::npos ? path : path.substr(slash + 1));
  return found == pictures.end() ? Picture{} : found->second;
}

int FakeRuntime::MsgBox(const std::string& prompt, int style, const std::string& title) {
  boxes.push_back({prompt, style, title});
  calls.push_back("MsgBox");
  if (answers.empty()) return vbOK;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

double FakeToolkit::TextWidth(const Font&, const std::string& text) {
  std::size_t widest = 0, characters = 0;
  for (const char byte : text) {
    if (byte == '\n') {
      // Only the current line starts again at zero; widest keeps the longest line so far.
      characters = 0;
    } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes were skipped by the test above, so "é\nab" has lines of 1 and 2
      // characters and is 200 twips wide at the default 100.
      widest = std::max(widest, ++characters);
    }
  }
  return static_cast<double>(widest) * text_width_per_character;
}

namespace {

void TransferFile(FakeRuntime& runtime, const char* operation, const std::string& source,
                  const std::string& destination, bool keeps_source) {
  runtime.file_calls.push_back({operation, source, destination});
  // Runs before any check, so a destination the hook adds to attributes makes this very call fail
  // as already existing.
  if (runtime.on_file_change) runtime.on_file_change();
  const auto failure = runtime.file_failures.find(destination);
  if (failure != runtime.file_failures.end()) throw Failure(failure->second);
  if (runtime.attributes.count(destination) > 0) throw Failure(FailureKind::kFileAlreadyExists);
  const auto found = runtime.attributes.find(source);
  if (found == runtime.attributes.end()) throw Failure(FailureKind::kFileNotFound);
  // Copied out first, because erasing the entry invalidates found.
  const int attributes = found->second;
  if (!keeps_source) runtime.attributes.erase(found);
  runtime.attributes[destination] = attributes;
}

}  // namespace

void FakeRuntime::FileCopy(const std::string& source, const std::string& destination) {
  TransferFile(*this, "FileCopy", source, destination, true);
}

void FakeRuntime::MoveFile(const std::string& source, const std::string& destination) {
  TransferFile(*this, "MoveFile", source, destination, false);
}

Picture SolidPicture(int width, int height, std::uint32_t argb) {
  // The cast makes the multiplication run in size_t rather than int; 446 by 101 gives 45046
  // pixels, all of the one colour.
  return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb)};
}

FakePlatform::FakePlatform() {
  // A pointer, not a copy: windows that a test adds or removes later are the ones AppActivate
  // searches.
  runtime.desktop = &user.windows;
  // Distinct colours, so that a test can tell which picture shows where.
  toolkit.pictures["imtoph.png"] = SolidPicture(446, 101, 0xFFC0C0C0);
  toolkit.pictures["imtopb.png"] = SolidPicture(446, 101, 0xFF808080);
  toolkit.pictures["toolbar.png"] = SolidPicture(380, 20, 0xFFB0B0B0);
  toolkit.pictures["menubarsource.png"] = SolidPicture(72, 54, 0xFFA0A0A0);
  toolkit.pictures["immitoroku.png"] = SolidPicture(32, 32, 0xFF3366CC);
  toolkit.pictures["trayswim1.png"] = SolidPicture(32, 32, 0xFF1E90FF);
  toolkit.pictures["trayswim2.png"] = SolidPicture(32, 32, 0xFF00CED1);
  toolkit.pictures["manbo.png"] = SolidPicture(32, 32, 0xFFB0C4DE);
}

std::vector<std::string> FakeToolkit::GetOpenFileNames(const OpenFileDialog& dialog) {
  file_dialogs.push_back(dialog);
  // Runs before the picks are looked at, so the hook can still queue the answer to this dialog.
  if (on_file_dialog) on_file_dialog();
  if (file_picks.empty()) return {};
  std::vector<std::string> pick = std::move(file_picks.front());
  file_picks.pop_front();
  return pick;
}

bool FakeRuntime::SetTime(const std::string& time_text) {
  // A text that SecondOfDay does not accept is refused and not recorded. An accepted one is only
  // recorded: TimeText goes on returning time.
  if (!SecondOfDay(time_text)) return false;
  clock_settings.push_back(time_text);
  return true;
}

}  // namespace poko::testing
