#include "clock/clock_tick.h"

#include "app/app.h"

namespace poko {

ClockTick::ClockTick(App& app) : app_(app) {
  app_.form_app.TMdatetime.on_timer = [this] { Tick(); };
}

void ClockTick::Tick() {
  FormApp& form = app_.form_app;
  if (form.ClockShow == -1) {
    Runtime& runtime = app_.platform.runtime;
    // Made in a text kept from tick to tick: nine ticks in ten find the
    // clock showing this second already, and need no memory of their own.
    clock_text_ = runtime.DateText();
    clock_text_ += "   ";
    clock_text_ += runtime.TimeText();
    if (!app_.title_strip.Shows(clock_text_, kCyan)) {
      app_.title_strip.DrawStripText(clock_text_, kCyan);
    }
  }
  if (!form.TxtAppNo.text().empty()) {
    ++AppNoTicks;
  } else {
    AppNoTicks = 0;
  }
  if (AppNoTicks == kAppNoTicks) {
    form.TxtAppNo.SetVisible(false);
    form.TxtAppNo.SetText("");
  }
  if (app_.shared.AlarmOff == 0) app_.alarms.CheckAlarms();
  app_.cursor_watch.Watch();
}

}  // namespace poko
