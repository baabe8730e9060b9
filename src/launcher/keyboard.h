// Keyboard control of the main window: page keys, Home, typed entry numbers.
#pragma once

#include <cstdint>

namespace poko {

struct App;

class Keyboard {
 public:
  // Wires the main window's own key events, which see every key first.
  explicit Keyboard(App& app);

  void KeyDown(std::int16_t key_code);
  void KeyPress(std::int16_t key_ascii);

 private:
  void JumpPages(int pages);
  App& app_;
};

}  // namespace poko
