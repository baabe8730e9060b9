// The icon cache under the shell: what a second run draws.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "icon_fixture.h"
#include "platform/icon_table.h"
#include "platform/linux/icon_shell.h"

namespace poko::host::testing {
namespace {

namespace fs = std::filesystem;

// The first shell misses, reads each icon and so fills the cache file. The second starts with an
// empty table and has only that file to answer from.
TEST_F(IconShellTest, ASecondRunDrawsTheIconsTheFirstReadFromTheCache) {
  const fs::path cache = root_ / "cache/slot-icons";
  const std::pair<std::string, int> icons[] = {
      {At("images/red.png"), 0},
      {At("images/red.png"), 1},
      {At("images/broken.png"), 0},
      {At("images/blue.svg"), 0},
      {At("library"), 1},
      {At("entries/themed.desktop"), 0},
      {At("entries/pixmap.desktop"), 0},
      {At("bin/poko-full"), 0},
      {At("bin/poko-bare"), 0},
      {At("bin/poko-orphan"), 0},
      {At("images/notes.txt"), 0},
      {At("images/page.html"), 0},
  };
  std::vector<std::vector<std::uint32_t>> read;
  {
    IconTable table;
    IconShell first(table, cache);
    // All lookups are done before the first extraction, so no icon read for one item can answer
    // for another.
    for (const auto& [file, index] : icons) EXPECT_FALSE(first.CachedIcon(file, index)) << file;
    for (const auto& [file, index] : icons) {
      read.push_back(Pixels(table, first.ExtractIconA(0, file, index)));
    }
  }
  // The fixture's own shell has no cache file, so it gives an independent reading to hold the
  // first run against.
  EXPECT_EQ(read[0], Pixels(icons_, shell_.ExtractIconA(0, At("images/red.png"), 0)));
  EXPECT_TRUE(read[1].empty());

  IconTable table;
  IconShell second(table, cache);
  for (std::size_t i = 0; i < std::size(icons); ++i) {
    SCOPED_TRACE(icons[i].first + " " + std::to_string(icons[i].second));
    // An empty optional means the cache knows nothing, while a null handle inside it means the
    // file is known to have no icon. broken.png must give the second: a value is there, and its
    // pixels are empty.
    const std::optional<HICON> cached = second.CachedIcon(icons[i].first, icons[i].second);
    ASSERT_TRUE(cached);
    EXPECT_EQ(Pixels(table, *cached), read[i]);
  }
  EXPECT_FALSE(second.CachedIcon(At("images/purple.png"), 0)) << "never asked for";
  EXPECT_FALSE(shell_.CachedIcon(At("images/red.png"), 0)) << "a shell without a cache file";
}

// The picture changes under the icon file itself and under a desktop entry
// that names it by its path.
TEST_F(IconShellTest, AChangedPictureIsReadAnewAndKeptAgain) {
  const fs::path cache = root_ / "cache/changing";
  const fs::path image = root_ / "changing-icon.png";
  const fs::path entry = root_ / "entries/changing.desktop";
  WriteImage(image, kRed);
  WriteText(entry, "[Desktop Entry]\nType=Application\nName=Test\nExec=true\nIcon=" +
                       image.string() + "\n");
  // A run: each icon from the cache in that colour, or (0) not there, then
  // read and kept.
  const auto run = [&](std::uint32_t cached) {
    // A new table and shell for each run, so that only the cache file carries anything over.
    IconTable table;
    IconShell shell(table, cache);
    for (const fs::path& file : {image, entry}) {
      SCOPED_TRACE(file);
      const std::optional<HICON> icon = shell.CachedIcon(file.string(), 0);
      if (cached == 0) {
        EXPECT_FALSE(icon);
      } else {
        ASSERT_TRUE(icon);
        EXPECT_EQ(Middle(table, *icon), cached);
      }
    }
    if (cached == 0) {
      // Icons are read only in a run that expects none, so the run after it depends wholly on what
      // was kept here.
      for (const fs::path& file : {image, entry}) shell.ExtractIconA(0, file.string(), 0);
    }
  };
  run(0);
  run(kRed);
  const auto written = fs::last_write_time(image);
  WriteImage(image, kBlue);
  // Two quick writes can get the same time stamp. Moving the second two seconds on makes the
  // change visible whatever the file system's resolution.
  fs::last_write_time(image, written + std::chrono::seconds(2));
  run(0);
  run(kBlue);
}

TEST_F(IconShellTest, ANewDesktopEntryLeavesTheCacheUnread) {
  const fs::path cache = root_ / "cache/entries";
  for (int run = 0; run < 2; ++run) {
    IconTable table;
    IconShell shell(table, cache);
    // The first run misses and the second hits, which shows that the miss further down comes from
    // the new entry.
    EXPECT_EQ(shell.CachedIcon(At("bin/poko-bare"), 0).has_value(), run == 1);
    shell.ExtractIconA(0, At("bin/poko-bare"), 0);
  }
  // This entry also starts poko-bare but names another icon, so the kept answer may no longer be
  // right.
  const fs::path entry = root_ / "home/.local/share/applications/poko-new.desktop";
  WriteText(entry,
            "[Desktop Entry]\nType=Application\nName=New\nExec=poko-bare\nIcon=poko-named\n");
  IconTable table;
  IconShell shell(table, cache);
  EXPECT_FALSE(shell.CachedIcon(At("bin/poko-bare"), 0));
  // The tree is shared by the suite; left here, the entry would give poko-bare a second claimant
  // in later tests.
  fs::remove(entry);
}

}  // namespace
}  // namespace poko::host::testing
