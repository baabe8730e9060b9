/*
 * Checks a cache file that carries slot icons from one run of the program to the next, with each
 * IconCache object standing for a run. A Find that misses makes its path and number awaited, Store
 * fills in what is awaited, and the file is written once the last awaited icon has come. A later
 * object finds those icons as long as the stamp and the recorded states of the source files still
 * match. The fixture gives each test a fresh folder, and several tests begin with a sound cache
 * file and then disturb one thing. The last two tests cover the default path and the stamp.
 */
#include "platform/linux/icon_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using poko::Picture;
using poko::host::IconCache;

// One colour throughout, 32 * 32 = 1024 pixels, so comparing pixels tells which Store a found icon
// came from.
Picture Solid(std::uint32_t argb) {
  return Picture{32, 32, std::vector<std::uint32_t>(32 * 32, argb)};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IconCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and is read after the
    // call.
    char pattern[] = "/tmp/poko-icon-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The folders above the cache file are not made here; the cache has to create them when it
    // writes.
    file_ = root_ / "cache/pokopoko95/slot-icons";
    icon_ = (root_ / "tool").string();
    image_ = (root_ / "tool.png").string();
    WriteText(icon_, "#!/bin/sh\n");
    WriteText(image_, "a picture");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The stamp is handed over as a function, which captures it by value because it outlives this
  // call.
  IconCache Cache(std::uint64_t stamp = 7) const {
    return IconCache(file_, [stamp] { return stamp; });
  }
  // What the first run of a program does for two slots: asks the cache,
  // then reads and stores the icons it lacked.
  void FirstRun() const {
    // Both Finds come before the first Store, so two icons are awaited and the file is written at
    // the second Store. A failed ASSERT in here ends this function, not the test that called it.
    IconCache cache = Cache();
    ASSERT_FALSE(cache.Find(icon_, 0));
    ASSERT_FALSE(cache.Find(image_, 1));
    // Two states are recorded for this icon, so a change to image_ makes it stale as well, though
    // it is looked up by icon_.
    cache.Store(icon_, 0, Solid(0xFFFF0000),
                {IconCache::StateOf(icon_), IconCache::StateOf(image_)});
    cache.Store(image_, 1, Picture{}, {IconCache::StateOf(image_)});
    // The cache object is still alive here, so the file comes from Store and not from the
    // destructor.
    ASSERT_TRUE(fs::exists(file_));
  }

  fs::path root_;
  fs::path file_;
  std::string icon_, image_;
};

TEST_F(IconCacheTest, AnotherRunFindsWhatTheFirstStored) {
  {
    IconCache cache = Cache();
    EXPECT_FALSE(cache.Find(icon_, 0));
    EXPECT_FALSE(cache.Find(image_, 1));
    EXPECT_TRUE(cache.Awaits(icon_, 0));
    EXPECT_FALSE(cache.Awaits(icon_, 1));
    // Number 5 was never asked for, so this is dropped; the next run's Find for it misses.
    cache.Store(icon_, 5, Solid(0xFF00FF00), {IconCache::StateOf(icon_)});  // not awaited
    cache.Store(icon_, 0, Solid(0xFFFF0000), {IconCache::StateOf(icon_)});
    EXPECT_FALSE(fs::exists(file_)) << "written before the last icon missing came";
    cache.Store(image_, 1, Picture{}, {IconCache::StateOf(image_)});
    EXPECT_FALSE(cache.Awaits(icon_, 0));
  }
  ASSERT_TRUE(fs::exists(file_));
  EXPECT_EQ(fs::status(file_.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), fs::directory_iterator()), 1)
      << "a temporary file was left";

  IconCache again = Cache();
  const std::optional<Picture> icon = again.Find(icon_, 0);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->pixels, Solid(0xFFFF0000).pixels);
  const std::optional<Picture> none = again.Find(image_, 1);
  // An empty picture is a stored answer, "no icon", and differs from nullopt, which means the
  // cache does not know.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_FALSE(again.Find(icon_, 5));
  EXPECT_FALSE(again.Find(icon_, 1));
}

TEST_F(IconCacheTest, ARunThatFindsEveryIconWritesNothing) {
  FirstRun();
  // A file replaced by renaming another over it gets a new inode number. The second look comes
  // after the block, so it covers the destructor too.
  const auto inode = [&] {
    struct stat status {};
    ::stat(file_.c_str(), &status);
    return status.st_ino;
  };
  const auto before = inode();
  {
    IconCache cache = Cache();
    ASSERT_TRUE(cache.Find(icon_, 0));
    ASSERT_TRUE(cache.Find(image_, 1));
  }
  EXPECT_EQ(inode(), before);
}

