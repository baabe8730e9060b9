/*
 * Carries state between the settings store and the Shared record. Start-up calls the Read
 * functions, which turn stored texts into numbers, lists and records; SaveOnExit writes a part of
 * them back at the end. Entries travel on their own through ReadEntry and AddEntrySettings, which
 * both pair kEntryKeys with AppSlot::Fields by position.
 */
#include "app/shared.h"

#include <algorithm>

#include "bars/tool_bar.h"
#include "platform/runtime.h"
#include "settings/settings_store.h"

namespace poko {

namespace {

// The fallback is a text because it takes the same path through ValInt16 as a stored value.
std::int16_t ReadNumber(SettingsStore& store, const std::string& section, const std::string& key,
                        const char* fallback) {
  return ValInt16(store.Get(section, key, fallback));
}

// Positions in twips; their stored texts are the same decimal numbers.
std::int32_t ReadPosition(SettingsStore& store, const std::string& section, const std::string& key) {
  // Held in 32 bits, as twips on a wide screen pass 32767: 3840 pixels at 15 are 57600.
  return ToInt32(Val(store.Get(section, key, "0")));
}

}  // namespace

// The values are read in the order written here, and a number that does not fit throws out of the
// function, so the options below it keep what they held. With nothing stored, most are off;
// LtSetFocus, Task and Swim start at 1 and ExpFG at 2.
void ReadOptions(SettingsStore& store, Shared& shared) {
  const std::string options = "CheckValue";
  shared.Temae = ReadNumber(store, options, "Temae", "0");
  shared.IconKa = ReadNumber(store, options, "IconKa", "0");
  shared.AlarmOff = ReadNumber(store, options, "AlarmOff", "0");
  shared.AlarmOtoOff = ReadNumber(store, options, "AlarmOtoOff", "0");
  shared.Manbo = ReadNumber(store, options, "Manbo", "0");
  shared.DrogDrop = ReadNumber(store, options, "DrogDrop", "0");
  shared.Kakurenbo = ReadNumber(store, options, "Kakurenbo", "0");
  // The eight places count from 0, in the keys K0 to K7 as in the array, unlike the lists in
  // Shared that count from 1.
  for (int place = 0; place < 8; ++place) {
    shared.KakurenboK[place] = ReadNumber(store, "Kakurenbo", "K" + std::to_string(place), "0");
  }
  shared.ExpFG = ReadNumber(store, options, "ExpFG", "2");
  shared.Button = ReadNumber(store, options, "Button", "0");
  shared.LtSetFocus = ReadNumber(store, options, "LtSetFocus", "1");
  // Stored 1 is held as true (-1): any non-zero number is true.
  shared.Folder = -ReadNumber(store, options, "Folder", "0") != 0;
  shared.Task = ReadNumber(store, options, "Task", "1");
  shared.Swim = ReadNumber(store, options, "Swim", "1");
}

void ReadFolderWindowClasses(SettingsStore& store, Shared& shared) {
  const std::string list = store.Get("Linux", "FolderWindowClasses", kDefaultFolderWindowClasses);
  // Emptied first, so that a repeated read replaces the names instead of adding to them.
  shared.FolderWindowClasses.clear();
  std::size_t start = 0;
  while (start <= list.size()) {
    // The min turns "not found" into the end of the text, so the last name needs no closing
    // semicolon. Start then becomes size + 1, which ends the loop.
    const std::size_t end = std::min(list.find(';', start), list.size());
    // Skips empty pieces: "a;;b" gives a and b, and an empty text gives no names.
    if (end > start) shared.FolderWindowClasses.push_back(list.substr(start, end - start));
    start = end + 1;
  }
}

void ReadToolCommands(SettingsStore& store, Runtime& runtime) {
  const SectionValues tools = store.ReadSection("Tools");
  for (int button = 1; button <= ToolBar::kToolButtons; ++button) {
    const std::string key = "Tool" + std::to_string(button);
    // Has is asked rather than testing the text, because a command stored as empty is handed over
    // as well, while a missing key leaves the run time's own command alone.
    if (tools.Has(key)) runtime.SetToolCommand(ToolBar::DesignedFile(button), tools.Get(key));
  }
  const SectionValues linux_settings = store.ReadSection("Linux");
  if (linux_settings.Has("EndSessionCommand")) {
    runtime.SetEndSessionCommand(linux_settings.Get("EndSessionCommand"));
  }
}

void ReadAlarms(SettingsStore& store, Shared& shared) {
  for (int i = 1; i <= 10; ++i) {
    const std::string jikoku = store.Get("Alarm", "Jikoku" + std::to_string(i));
    // Utf8PrefixBytes turns the limit of 5 into a length in bytes for substr, so "07:30:00" is
    // held as "07:30" and a shorter text stays whole.
    shared.AlarmList(i).Jikoku = jikoku.substr(0, Utf8PrefixBytes(jikoku, 5, nullptr));
    shared.AlarmList(i).Message = store.Get("Alarm", "Message" + std::to_string(i));
  }
}

void ReadFormPositions(SettingsStore& store, Shared& shared) {
  shared.SetteiTop = ReadPosition(store, "FormSettei", "Top");
  shared.SetteiLeft = ReadPosition(store, "FormSettei", "Left");
  shared.AlarmSetTop = ReadPosition(store, "FormAlarmSet", "Top");
  shared.AlarmSetLeft = ReadPosition(store, "FormAlarmSet", "Left");
  shared.ManboTop = ReadPosition(store, "FormManbo", "Top");
  shared.ManboLeft = ReadPosition(store, "FormManbo", "Left");
}

// Page and No land in fixed-width texts of 3 and 2, Name in an ordinary string; the sections run
// from New1 to New10.
void ReadNewList(SettingsStore& store, Shared& shared) {
  for (int i = 1; i <= 10; ++i) {
    const std::string section = "New" + std::to_string(i);
    NewEntry& entry = shared.NewList(i);
    entry.Page = store.Get(section, "Page");
    entry.No = store.Get(section, "No");
    entry.Name = store.Get(section, "Name");
  }
}

AppSlot ReadEntry(SettingsStore& store, int slot_number) {
  const SectionValues values = store.ReadSection(EntrySection(slot_number));
  AppSlot entry;
  const auto fields = entry.Fields();
  // Writes through pointers into entry, matched by index: a change to the order of kEntryKeys must
  // be made in both Fields versions too, or values land in the wrong members.
  for (std::size_t k = 0; k < kEntryKeys.size(); ++k) *fields[k] = values.Get(kEntryKeys[k]);
  return entry;
}

// Only appends, saving nothing itself, so a caller can gather several entries and hand them to
// SaveTogether at once.
void AddEntrySettings(std::vector<SettingsStore::Setting>& settings, int slot_number,
                      const AppSlot& entry) {
  const std::string section = EntrySection(slot_number);
  const auto fields = entry.Fields();
  for (std::size_t k = 0; k < kEntryKeys.size(); ++k) {
    settings.push_back({section, kEntryKeys[k], *fields[k]});
  }
}

// Collects 34 settings before touching the store: four editor positions and three values for each
// of the ten recent positions. Empty positions are written as well, which clears what an earlier
// run stored there.
void SaveOnExit(SettingsStore& store, const Shared& shared) {
  std::vector<SettingsStore::Setting> settings = {
      {"FormSettei", "Top", std::to_string(shared.SetteiTop)},
      {"FormSettei", "Left", std::to_string(shared.SetteiLeft)},
      {"FormAlarmSet", "Top", std::to_string(shared.AlarmSetTop)},
      {"FormAlarmSet", "Left", std::to_string(shared.AlarmSetLeft)},
  };
  for (int i = 1; i <= 10; ++i) {
    const std::string section = "New" + std::to_string(i);
    const NewEntry& entry = shared.NewList(i);
    settings.push_back({section, "Page", entry.Page});
    settings.push_back({section, "No", entry.No});
    settings.push_back({section, "Name", entry.Name});
  }
  // All or none: half a list would pair one entry's page with another's slot.
  store.SaveTogether(settings);
}

}  // namespace poko
