/*
 * Splits a text at its colons into groups of digits, checks their count and lengths, and only then
 * converts them.
 */
#include "platform/time_of_day.h"

#include <vector>

namespace poko {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> SecondOfDay(const std::string& text) {
  // Begins with one empty part: "7:" gives "7" and "", refused below by length.
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == ':') {
      parts.emplace_back();
    } else if (IsDigit(c)) {
      parts.back() += c;
    } else {
      return std::nullopt;
    }
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  if (parts[0].empty() || parts[0].size() > 2) return std::nullopt;
  for (std::size_t k = 1; k < parts.size(); ++k) {
    if (parts[k].size() != 2) return std::nullopt;
  }
  // At most two digits each by now, so stoi cannot throw; "1:02:03" gives 3723.
  const int hours = std::stoi(parts[0]);
  const int minutes = std::stoi(parts[1]);
  const int seconds = parts.size() == 3 ? std::stoi(parts[2]) : 0;
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  return (hours * 60 + minutes) * 60 + seconds;
}

}  // namespace poko
