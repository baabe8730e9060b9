// MessageBeep: freedesktop sound theme events, the X bell as fallback.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace poko::host {

class EventSound {
 public:
  // library: the libcanberra opened at the first sound.
  explicit EventSound(std::string library = "libcanberra.so.0");
  // Stops a sound still playing.
  ~EventSound();
  EventSound(const EventSound&) = delete;
  EventSound& operator=(const EventSound&) = delete;

  // Plays the sound theme event for a MessageBeep type (MB_ICONWARNING
  // "dialog-warning", MB_ICONQUESTION "dialog-question", MB_ICONERROR
  // "dialog-error", anything else "bell") through libcanberra; when it cannot
  // play (no libcanberra, no driver, no sound device, the event missing from
  // the theme) rings the X bell on a display connection of its own. All of
  // this happens on a thread of its own, started at the first beep, so the
  // caller never waits; beeps asked for while several are still waiting are
  // dropped.
  void Play(std::uint32_t beep_type) noexcept;

 private:
  class Player;
  const std::string library_;
  std::mutex starting_;
  std::unique_ptr<Player> player_;  // made at the first beep
};

}  // namespace poko::host