TEST_F(IconCacheTest, AnIconIsAskedForAnewWhenAFileItCameThroughChanged) {
  const struct {
    const char* label;
    std::function<void(const std::string& icon, const std::string& image)> change;
  } cases[] = {
      {"the icon file's time",
       [](const std::string& icon, const std::string&) {
         fs::last_write_time(icon, fs::last_write_time(icon) + std::chrono::seconds(2));
       }},
      {"the icon file's size, same time",
       [](const std::string& icon, const std::string&) {
         const auto time = fs::last_write_time(icon);
         // Grows the file from 10 to 17 bytes; the old time is then put back so that the size must
         // give the change away.
         WriteText(icon, "#!/bin/sh\nexit 0\n");
         fs::last_write_time(icon, time);
       }},
      {"the icon file gone", [](const std::string& icon, const std::string&) { fs::remove(icon); }},
      {"the picture it was read from",
       [](const std::string&, const std::string& image) {
         // The time moves backwards, so a test for "newer than recorded" would not be enough.
         fs::last_write_time(image, fs::last_write_time(image) - std::chrono::seconds(5));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The case before has changed or removed the files, so each one gets a new folder. The paths
    // change with it, which is why change takes them as arguments.
    TearDown();
    SetUp();
    FirstRun();
    c.change(icon_, image_);
    IconCache cache = Cache();
    EXPECT_FALSE(cache.Find(icon_, 0));
    EXPECT_TRUE(cache.Awaits(icon_, 0));
  }
}

TEST_F(IconCacheTest, AFileOfAnotherStampHoldsNothing) {
  FirstRun();
  // FirstRun wrote under stamp 7. The source files are untouched, so the stamp alone causes both
  // misses.
  IconCache cache = Cache(8);
  EXPECT_FALSE(cache.Find(icon_, 0));
  EXPECT_FALSE(cache.Find(image_, 1));
}

TEST_F(IconCacheTest, ADamagedOrForeignFileIsIgnoredAndReplaced) {
  FirstRun();
  const std::string sound = ReadText(file_);
  std::string flipped = sound;
  // Flips one bit in the middle and keeps the length, so a check of the size cannot notice it.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"cut short", sound.substr(0, sound.size() - 1)},
      {"cut to its header", sound.substr(0, 20)},
      {"a byte changed", flipped},
      {"more after its end", sound + "x"},
      {"empty", ""},
      {"another program's file", "[Icon Cache]\nversion=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteText(file_, c.bytes);
    {
      IconCache cache = Cache();
      EXPECT_FALSE(cache.Find(icon_, 0));
      EXPECT_FALSE(cache.Find(image_, 1));
      // Blue, where FirstRun stored red, so the Find below proves that the file was replaced. Both
      // awaited icons must be stored before that happens.
      cache.Store(icon_, 0, Solid(0xFF0000FF), {IconCache::StateOf(icon_)});
      cache.Store(image_, 1, Picture{}, {IconCache::StateOf(image_)});
    }
    const std::optional<Picture> icon = Cache().Find(icon_, 0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixels, Solid(0xFF0000FF).pixels);
  }
}

TEST_F(IconCacheTest, ACacheThatCannotBeWrittenCostsOnlyTheNextStart) {
  const struct {
    const char* label;
    fs::path file;
  } cases[] = {
      {"its folder is a file", root_ / "tool/slot-icons"},
      {"a folder in its place", root_ / "taken"},
      {"no cache file", fs::path()},
  };
  // A folder with something in it can be neither opened for writing nor replaced by a rename.
  fs::create_directories(root_ / "taken/inside");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The second run must miss again, since the first could leave nothing behind.
    for (int run = 0; run < 2; ++run) {
      IconCache cache(c.file, [] { return 7; });
      EXPECT_FALSE(cache.Find(icon_, 0));
      cache.Store(icon_, 0, Solid(0xFFFF0000), {IconCache::StateOf(icon_)});
    }
  }
  // The three are tool, tool.png and taken.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 3)
      << "a temporary file was left";
  EXPECT_TRUE(fs::is_directory(root_ / "taken/inside"));
}

TEST(IconCachePath, IsInTheUsersCacheFolder) {
  // An unset, empty or relative XDG_CACHE_HOME falls back to .cache under HOME. With no HOME
  // either, the path is empty, which means no cache file.
  const struct {
    const char* xdg_cache_home;  // null: unset
    const char* home;
    const char* expected;
  } cases[] = {
      {"/var/cache/me", "/home/me", "/var/cache/me/pokopoko95/slot-icons"},
      {nullptr, "/home/me", "/home/me/.cache/pokopoko95/slot-icons"},
      {"", "/home/me", "/home/me/.cache/pokopoko95/slot-icons"},
      {"relative/cache", "/home/me", "/home/me/.cache/pokopoko95/slot-icons"},
      {nullptr, "", ""},
  };
  const std::string home = getenv("HOME") != nullptr ? getenv("HOME") : "";
  const char* cache_home = getenv("XDG_CACHE_HOME");
  // Copied, because setenv may invalidate what getenv returned; nullopt keeps "unset" apart from
  // "empty".
  const std::optional<std::string> cache_before =
      cache_home != nullptr ? std::optional<std::string>(cache_home) : std::nullopt;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg_cache_home != nullptr ? c.xdg_cache_home : "(unset)");
    if (c.xdg_cache_home != nullptr) {
      setenv("XDG_CACHE_HOME", c.xdg_cache_home, 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    setenv("HOME", c.home, 1);
    EXPECT_EQ(IconCache::DefaultPath(), fs::path(c.expected));
  }
  setenv("HOME", home.c_str(), 1);
  if (cache_before) {
    setenv("XDG_CACHE_HOME", cache_before->c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

TEST(IconCacheStamp, ChangesWithAnyOfItsFiles) {
  char pattern[] = "/tmp/poko-icon-stamp-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  fs::create_directories(root / "applications");
  // The second place does not exist yet: a missing file must still give a steady stamp, and its
  // appearance a different one.
  const std::vector<std::string> places = {(root / "applications").string(),
                                           (root / "icon-theme.cache").string()};
  const std::uint64_t before = IconCache::StampOf(places);
  EXPECT_EQ(IconCache::StampOf(places), before);
  WriteText(root / "applications/new.desktop", "[Desktop Entry]\n");
  const std::uint64_t entry_added = IconCache::StampOf(places);
  EXPECT_NE(entry_added, before);
  WriteText(root / "icon-theme.cache", "cache");
  EXPECT_NE(IconCache::StampOf(places), entry_added);
  // The order of the places counts as well.
  EXPECT_NE(IconCache::StampOf({places[1], places[0]}), IconCache::StampOf(places));
  fs::remove_all(root);
}

}  // namespace
