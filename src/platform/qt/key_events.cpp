/*
 * Translates between Qt's key events and the numeric codes the controls' handlers use. Modifiers
 * become a bit mask, keys become key codes, and typed text becomes a character code. ReplacedKey
 * goes the other way, building a press from a character.
 */
#include "platform/qt/key_events.h"

namespace poko::qt {

std::int16_t ShiftBits(Qt::KeyboardModifiers modifiers) {
  std::int16_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= 1;
  if (modifiers & Qt::ControlModifier) bits |= 2;
  if (modifiers & Qt::AltModifier) bits |= 4;
  return bits;
}

std::int16_t KeyCode(const QKeyEvent& event) {
  const int key = event.key();
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
    return static_cast<std::int16_t>(key);  // Qt's codes are the ASCII ones here
  }
  // Relies on Qt numbering the function keys in sequence: F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

std::optional<std::int16_t> KeyAscii(const QKeyEvent& event) {
  const QString text = event.text();
  // No text, or text of several UTF-16 units, gives no character; 0x7F is what Delete types.
  if (text.size() != 1 || text.at(0).unicode() == 0x7F) return std::nullopt;
  return static_cast<std::int16_t>(text.at(0).unicode());
}

QKeyEvent ReplacedKey(const QKeyEvent& event, std::int16_t key_ascii) {
  // Codes above 0x7FFF are negative in 16 signed bits; the unsigned step restores them, so -30050
  // becomes 0x8A9E again.
  const QChar character(static_cast<char16_t>(static_cast<std::uint16_t>(key_ascii)));
  // Other characters carry no key of their own, leaving the widget to go by the text.
  int key = Qt::Key_unknown;
  if (key_ascii == 8) key = Qt::Key_Backspace;
  if (key_ascii == 13) key = Qt::Key_Return;
  if (key_ascii == 27) key = Qt::Key_Escape;
  // Ctrl and Alt are dropped, so that the replacement counts as typing and not as a shortcut.
  return QKeyEvent(QEvent::KeyPress, key, event.modifiers() & Qt::ShiftModifier, QString(character),
                   event.isAutoRepeat());
}

}  // namespace poko::qt
