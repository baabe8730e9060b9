// Where the entries are stored: one section per global slot number.
#pragma once

#include <string>

namespace poko {

// The highest global slot number: slot numbers are signed 16-bit.
inline constexpr int kLastSlotNumber = 32767;

// The section holding the entry of a global slot number.
inline std::string EntrySection(int slot_number) { return "App" + std::to_string(slot_number); }

}  // namespace poko
