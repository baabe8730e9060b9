// The per-user settings store: (application, section, key) -> text, in SQLite.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "settings/sqlite_handles.h"

namespace poko {

// Why a file could not serve as the store. Only damage may move the file
// aside; every other trouble leaves it exactly as it is.
enum class StoreTrouble {
  kDamaged,     // reports itself corrupt or not a database, or fails the quick check
  kForeign,     // a database that is not ours: never written
  kNotAFile,    // a folder, FIFO, device or socket stands at the path
  kPassing,     // disk full, I/O error, busy, no right: may pass, so nothing is touched
};

class StoreOpenFailure : public std::runtime_error {
 public:
  // cause: what went wrong, in words for the user.
  StoreOpenFailure(StoreTrouble trouble, const std::string& cause)
      : std::runtime_error(cause), trouble_(trouble) {}
  StoreTrouble trouble() const { return trouble_; }

 private:
  StoreTrouble trouble_;
};

// How a store file is opened.
enum class StoreAccess {
  kReadWrite,  // created (with its folder) when missing
  kReadOnly,   // reads only; the file and its journals are never written (where
               // no shared-memory file can be made, the file is read alone)
};

// All keys of one section, as one read gives them.
class SectionValues {
 public:
  // The value of key (ASCII case ignored), or fallback when it is missing.
  const std::string& Get(const std::string& key, const std::string& fallback = kEmpty) const;
  // Whether the key is stored, with an empty value too.
  bool Has(const std::string& key) const;
  void Add(std::string key, std::string value);

 private:
  static const std::string kEmpty;
  std::vector<std::pair<std::string, std::string>> values_;
};

// Every operation works on application "POKOPOKO". Sections and keys are
// compared without regard to ASCII case. Each save is its own durable
// transaction. Failing operations raise Failure(kSettingsStore), whose
// description names the cause (a full disk, a read-only file ...).
class SettingsStore {
 public:
  static constexpr const char* kApp = "POKOPOKO";

  struct Setting {
    std::string section, key, value;
  };

  // Opens the file. Nothing is written before the file is known to be ours
  // or new; a missing file (and its folder) is made at the first save. A
  // file the user may not write is opened read-only. Raises
  // StoreOpenFailure. ":memory:" gives a store that lives only as long as
  // the object.
  explicit SettingsStore(const std::string& path, StoreAccess access = StoreAccess::kReadWrite);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback = "");
  // One read for a whole section: what a page load wants, ten times.
  SectionValues ReadSection(const std::string& section);
  void Save(const std::string& section, const std::string& key, const std::string& value);
  // Saves all of them, in their order, in one transaction: all or none.
  void SaveTogether(const std::vector<Setting>& settings);
  void DeleteSection(const std::string& section);

  const std::string& path() const { return path_; }
  bool read_only() const { return read_only_; }

  // Every setting of ours that can still be read from a damaged file: the
  // rows before and after the damage, and each entry section reached on its
  // own. Never writes the file; empty when nothing can be read.
  static std::vector<Setting> Salvage(const std::string& path);

  // $XDG_CONFIG_HOME/pokopoko95/settings.db, or POKOPOKO_SETTINGS when set.
  static std::string DefaultPath();

 private:
  using Database = sqlite::Database;
  using Statement = sqlite::Statement;

  // create: make a missing file now rather than at the first save.
  void Open(StoreAccess access, bool create);
  // Makes the missing file at the first save; raises Failure(what ...).
  void CreateForSave(const char* what);
  // Opens the database of an SQLite file name and checks what it holds.
  void Connect(const std::string& name);
  // Raises Failure(kSettingsStore) with what failed and why (from code).
  [[noreturn]] void Fail(const char* what, int code) const;
  [[noreturn]] void FailReadOnly(const char* what) const;
  // Steps a statement that returns no rows, then resets it; the step's code.
  int Run(sqlite3_stmt* statement);

  std::string path_;
  bool read_only_ = false;
  bool create_at_save_ = false;
  Database db_;
  Statement get_, read_section_, save_, delete_section_;
};

}  // namespace poko
