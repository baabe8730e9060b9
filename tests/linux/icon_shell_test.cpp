/*
 * Checks which icon the shell finds for each kind of file, and how the picture is fitted into the
 * icon square. Most of it runs from one table of cases over the shared fixture tree, where every
 * source has its own telling colour, so the middle pixel of the drawn icon shows which file or
 * theme was used. The other tests cover scaling, changed files and the size of the stored picture.
 * Each test object has a fresh icon table and shell, while the files on disk are shared.
 */
#include "platform/linux/icon_shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "icon_fixture.h"
#include "platform/icon_table.h"

namespace poko::host::testing {
namespace {

namespace fs = std::filesystem;

// The outcome a case asks for. The kind decides how value is read, and for kNone it stays 0 and is
// not looked at.
struct Expect {
  enum Kind { kCount, kIcon, kNone } kind;
  std::uint32_t value = 0;  // the count, or the colour in the middle of the icon
};
constexpr Expect Count(std::uint32_t n) { return {Expect::kCount, n}; }
constexpr Expect Icon(std::uint32_t argb) { return {Expect::kIcon, argb}; }
constexpr Expect kNoIcon{Expect::kNone};

TEST_F(IconShellTest, ExtractsFromEveryKindOfSource) {
  struct Case {
    const char* label;
    std::string file;
    int index;
    Expect expect;
  };
  // Index -1 asks for the number of icons, and 0 upwards for one of them. The count does not
  // promise a readable picture: broken.png counts as 1 and still gives no icon at 0. In the
  // library, byte order puts C.bmp before a.xpm and b.png, so 0, 1 and 2 are blue, red and green.
  const Case cases[] = {
      {"png count", At("images/red.png"), -1, Count(1)},
      {"png", At("images/red.png"), 0, Icon(kRed)},
      {"png has no second icon", At("images/red.png"), 1, kNoIcon},
      {"negative index other than -1", At("images/red.png"), -2, kNoIcon},
      {"extension in capitals", At("images/LOUD.PNG"), 0, Icon(kGreen)},
      {"svg", At("images/blue.svg"), 0, Icon(kBlue)},
      {"xpm", At("images/yellow.xpm"), 0, Icon(kYellow)},
      {"ico", At("images/cyan.ico"), 0, Icon(kCyan)},
      {"ico of several sizes: the smallest not to enlarge", At("images/sizes.ico"), 0, Icon(kBlue)},
      {"bmp", At("images/magenta.bmp"), 0, Icon(kMagenta)},
      {"small image, enlarged", At("images/small.png"), 0, Icon(kOrange)},
      {"unreadable image is counted", At("images/broken.png"), -1, Count(1)},
      {"unreadable image", At("images/broken.png"), 0, kNoIcon},
      {"library count", At("library"), -1, Count(3)},
      {"library first by byte order", At("library"), 0, Icon(kBlue)},
      {"library second", At("library"), 1, Icon(kRed)},
      {"library third", At("library"), 2, Icon(kGreen)},
      {"library past its end", At("library"), 3, kNoIcon},
      {"empty folder", At("empty"), -1, Count(0)},
      {"entry with a path", At("entries/absolute.desktop"), 0, Icon(kRed)},
      {"entry with a path, count", At("entries/absolute.desktop"), -1, Count(1)},
      {"entry with a theme name", At("entries/themed.desktop"), 0, Icon(kYellow)},
      {"entry with a theme name and extension", At("entries/themed-extension.desktop"), 0,
       Icon(kYellow)},
      {"entry with a name in pixmaps", At("entries/pixmap.desktop"), 0, Icon(kOrange)},
      {"entry with an unknown name", At("entries/unknown-name.desktop"), -1, Count(0)},
      {"entry with a missing path", At("entries/gone-path.desktop"), -1, Count(0)},
      {"entry without icon", At("entries/no-icon.desktop"), -1, Count(0)},
      {"program named by path in Exec", At("bin/poko-full"), 0, Icon(kPurple)},
      {"program reached through a link", At("bin/poko-link"), 0, Icon(kPurple)},
      {"program named bare in Exec", At("bin/poko-bare"), 0, Icon(kYellow)},
      {"program named bare, count", At("bin/poko-bare"), -1, Count(1)},
      {"program named in TryExec", At("bin/poko-try"), 0, Icon(kOrange)},
      {"same bare name off PATH: the generic icon", At("other/poko-bare"), 0, Icon(kTeal)},
      {"program no entry starts: the generic icon, the size not to enlarge", At("bin/poko-orphan"),
       0, Icon(kTeal)},
      {"program no entry starts, count", At("bin/poko-orphan"), -1, Count(1)},
      {"program no entry starts, theme icon of its name", At("bin/poko-named"), 0, Icon(kPink)},
      {"missing file, count", At("nothing-here.png"), -1, Count(0)},
      {"missing file", At("nothing-here.png"), 0, kNoIcon},
      {"text file without an application: its type's generic icon", At("images/notes.txt"), 0,
       Icon(kOlive)},
      {"document of an application with an icon: that program's to show", At("images/page.html"),
       -1, Count(0)},
      {"document of an application without an icon: its type's, scalable preferred",
       At("images/anim.gif"), 0, Icon(kBlue)},
      {"empty name", "", -1, Count(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The table grows from case to case, so only the difference made by this one call can be
    // checked.
    const std::size_t icons_before = icons_.size();
    const HICON result = shell_.ExtractIconA(0, c.file, c.index);
    switch (c.expect.kind) {
      case Expect::kCount:
        // For a count, the handle's value carries the number itself and refers to no picture,
        // which is why the table must not grow.
        EXPECT_EQ(result.value, static_cast<std::int32_t>(c.expect.value));
        EXPECT_EQ(icons_.size(), icons_before);
        break;
      case Expect::kNone:
        EXPECT_FALSE(result);
        // A failed extraction must not leave an entry behind in the table.
        EXPECT_EQ(icons_.size(), icons_before);
        break;
      case Expect::kIcon:
        // A null handle ends the whole test here, as there is nothing to draw; the remaining cases
        // are then not run.
        ASSERT_TRUE(result);
        // Exactly one new entry each time, even for a picture seen before: red.png is extracted
        // directly and again through absolute.desktop.
        EXPECT_EQ(icons_.size(), icons_before + 1);
        EXPECT_EQ(Middle(icons_, result), c.expect.value);
        break;
    }
  }
}

TEST_F(IconShellTest, KeepsTheAspectRatioCentredOnTransparency) {
  // 64 x 32 becomes 32 x 16 with 8 transparent rows above and below.
  poko::Surface surface;
  surface.Resize(IconTable::kIconSize, IconTable::kIconSize);
  // Black is what the transparent rows are expected to show, which keeps them apart from the green
  // picture.
  surface.SetBackColor(poko::kBlack);
  const HICON icon = shell_.ExtractIconA(0, At("images/wide.png"), 0);
  ASSERT_TRUE(icons_.Draw({&surface}, 0, 0, icon));
  for (int y = 0; y < IconTable::kIconSize; ++y) {
    SCOPED_TRACE(y);
    const bool inside = y >= 8 && y < 24;
    // The first and last columns are both checked, so the picture must span the full width as well
    // as sit in the middle rows.
    EXPECT_EQ(surface.pixel(0, y), inside ? kGreen : 0xFF000000);
    EXPECT_EQ(surface.pixel(31, y), inside ? kGreen : 0xFF000000);
  }
}

// One shell is used throughout, so it must notice by itself that the file has changed or gone, and
// not answer with what it read before.
TEST_F(IconShellTest, ReadsAnImageAgainWhenItChanges) {
  const fs::path file = root_ / "changing.png";
  WriteImage(file, kRed);
  EXPECT_EQ(Middle(icons_, shell_.ExtractIconA(0, file.string(), 0)), kRed);
  const auto written = fs::last_write_time(file);
  WriteImage(file, kBlue);
  // Sets the time clearly apart from the first write, since both may fall within one tick of the
  // file system's clock.
  fs::last_write_time(file, written + std::chrono::seconds(2));
  EXPECT_EQ(Middle(icons_, shell_.ExtractIconA(0, file.string(), 0)), kBlue);
  fs::remove(file);
  // A picture read earlier must not outlive its file.
  EXPECT_FALSE(shell_.ExtractIconA(0, file.string(), 0));
}

TEST_F(IconShellTest, IconsArePicturesOfTheTableSize) {
  // The sources differ in shape and size, among them 64 x 32, 16 x 16 and a file of several sizes,
  // and all must end up as the same square.
  for (const char* file : {"images/wide.png", "images/small.png", "images/blue.svg",
                           "images/sizes.ico", "entries/themed.desktop"}) {
    SCOPED_TRACE(file);
    // A table of its own for each file makes the extracted icon the first entry, which the draw
    // below relies on when it names handle 1.
    IconTable table;
    IconShell shell(table);
    ASSERT_TRUE(shell.ExtractIconA(0, At(file), 0));
    // Drawn into a larger surface it covers exactly the icon square.
    poko::Surface surface;
    surface.Resize(40, 40);
    surface.SetBackColor(poko::kBlack);
    // Drawn at 4, a 32 pixel square covers 4 to 35, so columns 3 and 36 are the nearest ones that
    // must stay black.
    ASSERT_TRUE(table.Draw({&surface}, 4, 4, HICON{1}));
    EXPECT_EQ(surface.pixel(3, 20), 0xFF000000u);
    EXPECT_EQ(surface.pixel(36, 20), 0xFF000000u);
    // Without this an icon that drew nothing would pass. Row 20 is row 16 of the icon, which lies
    // inside even the wide picture's band of 8 to 23.
    EXPECT_NE(surface.pixel(20, 20), 0xFF000000u);
  }
}

}  // namespace
}  // namespace poko::host::testing
