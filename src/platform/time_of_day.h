// The texts taken as a time of day when the clock is set.
#pragma once

#include <optional>
#include <string>

namespace poko {

// The seconds since midnight of "H:MM" or "H:MM:SS" in 24-hour form (hours
// 0 to 23 with one or two digits, minutes and seconds 00 to 59 with two);
// nothing for any other text, spaces included.
std::optional<int> SecondOfDay(const std::string& text);

}  // namespace poko
