/*
 * Checks how a Surface puts its pixels together from a back colour, a background picture and
 * whatever is drawn on top, and how it reports changes. Each test builds its own Surface, gives it
 * a size with Resize and reads it back pixel by pixel or as a whole picture. The expected values
 * come from the source picture or from a second Surface painted by hand. The background is set
 * after Resize in one test and before it in others, so both orders have to work.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"

namespace poko {
namespace {

// A w x h picture whose pixels all differ, with alpha a.
Picture Numbered(int w, int h, std::uint32_t alpha = 0xFF) {
  Picture picture{w, h, {}};
  // Pixel i gets the grey level i + 1, so a 4 x 3 picture runs from 0x010101 to 0x0C0C0C. Beyond
  // 255 pixels the sum would carry into the alpha byte.
  for (int i = 0; i < w * h; ++i) picture.pixels.push_back(alpha << 24 | (0x10101u * (i + 1)));
  return picture;
}

std::vector<std::uint32_t> PixelsOf(const Surface& surface) { return surface.ToPicture().pixels; }

TEST(Surface, ShowsItsBackgroundUntilDrawnOnAndAgainOnceCleared) {
  const Picture backdrop = Numbered(4, 3);
  Surface surface;
  surface.Resize(4, 3);
  surface.SetBackground(backdrop);
  EXPECT_EQ(PixelsOf(surface), backdrop.pixels);

  surface.FillBox(1, 1, 2, 1, kNavy);
  surface.Invert(3, 0, 1, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Column 3 is tested first because the inverted strip also crosses row 1. Inverting flips
      // the 24 colour bits and leaves alpha alone.
      const std::uint32_t expected = x == 3             ? backdrop.at(x, y) ^ 0xFFFFFFu
                                     : y == 1 && x >= 1 ? kNavy.Pixel()
                                                        : backdrop.at(x, y);
      EXPECT_EQ(surface.pixel(x, y), expected) << x << "," << y;
    }
  }

  surface.Clear(0, 1, 2, 1);  // the left half of the navy line only
  EXPECT_EQ(surface.pixel(1, 1), backdrop.at(1, 1));
  EXPECT_EQ(surface.pixel(2, 1), kNavy.Pixel());
  surface.Clear();
  EXPECT_EQ(PixelsOf(surface), backdrop.pixels);
  // Cleared in part while it shows the background: still the background.
  surface.Clear(1, 1, 5, 5);
  EXPECT_EQ(PixelsOf(surface), backdrop.pixels);
  surface.PaintPicture(Picture{1, 1, {0x80FFFFFFu}}, 0, 0);
  EXPECT_NE(surface.pixel(0, 0), backdrop.at(0, 0));
  EXPECT_EQ(surface.pixel(1, 0), backdrop.at(1, 0));
}

TEST(Surface, BackColourShowsWhereTheBackgroundDoesNotCover) {
  const struct {
    const char* background;
    Picture picture;
    int width, height;
  } cases[] = {
      {"smaller", Numbered(2, 2), 3, 3},
      {"translucent", Numbered(3, 3, 0x80), 3, 3},
      {"none", Picture{}, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    Surface surface;
    surface.SetBackColor(kGreen);
    surface.SetBackground(c.picture);
    surface.Resize(c.width, c.height);
    Surface expected;  // the back colour with the background painted over it
    expected.Resize(c.width, c.height);
    expected.FillBox(0, 0, c.width - 1, c.height - 1, kGreen);
    expected.PaintPicture(c.picture, 0, 0);
    EXPECT_EQ(PixelsOf(surface), PixelsOf(expected));
    surface.FillBox(0, 0, c.width - 1, c.height - 1, kNavy);
    // These three calls tile the 3 x 3 surface: 4 + 3 + 2 = 9 pixels. A translucent background
    // would come out wrong here if it were blended over the navy instead of over the back colour.
    surface.Clear(0, 0, 2, 2);
    surface.Clear(2, 0, 1, 3);
    surface.Clear(0, 2, 2, 1);
    EXPECT_EQ(PixelsOf(surface), PixelsOf(expected));
  }
}

TEST(Surface, ResizingToItsBackgroundsSizeShowsTheBackground) {
  const Picture backdrop = Numbered(3, 2);
  Surface surface;
  surface.SetBackColor(kGreen);
  surface.SetBackground(backdrop);
  surface.Resize(3, 2);
  surface.FillBox(0, 0, 2, 1, kNavy);
  // A new size drops the navy drawing. Column 3 lies outside the 3-wide picture and shows the back
  // colour.
  surface.Resize(4, 2);
  EXPECT_EQ(surface.pixel(3, 0), kGreen.Pixel());
  EXPECT_EQ(surface.pixel(0, 0), backdrop.at(0, 0));
  surface.Resize(3, 2);
  EXPECT_EQ(PixelsOf(surface), backdrop.pixels);
}

TEST(Surface, EveryChangeIsCountedAndToldWithItsPlace) {
  Surface surface;
  surface.Resize(10, 10);
  std::vector<RECT> told;
  surface.on_changed = [&](const RECT& area) { told.push_back(area); };
  const auto before = surface.changes();
  surface.FillBox(2, 3, 4, 5, kNavy);
  surface.Invert(-1, 8, 3, 5);
  surface.Line(1, 1, 3, 1, kWhite);
  EXPECT_EQ(surface.changes(), before + 3);
  // The reported right and bottom edges are exclusive and clipped to the surface: the box 2..4 by
  // 3..5 ends at 5, 6, and the inversion from -1, 8 of size 3 x 5 shrinks to 0, 8, 2, 10.
  EXPECT_EQ(told, (std::vector<RECT>{{2, 3, 5, 6}, {0, 8, 2, 10}, {1, 1, 4, 2}}));
  surface.FillBox(20, 20, 30, 30, kNavy);  // outside: no change
  EXPECT_EQ(surface.changes(), before + 3);
}

}  // namespace
}  // namespace poko
