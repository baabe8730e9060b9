/*
 * Starts entries from a click or a typed number. Click finds the slot, going through the
 * recent-use list when that view is open, and then opens the editor, a data file or the entry
 * itself. LaunchByNumber reads its entry from the settings store instead. Both start an entry
 * through LaunchSlot, which makes the working folder current and hands LaunchFile either the
 * program or the one associated with a document. Click needs SelSlot and the loaded page to agree,
 * so it settles both before reading the slot.
 */
#include "launcher/launcher.h"

#include <algorithm>
#include <cctype>

#include "app/app.h"
#include "app/error_handling.h"
#include "entries/data_files.h"
#include "platform/failure.h"

namespace poko {

std::string Launcher::GetExt(const std::string& name) {
  // Only the file's own name: a dot in a folder name says nothing of the file.
  const auto slash = name.find_last_of('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  // Cuts at the first dot, not the last: "a.tar.gz" gives "tar" and "photo.jpeg" gives "jpe".
  const auto dot = base.find('.');
  if (dot == std::string::npos) return "";
  const std::string_view after = std::string_view(base).substr(dot + 1);
  return std::string(after.substr(0, Utf8PrefixBytes(after, 3, nullptr)));
}

std::string Launcher::CutAtNul(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string Launcher::FindAssoc(const std::string& file) {
  // Room for the path, filled with NULs, so that CutAtNul can drop the unused tail.
  std::string result(255, '\0');
  if (app_.platform.shell.FindExecutableA(file, "", result) >= 32) return CutAtNul(result);
  return "";
}

std::int16_t Launcher::LaunchFile(HWND owner, const std::string& file, const std::string& parameter,
                                  std::int16_t show) {
  Platform& platform = app_.platform;
  std::int16_t result = 0;
  ReportAndGoOn(platform.runtime, [&] {
    ShellParameters parameters;
    // text gets quotes when the parameter holds a space, while args keeps it raw as a single item:
    // a b.txt is quoted in text only. An empty parameter leaves args empty.
    parameters.text = parameter.find(' ') != std::string::npos ? "\"" + parameter + "\"" : parameter;
    if (!parameter.empty()) parameters.args = {parameter};
    const int r = platform.shell.ShellExecuteA(owner, "Open", file, parameters, "", show);
    // Code 2 is the shell's "file not found". The runtime's Shell then gets a try, and the result
    // stays 0 even if that starts the program.
    if (r == 2) {
      // The parameter goes along as one argument, whatever it holds.
      platform.runtime.Shell(file, parameters.args, show);
      return;
    }
    if (r > 32) {
      result = -1;
      return;
    }
    std::string message;
    switch (r) {
      case 0: message = "ｼｽﾃﾑﾒﾓﾘ不足,またはﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙが破壊されています"; break;
      case 3: message = "パスが無効です"; break;
      case 5: message = "共有ｴﾗｰまたはﾌﾟﾛﾃｸｼｮﾝｴﾗｰ"; break;
      case 31: message = "関連付けされていません"; break;
      default: message = "その他のエラー\nエラーコード＝" + std::to_string(r);
    }
    platform.user.MessageBeep(MB_ICONWARNING);
    platform.runtime.MsgBox(message, vbOKOnly | vbCritical, kAppTitle);
  });
  return result;
}

void Launcher::Click(const MouseEvent& event) {
  if (!app_.slot_bar.MouseUp(event)) return;
  FormApp& form = app_.form_app;
  Shared& shared = app_.shared;
  User& user = app_.platform.user;

  if (form.RecentView != -1) {
    shared.SelSlot = shared.OnSlot;
  } else {
    const NewEntry& entry = shared.NewList(shared.OnSlot);
    // An empty position of the list names no entry, and one that points
    // nowhere is passed over: the click does nothing, the view stays.
    const auto place = RecentList::PlaceOf(entry);
    if (entry.Name.empty() || !place) return;
    app_.title_strip.ShowPageNo(std::to_string(place->page));
    // Page 3 gives 21, the global number of its first slot. The page must be loaded before
    // PageSlots is read below, because SelSlot counts within the page.
    shared.PageTop = static_cast<std::int16_t>(10 * (place->page - 1) + 1);
    app_.pages.LoadPageSlots(shared.PageTop);
    app_.slot_bar.DrawSlotIcons();
    shared.SelSlot = static_cast<std::int16_t>(place->slot);
  }
  // Each part of the click runs in its own step, so after a failed launch the recent-use note, the
  // minimising and the return to the view still get their turn.
  auto step = [&user](const std::function<void()>& body) { BeepAndGoOn(user, body); };

  const AppSlot& slot = shared.PageSlots(shared.SelSlot);
  const bool shift = event.shift == 1;
  if (shift || slot.ExeName.empty()) {
    step([&] {
      try {
        app_.entry_editor.OpenEntryEditor();
      } catch (const Failure& failure) {
        // The editor is open already: this click has nothing to add.
        if (failure.kind() != FailureKind::kFormShownModally) throw;
      }
    });
  } else {
    // Button chooses the mouse button that opens the data file: left when it is 1, otherwise
    // right. With an empty SorceKaku either button launches the entry.
    const bool data_button = shared.Button == 1 ? event.button == 1 : event.button == 2;
    if (data_button && !slot.SorceKaku.empty()) {
      step([&] {
        const bool template_mode = shared.HinaMode == -1 && !slot.HinaDir.empty();
        DataFiles(app_).OpenDataFile(shared.SelSlot, template_mode ? "H" : "");
      });
    } else {
      step([&] {
        LaunchSlot(slot.ExeName, slot.WorkDir, ToInt16(Val(slot.SizeFlag) + 1), true);
      });
      step([&] {
        shared.HinaMode = 0;
        form.PaintMenuCell(11, false);
      });
    }
    step([&] { app_.recent.NoteRecentUse(shared.SelSlot); });
    step([&] {
      if (shared.IconKa == 1) form.MinimiseOrHide();
    });
  }
  step([&] {
    if (form.RecentView == 0) {
      shared.SelSlot = shared.OnSlot;
    } else {
      // The entry's own page was loaded in place of the recent-use list; setting RecentView to 0
      // first makes the toggle open the view again.
      form.RecentView = 0;
      app_.recent.ToggleRecentView();
      form.PaintMenuCell(22, false);
    }
  });
}

void Launcher::LaunchSlot(const std::string& exe_name, const std::string& work_dir,
                          std::int16_t show, bool place_folder) {
  Platform& platform = app_.platform;
  const HWND owner = app_.form_app.hwnd();
  if (!work_dir.empty()) {
    // Drive and folder are guarded separately, so a failure of one stops neither the other nor the
    // launch.
    BeepAndGoOn(platform.user, [&] { platform.runtime.ChDrive(work_dir.substr(0, 1)); });
    BeepAndGoOn(platform.user, [&] { platform.runtime.ChDir(work_dir); });
  }
  if (platform.shell.IsProgram(exe_name)) {
    LaunchFile(owner, exe_name, "", show);
    return;
  }
  const std::string program = FindAssoc(exe_name);
  if (program.empty()) {
    platform.user.MessageBeep(MB_ICONWARNING);
  } else if (place_folder && platform.shell.IsFileManager(program)) {
    // Counted before the launch, or PlaceFolderWindow could not tell when a window has been added.
    const std::size_t before = app_.desktop_windows.FolderWindows(false).size();
    LaunchFile(owner, program, exe_name, show);
    if (app_.shared.Folder) PlaceFolderWindow(before);
  } else {
    LaunchFile(owner, program, exe_name, show);
  }
}

void Launcher::PlaceFolderWindow(std::size_t count_before) {
  Platform& platform = app_.platform;
  DesktopWindows& desktop = app_.desktop_windows;
  desktop.AwaitFolderWindow(count_before);
  const std::vector<HWND> folder_windows = desktop.FolderWindows(false);
  if (folder_windows.empty()) return;
  const HWND window = folder_windows.front();
  const FormApp& form = app_.form_app;
  const Shared& shared = app_.shared;
  const ScreenMetrics screen = platform.toolkit.Screen();
  const std::int32_t left = ToInt32(form.left() + form.MainBar.left() +
                                    (shared.OnSlot * 38 - 38) * shared.TwipsX);
  // Twips become pixels here. A window 555 pixels wide that would cross the right edge is moved to
  // leave 28 pixels free: on a screen 1024 pixels wide, x becomes 441.
  const double x = left + shared.TwipsX * 555 > screen.width
                       ? screen.width / shared.TwipsX - 555 - 28
                       : static_cast<double>(left) / shared.TwipsX;
  const double y = form.top() / shared.TwipsY + form.MainBar.top() + form.MainBar.height();
  User& user = platform.user;
  // Topmost and then not topmost lifts the window above the others without leaving it pinned
  // there.
  user.SetWindowPos(window, HWND_TOPMOST, ToInt32(x), ToInt32(y), 555, 300, SWP_SHOWWINDOW);
  user.SetWindowPos(window, HWND_NOTOPMOST, ToInt32(x), ToInt32(y), 555, 300, SWP_SHOWWINDOW);
}

void Launcher::LaunchByNumber() {
  FormApp& form = app_.form_app;
  SettingsStore& store = app_.store;
  User& user = app_.platform.user;
  // A typed launch never ends the program: a failing step beeps and goes on.
  BeepAndGoOn(user, [&] {
    // The box is emptied before the lookup, so the next number starts afresh even when this one
    // has no entry. "12" reads section App12; an empty ExeName ends the launch without minimising.
    const std::string number = form.TxtAppNo.text();
    form.TxtAppNo.SetText("");
    const std::string section = "App" + number;
    const std::string exe_name = store.Get(section, "ExeName");
    if (exe_name.empty()) return;
    const std::string work_dir = store.Get(section, "WorkDir");
    const std::int16_t show = ToInt16(Val(store.Get(section, "SizeFlag")) + 1);
    // No slot was clicked, so there is none to put a folder window under.
    LaunchSlot(exe_name, work_dir, show, false);
    if (app_.shared.IconKa == 1) form.MinimiseOrHide();
  });
}

}  // namespace poko
