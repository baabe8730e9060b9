// The settings store when every one of the 32767 slots holds an entry:
// loading one page, and one durable save of an entry key.
//
// The store lives in a temporary folder under TMPDIR (else /tmp); put that
// on the disk the settings live on for honest figures of the durable save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "settings/settings_store.h"
#include "tests/support/fakes.h"

namespace {

constexpr int kLastSlot = 32767;
constexpr int kSlotsPerPage = 10;
constexpr int kPages = kLastSlot / kSlotsPerPage;
constexpr std::array<const char*, 9> kEntryKeys = {"AppName",   "ExeName",  "SorceDir",
                                                   "SorceKaku", "WorkDir",  "HinaDir",
                                                   "SizeFlag",  "IconFile", "IconNo"};

std::string Section(int slot) { return "App" + std::to_string(slot); }

// A value of the size a real entry has.
std::string EntryValue(int slot, std::size_t key) {
  const std::string n = std::to_string(slot);
  switch (key) {
    case 0:
      return "アプリケーション " + n;
    case 1:
      return "/usr/local/bin/program-" + n + " --open";
    case 2:
      return "/home/user/Documents/data-" + n;
    case 3:
      return "TXT;DOC;CSV;";
    case 4:
      return "/home/user/work-" + n;
    case 5:
      return "/home/user/Templates/" + n;
    case 6:
      return "0";
    case 7:
      return "/usr/share/icons/hicolor/32x32/apps/program-" + n + ".png";
    default:
      return "0";
  }
}

struct CloseDatabase {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

// Fills every slot in one transaction: through the store each of the 294903
// saves would be a durable transaction of its own. The store makes the file
// and its table at its first save, an option's.
bool FillAllSlots(const std::string& path) {
  { poko::SettingsStore(path).Save("CheckValue", "FormColor", "B"); }
  sqlite3* raw = nullptr;
  sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  const std::unique_ptr<sqlite3, CloseDatabase> db(raw);
  sqlite3_stmt* prepared = nullptr;
  if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db.get(),
                         "INSERT INTO settings(app, section, key, value) VALUES(?1, ?2, ?3, ?4)",
                         -1, &prepared, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "store_bench: %s\n", sqlite3_errmsg(db.get()));
    return false;
  }
  const std::unique_ptr<sqlite3_stmt, FinalizeStatement> insert(prepared);
  for (int slot = 1; slot <= kLastSlot; ++slot) {
    const std::string section = Section(slot);
    for (std::size_t key = 0; key < kEntryKeys.size(); ++key) {
      const std::string value = EntryValue(slot, key);
      sqlite3_bind_text(insert.get(), 1, poko::SettingsStore::kApp, -1, SQLITE_STATIC);
      sqlite3_bind_text(insert.get(), 2, section.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(insert.get(), 3, kEntryKeys[key], -1, SQLITE_STATIC);
      sqlite3_bind_text(insert.get(), 4, value.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        std::fprintf(stderr, "store_bench: %s\n", sqlite3_errmsg(db.get()));
        return false;
      }
      sqlite3_reset(insert.get());
    }
  }
  return sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// LoadPageSlots of the main window, over the fake platform: only the store
// is real here.
void LoadOnePage(benchmark::State& state, poko::SettingsStore& store) {
  poko::testing::FakePlatform fakes;
  poko::App app(fakes.platform, store);
  int page_index = 0;
  for (auto _ : state) {
    // Stride over the whole store rather than reading one page again.
    page_index = (page_index + 997) % kPages;
    app.pages.LoadPageSlots(static_cast<std::int16_t>(page_index * kSlotsPerPage + 1));
    benchmark::DoNotOptimize(app.shared.PageSlots(1).ExeName.data());
  }
  state.SetLabel("target <= 0.5 ms");
}

void SaveOneEntryKey(benchmark::State& state, poko::SettingsStore& store) {
  int round = 0;
  for (auto _ : state) {
    ++round;
    store.Save(Section(round % kLastSlot + 1), "AppName", EntryValue(round, 0));
  }
  state.SetLabel("target <= 5 ms");
}

// A folder of our own under TMPDIR, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-bench.XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const TempFolder folder;
  if (folder.path().empty()) {
    std::perror("store_bench: temporary folder");
    return 1;
  }
  const std::string path = folder.path() + "/settings.db";
  if (!FillAllSlots(path)) return 1;
  poko::SettingsStore store(path);

  benchmark::RegisterBenchmark("Store/LoadOnePage", LoadOnePage, std::ref(store))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Store/SaveOneEntryKey", SaveOneEntryKey, std::ref(store))
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
