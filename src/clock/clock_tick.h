// The main window's 100 ms tick: the clock in the title strip and the
// time-out of the typed entry number.
#pragma once

#include <cstdint>
#include <string>

namespace poko {

struct App;

class ClockTick {
 public:
  static constexpr int kIntervalMs = 100;
  // Ticks the entry-number box stays after it first got text (3 seconds).
  static constexpr int kAppNoTicks = 30;

  // Wires TMdatetime.
  explicit ClockTick(App& app);

  void Tick();

 private:
  App& app_;
  std::int16_t AppNoTicks = 0;
  std::string clock_text_;
};

}  // namespace poko
