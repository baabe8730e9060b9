// The main window's start-up.
#include "app/app.h"
#include "app/error_handling.h"
#include "app/monitor_place.h"

namespace poko {

// Start-up shows the window before most settings are read, so it appears early. Each step runs
// through ReportAndGoOn, so one that fails leaves its part of the state as it was, and the later
// steps work with that.
void FormApp::Load() {
  Platform& platform = app_.platform;
  Runtime& runtime = platform.runtime;
  Shared& shared = app_.shared;
  SettingsStore& store = app_.store;
  auto step = [&runtime](const std::function<void()>& body) { ReportAndGoOn(runtime, body); };

  // Points at a scheme before the first step runs: if reading the store fails there, the bar
  // layout further down still has a picture to take its backgrounds from.
  PictureBox* scheme = &ImTopB;
  step([&] {
    if (store.Get("CheckValue", "FormColor") == "H") {
      SetBackColor(kLightGrey);
      scheme = &ImTopH;
    } else {
      SetBackColor(kGrey);
    }
    ShowScheme(*scheme);
  });
  step([&] { Move(Val(store.Get("FormApp", "Left")), Val(store.Get("FormApp", "Top"))); });
  step([&] {
    const ScreenMetrics screen = platform.toolkit.Screen();
    shared.TwipsX = ToInt16(screen.twips_per_pixel_x);
    shared.TwipsY = ToInt16(screen.twips_per_pixel_y);
  });
  step([&] {
    // The pictures measure in pixels and the window in twips, so the factors read in the step
    // before must be set by now: a picture 400 pixels wide at 15 twips per pixel makes the window
    // 6000 twips wide.
    Move(left(), top(), ImTopH.width() * shared.TwipsX, ImTopH.height() * shared.TwipsY);
  });
  step([&] {
    // Comes after both the stored place and the final size are set, as the test for being visible
    // needs the whole rectangle.
    const WindowPlace place =
        OnNearestMonitor(left(), top(), width(), height(), platform.toolkit.Screen().monitors);
    Move(place.left, place.top);
  });
  step([&] {
    // Each bar is placed from one already moved, so the order counts: Picture2, MainBar below it,
    // then ToolBar below and MenuBar beside MainBar. The backgrounds come last, because they are
    // taken from what lies under the bars' final places.
    Picture2.Move(8, Picture2.top());
    MainBar.Move(11, Picture2.top() + Picture2.height() + 4);
    ToolBar.Move(11, MainBar.top() + MainBar.height() + 2);
    MenuBar.Move(MainBar.left() + MainBar.width() + 2, MainBar.top());
    TakeBarBackgrounds(*scheme);
  });
  step([&] {
    for (int i = 1; i <= kSlotsPerPage; ++i) shared.PageSlots(i) = AppSlot{};
    for (int i = 1; i <= 10; ++i) shared.AlarmList(i) = AlarmEntry{};
  });
  step([&] {
    ImTopB.ZOrder(1);
    ImTopH.ZOrder(1);
  });
  step([&] {
    Show();
    Refresh();
  });
  shared.FocusFree = -1;
  if (runtime.PrevInstance()) {
    platform.user.MessageBeep(MB_ICONWARNING);
    runtime.MsgBox("ぽこぽこ95は、既に起動されてます！！", vbOKOnly | vbExclamation, kAppTitle);
    // The running launcher may be minimised or covered, with no task bar
    // button to find it by: the second start brings it forward instead.
    runtime.ActivatePrevInstance();
    runtime.End();
  }
  runtime.DoEvents();
  step([&] {
    // Set ahead of ReadOptions, which can throw on a stored number that is too large; the first
    // page is then still the one loaded. The options must come before the page load, which looks
    // at Task to decide whether to fill the tray menu.
    shared.PageTop = 1;
    ReadOptions(store, shared);
  });
  step([&] { ReadFolderWindowClasses(store, shared); });
  step([&] { ReadToolCommands(store, runtime); });
  step([&] { app_.pages.LoadPageSlots(shared.PageTop); });
  step([&] {
    app_.slot_bar.DrawSlotIcons();
    // On screen at once: the rest of the start-up (the page label's first
    // font among it) would keep them off for milliseconds.
    MainBar.Refresh();
  });
  step([&] {
    // Read back from the window after the monitor correction, so home is where it really stands,
    // not the stored place.
    shared.HomeTop = ToInt32(top());
    shared.HomeLeft = ToInt32(left());
  });
  step([&] {
    const ScreenMetrics screen = platform.toolkit.Screen();
    // Twips to pixels, less 56: 28800 twips at 15 per pixel are 1920 pixels, which leaves 1864.
    WorkW = static_cast<float>(screen.width / shared.TwipsX - 56);
    WorkH = static_cast<float>(screen.height / shared.TwipsY - 56);
  });
  step([&] {
    if (shared.Temae == 1) {
      AppTopmostOn();
    } else {
      AppTopmostOff();
    }
  });
  step([&] { runtime.SetHelpFile(runtime.AppPath() + "/help/pok95.html"); });
  step([&] { ReadAlarms(store, shared); });
  step([&] { ReadFormPositions(store, shared); });
  step([&] { ReadNewList(store, shared); });
  // Set only after the positions and the recent-use list have had their reads: a session end
  // before this point must not write the empty starting values over the stored ones.
  state_read_ = true;
  step([&] {
    if (shared.Manbo == 1) app_.mascot.ShowTopmost();
  });
  step([&] {
    Font font = Picture2.font();
    // The font size follows the screen's scale: 15 twips per pixel give 9, 12 give 7.2.
    font.size = 0.6 * shared.TwipsX;
    Picture2.SetFont(font);
  });
  step([&] { app_.title_strip.ShowPageNo("1"); });
  ClockShow = -1;
  TMdatetime.SetEnabled(true);
}

}  // namespace poko
