// MessageBeep: freedesktop sound theme events, the X bell as fallback.
#pragma once

#include <cstdint>
#include <memory>

namespace poko::host {

class EventSound {
 public:
  EventSound();
  // Stops a sound still playing.
  ~EventSound();
  EventSound(const EventSound&) = delete;
  EventSound& operator=(const EventSound&) = delete;

  // Plays the sound theme event for a MessageBeep type (MB_ICONWARNING
  // "dialog-warning", MB_ICONQUESTION "dialog-question", MB_ICONERROR
  // "dialog-error", anything else "bell") through libcanberra; when it cannot
  // play (no driver, no sound device, the event missing from the theme) rings
  // the X bell on a display connection of its own. All of this happens on a
  // thread of its own, so the caller never waits; beeps asked for while
  // several are still waiting are dropped.
  void Play(std::uint32_t beep_type) noexcept;

 private:
  class Player;
  std::unique_ptr<Player> player_;
};

}  // namespace poko::host
