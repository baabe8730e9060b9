// Reading what can still be read from a damaged settings file.
#include <map>
#include <utility>

#include "settings/entry_sections.h"
#include "settings/settings_store.h"
#include "settings/sqlite_calls.h"

namespace poko {

using sqlite::AsciiLower;
using sqlite::BindStatic;
using sqlite::BindText;
using sqlite::ColumnText;
using sqlite::FileUri;
using sqlite::IsDamage;
using sqlite::Prepare;

std::vector<SettingsStore::Setting> SettingsStore::Salvage(const std::string& path) {
  Database db;
  Statement forward, backward, probe;
  // Read-only, or the file alone where no shared-memory file can be made.
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* raw = nullptr;
    const std::string uri = FileUri(path, query);
    sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db.reset(raw);
    forward = Prepare(db.get(),
                      "SELECT section, key, value FROM settings WHERE app = ?1 ORDER BY section, key");
    backward = Prepare(db.get(),
                       "SELECT section, key, value FROM settings WHERE app = ?1"
                       " ORDER BY section DESC, key DESC");
    probe = Prepare(db.get(), "SELECT section, key, value FROM settings WHERE app = ?1 AND section = ?2");
    if (forward && backward && probe) break;
    if (IsDamage(sqlite3_extended_errcode(db.get()))) return {};
  }
  if (!forward || !backward || !probe) return {};

  // Keyed without regard to ASCII case, as the table compares them.
  std::map<std::pair<std::string, std::string>, Setting> found;
  // Reads until the statement meets the damage; whether it read to its end.
  auto read = [&found](sqlite3_stmt* statement) {
    BindStatic(statement, 1, SettingsStore::kApp);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      Setting setting{ColumnText(statement, 0), ColumnText(statement, 1), ColumnText(statement, 2)};
      found.try_emplace({AsciiLower(setting.section), AsciiLower(setting.key)}, std::move(setting));
    }
    sqlite3_reset(statement);
    return step == SQLITE_DONE;
  };
  // The damage may lie outside our rows, and then one scan reads them all.
  if (!read(forward.get())) {
    read(backward.get());
    // Each entry's own search may pass by the damage that stopped the scans.
    for (int number = 1; number <= kLastSlotNumber; ++number) {
      const std::string section = EntrySection(number);
      BindText(probe.get(), 2, section);
      read(probe.get());
    }
  }
  std::vector<Setting> settings;
  settings.reserve(found.size());
  for (auto& [name, setting] : found) settings.push_back(std::move(setting));
  return settings;
}

}  // namespace poko
