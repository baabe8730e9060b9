// The per-user settings store: (application, section, key) -> text, in SQLite.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace poko {

// Raised when the file exists but is no usable database (damaged, not a
// database, unreadable). The caller decides what becomes of the file.
class StoreDamaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// All keys of one section, as one read gives them.
class SectionValues {
 public:
  // The value of key (ASCII case ignored), or fallback when it is missing.
  const std::string& Get(const std::string& key, const std::string& fallback = kEmpty) const;
  void Add(std::string key, std::string value);

 private:
  static const std::string kEmpty;
  std::vector<std::pair<std::string, std::string>> values_;
};

// Every operation works on application "POKOPOKO". Sections and keys are
// compared without regard to ASCII case. Each save is its own durable
// transaction. Failing operations raise Failure(kSettingsStore).
class SettingsStore {
 public:
  static constexpr const char* kApp = "POKOPOKO";

  // Opens the file, creating it (and its folder) when missing. A file the
  // user may not write is opened read-only: reads work, saves fail.
  // ":memory:" gives a store that lives only as long as the object.
  explicit SettingsStore(const std::string& path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback = "");
  // One read for a whole section: what a page load wants, ten times.
  SectionValues ReadSection(const std::string& section);
  void Save(const std::string& section, const std::string& key, const std::string& value);
  // Saves all of them, in their order, in one transaction: all or none.
  struct Setting {
    std::string section, key, value;
  };
  void SaveTogether(const std::vector<Setting>& settings);
  void DeleteSection(const std::string& section);

  const std::string& path() const { return path_; }
  bool read_only() const { return read_only_; }

  // $XDG_CONFIG_HOME/pokopoko95/settings.db, or POKOPOKO_SETTINGS when set.
  static std::string DefaultPath();

 private:
  struct CloseDatabase {
    void operator()(sqlite3* db) const noexcept;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const noexcept;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  Statement Prepare(const char* sql);
  // Raises Failure(kSettingsStore) with what failed and SQLite's reason.
  [[noreturn]] void Fail(const char* what) const;

  std::string path_;
  bool read_only_ = false;
  std::unique_ptr<sqlite3, CloseDatabase> db_;
  Statement get_, read_section_, save_, delete_section_;
};

}  // namespace poko
