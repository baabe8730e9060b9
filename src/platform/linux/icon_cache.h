// The finished icons of earlier runs, kept in a file so that a start can draw
// its slots before it reads any desktop entry, icon theme or image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace poko::host {

// An icon is kept with the state (modification time and size) of the files
// it was found through, the icon file first, and is given back only while
// they are all as they were. The whole file stands for one state of the
// places icons are looked up in, its stamp: written under another, it holds
// nothing.
//
// The file keeps the icons one run asked for. A run that found every one
// writes nothing; otherwise, once the last one missing has been stored, the
// file is written anew under a temporary name in its folder, flushed to the
// disk and renamed over the old one, so that it is never seen half-written.
// A file that cannot be read, is damaged or was written by something else
// holds nothing and is replaced; one that cannot be written costs the next
// start its speed alone.
class IconCache {
 public:
  // A file's state; a missing file has a modification time of -1.
  struct FileState {
    std::string path;
    std::int64_t modified_ns = -1;
    std::uint64_t size = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
  };
  static FileState StateOf(const std::string& path);
  // One number for the states of all these files, in this order.
  static std::uint64_t StampOf(const std::vector<std::string>& paths);

  // $XDG_CACHE_HOME/pokopoko95/slot-icons, under ~/.cache when XDG_CACHE_HOME
  // is unset or not absolute; "" without a home folder.
  static std::filesystem::path DefaultPath();

  // Nothing is read before the first question; stamp is asked for then. An
  // empty path keeps nothing.
  IconCache(std::filesystem::path path, std::function<std::uint64_t()> stamp);

  // Icon number index of file as kept: its picture; an empty picture when
  // the file held no such icon; nothing when the cache does not know it as
  // the files are now, and then the icon is awaited.
  std::optional<Picture> Find(const std::string& file, int index);
  // Whether Find could not tell this icon in this run, and it is to be stored.
  bool Awaits(const std::string& file, int index) const;
  // Keeps an awaited icon (an empty picture for none), found through the
  // files in found_through as they were before it was read.
  void Store(const std::string& file, int index, Picture picture,
             std::vector<FileState> found_through);

 private:
  using Key = std::pair<std::string, int>;
  struct Entry {
    std::vector<FileState> found_through;
    Picture picture;
  };

  void Load();
  void Write() const;

  std::filesystem::path path_;
  std::function<std::uint64_t()> stamp_function_;
  bool loaded_ = false;
  std::uint64_t stamp_ = 0;
  std::map<Key, Entry> read_;  // as the file held them
  std::map<Key, Entry> kept_;  // this run's, to write
  std::set<Key> awaited_;
};

}  // namespace poko::host
