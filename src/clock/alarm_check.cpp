#include "clock/alarm_check.h"

#include "app/app.h"
#include "app/error_handling.h"

namespace poko {

namespace {

// A part of the time text put after "0" and cut to its last two characters:
// "7" gives "07", "07" stays.
std::string TwoDigits(const std::string& part) {
  const std::string padded = "0" + part;
  return padded.substr(padded.size() - 2);
}

// "HH:MM" of a time text whose hours come before its first colon and whose
// minutes lie between the first and the second; "" for a text without a colon.
std::string HoursAndMinutes(const std::string& time_text) {
  const auto first = time_text.find(':');
  if (first == std::string::npos) return "";
  const auto second = time_text.find(':', first + 1);
  const std::string minutes = time_text.substr(
      first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  return TwoDigits(time_text.substr(0, first)) + ":" + TwoDigits(minutes);
}

}  // namespace

void AlarmCheck::RearmOnNewDay() {
  const std::string today = app_.platform.runtime.DateText();
  if (today == date_) return;
  // Start-up has just read the alarms: the first check only notes the day.
  const bool new_day = !date_.empty();
  date_ = today;
  if (!new_day) return;
  ReadAlarms(app_.store, app_.shared);
  // An open editor would hand its rows back when it closes, fired ones
  // empty; it shows what the store holds, which is what its clicks stored.
  if (app_.forms.alarm_set.loaded()) app_.forms.alarm_set().ShowAlarmList();
}

void AlarmCheck::CheckAlarms() {
  Shared& shared = app_.shared;
  PassOverSilently([this] { RearmOnNewDay(); });
  std::string now;
  PassOverSilently([&] { now = HoursAndMinutes(app_.platform.runtime.TimeText()); });
  // An empty list entry never matches, nor does a time that is not HH:MM.
  if (now.empty()) return;
  for (int i = 1; i <= 10; ++i) {
    AlarmEntry& alarm = shared.AlarmList(i);
    if (alarm.Jikoku != now) continue;
    if (shared.AlarmOtoOff != 1) {
      PassOverSilently([this] { app_.platform.user.MessageBeep(MB_ICONWARNING); });
    }
    if (!alarm.Message.empty()) {
      // The window reads its message from the list while it loads, which
      // happens here; one already open keeps its own.
      shared.PassNo = static_cast<std::int16_t>(i);
      PassOverSilently([this] { app_.forms.alarm2().Show(); });
    }
    alarm = AlarmEntry{};
  }
}

}  // namespace poko
