// The daily alarms' check, run by the main window's tick: an alarm whose
// time of day has come beeps and shows its message, once on the first tick
// of its minute. A fired alarm is disarmed in memory; every alarm is armed
// again from the store at the first check of a new day.
#pragma once

#include <string>

namespace poko {

struct App;

class AlarmCheck {
 public:
  explicit AlarmCheck(App& app) : app_(app) {}

  // Passes over every failure and reports nothing.
  void CheckAlarms();

 private:
  // Reads the stored alarms anew when the date has changed since the last
  // check, into the list and an open editor's rows.
  void RearmOnNewDay();

  App& app_;
  std::string date_;  // the date text of the last check; "" before the first
};

}  // namespace poko
