/*
 * Runs the tray icon and its pop-up menu. The constructor wires the handlers, Load shows the icon
 * and fills the menu from the current page, and unloading stops the timer and hides the icon.
 * Mouse presses on the icon either restore the main window or open the menu, whose slot items
 * start programs through the launcher.
 */
#include "bars/form_task.h"

#include "app/app.h"
#include "app/error_handling.h"

namespace poko {

namespace {

constexpr int kSwimIntervalMs = 1000;

}  // namespace

std::string FormTask::SlotCaption(const AppSlot& entry) {
  if (!entry.AppName.empty()) return entry.AppName;
  // An entry with a program but no title still needs something to click, hence the "?".
  return entry.ExeName.empty() ? "" : "?";
}

FormTask::FormTask(App& app) : Form("FormTask"), app_(app) {
  SetFramed(false);
  SetCaption("Form1");
  for (Image* image : {&Image1, &Image2}) {
    image->Move(0, 0, 480, 480);
    image->SetVisible(false);
  }
  Image1.SetPicture(app_.OwnPicture("trayswim1.png"));
  Image2.SetPicture(app_.OwnPicture("trayswim2.png"));
  Timer1.SetInterval(kSwimIntervalMs);
  Timer1.SetEnabled(false);
  // These numbers stand only until Load. Items from 11 on are fixed, so kSlotsPerPage must not
  // exceed 10.
  for (int i = 1; i <= kSlotsPerPage; ++i) M(i).SetCaption(std::to_string(i));
  M(11).SetCaption(MenuItem::kSeparator);
  M(kExitItem).SetCaption("ぽこ終了");
  M(13).SetCaption(MenuItem::kSeparator);
  // The cancel item gets no click handler: choosing it has no effect of its own.
  M(kCancelItem).SetCaption("ｷｬﾝｾﾙ");

  Tray.on_mouse_down = [this](const MouseEvent& event) { IconMouseDown(event); };
  Timer1.on_timer = [this] { Swim(); };
  for (int i = 1; i <= kSlotsPerPage; ++i) M(i).on_click = [this, i] { LaunchSlot(i); };
  M(kExitItem).on_click = [this] { EndAtOnce(); };
  // The icon goes with the window; the form object itself may stay until
  // the window is next touched, and must not swim meanwhile.
  on_unload = [this] {
    Timer1.SetEnabled(false);
    Tray.SetVisible(false);
  };
}

void FormTask::Load() {
  Tray.SetPicture(Image1.picture());
  Tray.SetToolTip(kToolTip);
  Tray.SetVisible(true);
  // The captions are copied here, while LaunchSlot reads the slot again at the click.
  for (int i = 1; i <= kSlotsPerPage; ++i) M(i).SetCaption(SlotCaption(app_.shared.PageSlots(i)));
  Timer1.SetEnabled(app_.shared.Swim != 0);
}

void FormTask::IconMouseDown(const MouseEvent& event) {
  PassOverSilently([&] {
    if (event.button == 1) {
      app_.form_app.RestoreAndFocus();
    } else if (event.button == 2) {
      // Button 2 is the right one; buttons other than left and right do nothing.
      a.Popup();
    }
  });
}

void FormTask::Swim() {
  // The complement flips between 0 and -1 (~0 is -1, ~-1 is 0), so from 0 the first tick shows
  // Image2.
  SwimPhase = static_cast<std::int16_t>(~SwimPhase);
  Tray.SetPicture(SwimPhase == -1 ? Image2.picture() : Image1.picture());
}

void FormTask::LaunchSlot(int slot) {
  const AppSlot& entry = app_.shared.PageSlots(slot);
  if (entry.ExeName.empty()) return;
  // No recent-use note, no minimising, template mode as it was: the menu
  // starts the entry and nothing else.
  BeepAndGoOn(app_.platform.user, [&] {
    // The launcher's number is one above the stored flag: "2" gives 3, and an empty flag counts as
    // 0 and gives 1.
    app_.launcher.LaunchSlot(entry.ExeName, entry.WorkDir, ToInt16(Val(entry.SizeFlag) + 1), false);
  });
}

void FormTask::EndAtOnce() {
  const Shared& shared = app_.shared;
  // The mascot and the tray are closed first, each only if its flag is 1, because End comes last.
  if (shared.Manbo == 1) app_.mascot.Close();
  if (shared.Task == 1) app_.tray.Unload();
  app_.platform.runtime.End();
}

}  // namespace poko
