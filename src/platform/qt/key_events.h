// Qt key events as the windows' key events.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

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

}  // namespace poko::qt
