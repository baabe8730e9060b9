// The state every window shares, its records, and the reads and writes of
// that state at start-up and at the orderly end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "settings/entry_sections.h"
#include "settings/settings_store.h"
#include "settings/values.h"

namespace poko {

class Runtime;

inline constexpr const char* kAppTitle = "ぽこぽこ95";

// A fixed array indexed from 1, as the windows number slots and positions.
// An index outside 1..N raises the subscript failure.
template <typename T, int N>
class Numbered {
 public:
  T& operator()(int index) { return items_[Checked(index)]; }
  const T& operator()(int index) const { return items_[Checked(index)]; }
  static constexpr int size() { return N; }

 private:
  static std::size_t Checked(int index) {
    if (index < 1 || index > N) throw Failure(FailureKind::kSubscriptOutOfRange);
    return static_cast<std::size_t>(index - 1);
  }
  std::array<T, N> items_{};
};

// The keys of an entry's section, in the order they are written.
inline constexpr std::array<const char*, 9> kEntryKeys = {
    "AppName", "ExeName", "SorceDir", "SorceKaku", "WorkDir", "HinaDir", "SizeFlag", "IconFile", "IconNo"};

// One entry, as stored in section "App" + its global slot number.
struct AppSlot {
  std::string AppName, ExeName, SorceDir, SorceKaku, WorkDir, HinaDir, SizeFlag, IconFile, IconNo;

  // The fields in the order of kEntryKeys.
  std::array<std::string*, 9> Fields() {
    return {&AppName, &ExeName, &SorceDir, &SorceKaku, &WorkDir, &HinaDir, &SizeFlag, &IconFile, &IconNo};
  }
  std::array<const std::string*, 9> Fields() const {
    return {&AppName, &ExeName, &SorceDir, &SorceKaku, &WorkDir, &HinaDir, &SizeFlag, &IconFile, &IconNo};
  }
};

// One position of the recent-use list.
struct NewEntry {
  FixedText<3> Page;
  FixedText<2> No;
  std::string Name;
};

struct AlarmEntry {
  std::string Jikoku;  // HH:MM or empty
  std::string Message;
};

inline constexpr int kSlotsPerPage = 10;
inline constexpr int kLastPage = 3276;  // the last page whose slots all fit in 16 bits

// The entry of a global slot number, in one read; missing keys read as "".
AppSlot ReadEntry(SettingsStore& store, int slot_number);
// The nine saves that write entry to a global slot number, in key order,
// added to settings (for one transaction).
void AddEntrySettings(std::vector<SettingsStore::Setting>& settings, int slot_number,
                      const AppSlot& entry);

struct Shared {
  std::int16_t PageTop = 1;   // global number of the first slot shown
  std::int16_t SelSlot = 0;   // slot a click or a typed launch acts on
  std::int16_t OnSlot = 0;    // slot under the pointer (recent view: position)
  std::int16_t OnTool = 0;    // tool bar button under the pointer
  std::int16_t HinaMode = 0;  // template mode: -1 on
  std::string PageBeforeRecent;  // the page label shown when the recent view opened
  Numbered<AppSlot, kSlotsPerPage> PageSlots;
  Numbered<AlarmEntry, 10> AlarmList;
  Numbered<NewEntry, 10> NewList;
  std::array<std::int16_t, 8> KakurenboK{};
  std::int16_t FocusFree = 0;  // -1 while the main window may take the focus on pointer moves
  // A hand-over from a window to the one it opens next (a dropped path, a
  // page number); meaningful only between setting it and that opening.
  std::string PassText;
  // A number handed over in the same way: the add-in the version window
  // hands back to the tool bar (10 to 13), 0 for none.
  std::int16_t PassNo = 0;
  // The entry editor's icon file, and the browse button that last opened
  // its browse panel (1 to 6, 0 before any).
  std::string IconPath;
  std::int16_t BrowseTarget = 0;
  std::int16_t TwipsX = 15;
  std::int16_t TwipsY = 15;

  // Options, 1 on and 0 off unless said.
  std::int16_t Temae = 0, IconKa = 0, AlarmOff = 0, AlarmOtoOff = 0, Manbo = 0, DrogDrop = 0,
               Kakurenbo = 0, Button = 0, LtSetFocus = 0, Task = 0, Swim = 0;
  std::int16_t ExpFG = 0;  // 1 to 3
  bool Folder = false;
  // Class names of folder windows, compared without regard to ASCII case.
  std::vector<std::string> FolderWindowClasses;

  // Where the entry editor, the alarm editor and the mascot open (twips;
  // 32 bits, since a 4K screen is 57600 twips wide).
  std::int32_t SetteiTop = 0, SetteiLeft = 0, AlarmSetTop = 0, AlarmSetLeft = 0, ManboTop = 0,
               ManboLeft = 0;
  // The main window's home position (twips).
  std::int32_t HomeTop = 0, HomeLeft = 0;
};

// Window classes of the file manager's folder windows, separated by ";".
inline constexpr const char* kDefaultFolderWindowClasses =
    "pcmanfm;Thunar;Nautilus;org.gnome.Nautilus;Nemo;Caja;dolphin";

// Start-up reads. Each raises the overflow failure at the first stored
// number outside 16 bits (positions: 32 bits), leaving the values after it
// as they were.
void ReadOptions(SettingsStore& store, Shared& shared);
void ReadAlarms(SettingsStore& store, Shared& shared);
void ReadFormPositions(SettingsStore& store, Shared& shared);
void ReadNewList(SettingsStore& store, Shared& shared);

// The class names of folder windows ("Linux"/"FolderWindowClasses").
void ReadFolderWindowClasses(SettingsStore& store, Shared& shared);

// Hands the user's own command lines to the run time: those of the tool bar's
// tools ("Tools"/"Tool1" to "Tool17"), each one stored, an empty one too,
// and the one that opens the session's end dialog ("Linux"/"EndSessionCommand").
void ReadToolCommands(SettingsStore& store, Runtime& runtime);

// The orderly end's writes, in one transaction: the two editor positions
// and the recent-use list.
void SaveOnExit(SettingsStore& store, const Shared& shared);

}  // namespace poko
