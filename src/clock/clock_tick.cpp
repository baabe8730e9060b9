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
    const std::string text = runtime.DateText() + "   " + runtime.TimeText();
    // Nine ticks in ten find the clock showing this second already.
    if (!app_.title_strip.Shows(text, kCyan)) app_.title_strip.DrawStripText(text, kCyan);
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
}

}  // namespace poko
