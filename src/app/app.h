// The one context object: platform services, the store, the shared state,
// the main window and the routines that work on it.
#pragma once

#include "clock/alarm_check.h"
#include "app/form_app.h"
#include "app/forms.h"
#include "app/pages.h"
#include "app/shared.h"
#include "app/title_strip.h"
#include "bars/desktop_windows.h"
#include "bars/menu_cells.h"
#include "bars/tool_bar.h"
#include "clock/clock_tick.h"
#include "entries/entry_editor.h"
#include "clock/cursor_watch.h"
#include "clock/hide_mode.h"
#include "launcher/keyboard.h"
#include "launcher/launcher.h"
#include "launcher/recent_list.h"
#include "launcher/slot_bar.h"
#include "clock/mascot.h"
#include "platform/platform.h"
#include "settings/settings_store.h"
#include "bars/tray.h"

namespace poko {

struct App {
  App(Platform& platform_services, SettingsStore& settings)
      : platform(platform_services), store(settings) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Gives the main window its peers and runs its start-up; from then on the
  // session's end keeps what the orderly end would.
  void Start() {
    platform.toolkit.Attach(form_app);
    platform.runtime.OnSessionEnd([this] { form_app.SessionEnds(); });
    form_app.Load();
  }

  // One of the program's own pictures, from its images folder.
  Picture OwnPicture(const std::string& file) const {
    return platform.toolkit.LoadPicture(platform.runtime.AppPath() + "/images/" + file);
  }

  Platform& platform;
  SettingsStore& store;
  Shared shared;
  FormApp form_app{*this};
  Pages pages{*this};
  TitleStrip title_strip{*this};
  SlotBar slot_bar{*this};
  Launcher launcher{*this};
  RecentList recent{*this};
  MenuCells menu_cells{*this};
  DesktopWindows desktop_windows{*this};
  ToolBar tool_bar{*this};
  Keyboard keyboard{*this};
  ClockTick clock{*this};
  AlarmCheck alarms{*this};
  CursorWatch cursor_watch{*this};
  HideMode hide_mode{*this};
  Forms forms{*this};
  EntryEditor entry_editor{*this};
  Tray tray{*this};
  Mascot mascot{*this};
};

}  // namespace poko
