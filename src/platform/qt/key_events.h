// Qt key events as the windows' key events.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/controls.h"

namespace poko::qt {

// Shift bits: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftBits(Qt::KeyboardModifiers modifiers);
// The key code KeyDown gets (33 Page Up ... 40 Down, "0" 48, "A" 65,
// F1 112 ...); 0 for a key the windows have no code for.
std::int16_t KeyCode(const QKeyEvent& event);
// The character code a key press delivers to KeyPress: printable characters
// and the control characters (Enter 13, Backspace 8, Esc 27 ...); none for
// keys without a character (arrows, function keys) and for Delete.
std::optional<std::int16_t> KeyAscii(const QKeyEvent& event);
// The key press that types the character a KeyPress handler put in place of
// the one the event typed.
QKeyEvent ReplacedKey(const QKeyEvent& event, std::int16_t key_ascii);

// Hands the character a key press types to the control's KeyPress handler
// before the widget sees the key, then runs the widget's own handling
// (handle, given a QKeyEvent&) with the key, with the character the handler
// put in its place, or not at all when the handler discarded it (0). The
// handler may unload the form: control is the widget's own pointer to it,
// which the peer clears when it goes, and is read again afterwards.
template <typename C, typename Handle>
void PressKey(C* const& control, QKeyEvent& event, Handle&& handle) {
  static_assert(std::is_base_of_v<Control, C>);
  const std::optional<std::int16_t> typed = KeyAscii(event);
  if (!control || !typed || !control->on_key_press) {
    handle(event);
    return;
  }
  std::int16_t key_ascii = *typed;
  control->on_key_press(key_ascii);
  if (!control || key_ascii == 0) return;
  if (key_ascii == *typed) {
    handle(event);
    return;
  }
  QKeyEvent replaced = ReplacedKey(event, key_ascii);
  handle(replaced);
}

}  // namespace poko::qt
