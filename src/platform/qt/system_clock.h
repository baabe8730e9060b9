// The computer's clock, set through systemd-timedated on the system bus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace poko::qt {

// Today's date at the time of day (time_of_day.h) in local time, in
// microseconds since the epoch; nothing for a text that is no time of day.
std::optional<std::int64_t> TodayAt(const std::string& time_text);

// Asks timedated to set the clock to today at time_text; false, with nothing
// sent, for a text that is no time of day. The call allows the system to
// ask the user for the right and is not awaited: a refusal, no system bus
// or no timedated on it is passed over.
bool SetClock(const std::string& time_text);

}  // namespace poko::qt
