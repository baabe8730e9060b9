/*
 * Draws into a 32-bit pixel buffer held row by row, with alpha in the top byte. A surface whose
 * background covers it keeps no pixels of its own: data() hands out the background's until a
 * drawing call goes through OwnPixels, which makes a private copy. Drawing methods clip to the
 * surface, write, and then report the touched area through Changed. Resizing or setting a
 * background or back colour wipes what was drawn.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

namespace poko {

namespace {

// Lays over on under, taking under as opaque. Adding 127 rounds the division: white at alpha 128
// over black gives (255 * 128 + 127) / 255 = 128 in each channel. At alpha 0 under comes back
// untouched, its own alpha included.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over) {
  const std::uint32_t alpha = over >> 24;
  if (alpha == 0xFF) return over | 0xFF000000u;
  if (alpha == 0) return under;
  auto mix = [&](int shift) {
    const std::uint32_t a = (under >> shift) & 0xFF;
    const std::uint32_t b = (over >> shift) & 0xFF;
    return ((b * alpha + a * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

}  // namespace

Picture Picture::Crop(int x, int y, int w, int h) const {
  Picture part;
  // The part outside the picture is cut off, not padded: x = -2 with w = 5 gives a part 3 wide.
  // With no overlap the result is an empty picture.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  if (x1 <= x0 || y1 <= y0) return part;
  part.width = x1 - x0;
  part.height = y1 - y0;
  part.pixels.reserve(static_cast<size_t>(part.width) * part.height);
  for (int row = y0; row < y1; ++row) {
    const auto* begin = pixels.data() + static_cast<size_t>(row) * width;
    part.pixels.insert(part.pixels.end(), begin + x0, begin + x1);
  }
  return part;
}

// The pointer may move from the background to pixels_ at the next drawing call, so fetch it again
// after drawing.
const std::uint32_t* Surface::data() const {
  return pixels_.empty() ? background_.pixels.data() : pixels_.data();
}

std::uint32_t* Surface::OwnPixels() {
  if (pixels_.empty()) {
    // The background's pixels are taken over whole, which relies on BackgroundCovers() holding
    // only for a picture of the surface's size.
    if (BackgroundCovers()) {
      pixels_ = background_.pixels;
    } else {
      pixels_.assign(static_cast<size_t>(width_) * height_, back_color_.Pixel());
    }
  }
  return pixels_.data();
}

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Emptied so that OwnPixels allocates for the new size; the old buffer has the old row length.
  pixels_.clear();
  Clear();
}

void Surface::SetBackground(Picture picture) {
  background_ = std::move(picture);
  // Found once here, so the pixels need not be scanned again for each clear.
  background_opaque_ = std::all_of(background_.pixels.begin(), background_.pixels.end(),
                                   [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
  Clear();
}

void Surface::SetBackColor(Color color) {
  back_color_ = color;
  Clear();
}

void Surface::Clear() {
  if (BackgroundCovers()) {
    // Swapping with an empty vector gives the memory back, which clear() need not do. From here
    // data() shows the background.
    std::vector<std::uint32_t>().swap(pixels_);
    Changed({0, 0, width_, height_});
    return;
  }
  Clear(0, 0, width_, height_);
}

void Surface::Clear(int x, int y, int w, int h) {
  const int left = std::max(x, 0), right = std::min(x + w, width_);
  const int top = std::max(y, 0), bottom = std::min(y + h, height_);
  if (right <= left || bottom <= top) return;
  if (pixels_.empty() && BackgroundCovers()) {  // it shows the background already
    Changed({left, top, right, bottom});
    return;
  }
  // Pixels made here come in the back colour already: not filled twice.
  const bool made_now = pixels_.empty();
  std::uint32_t* pixels = OwnPixels();
  if (!made_now) {
    for (int row = top; row < bottom; ++row) {
      auto* line = pixels + static_cast<size_t>(row) * width_;
      std::fill(line + left, line + right, back_color_.Pixel());
    }
  }
  if (!background_.empty()) {
    // Source and target positions are the same, so a partial clear restores exactly the piece of
    // background that belongs there. PaintPicture reports its own change, so such a clear can
    // report twice.
    PaintPicture(background_, left, top, left, top, right - left, bottom - top);
  }
  Changed({left, top, right, bottom});
}

void Surface::Changed(const RECT& area) {
  // Counted before the call, so the handler already sees the new number.
  ++changes_;
  if (on_changed) on_changed(area);
}

void Surface::Line(int x1, int y1, int x2, int y2, Color color) {
  const std::uint32_t pixel = color.Pixel();
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // Bresenham's method for all directions, both ends included. From (0,0) to (3,1) error starts at
  // 3 - 1 = 2, and the points are (0,0), (1,0), (2,1) and (3,1).
  int error = dx + dy;
  int x = x1, y = y1;
  // Null for a surface without area; the range test below then fails for each point, so it is
  // never used.
  std::uint32_t* pixels = width_ > 0 && height_ > 0 ? OwnPixels() : nullptr;
  for (;;) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
      pixels[static_cast<size_t>(y) * width_ + x] = pixel;
    }
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) { error += dy; x += sx; }
    if (twice <= dx) { error += dx; y += sy; }
  }
  // The area is not clipped and can reach beyond the surface. The + 1 makes right and bottom
  // exclusive.
  Changed({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1});
}

void Surface::FillBox(int x1, int y1, int x2, int y2, Color color) {
  // Corners may come in either order and both belong to the box: x from 5 to 3 fills columns 3, 4
  // and 5.
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2) + 1, width_);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2) + 1, height_);
  if (right <= left || bottom <= top) return;
  std::uint32_t* pixels = OwnPixels();
  // One row filled, the others copied from it: copying runs several times faster.
  auto* first = pixels + static_cast<size_t>(top) * width_ + left;
  std::fill(first, first + (right - left), color.Pixel());
  for (int y = top + 1; y < bottom; ++y) {
    std::copy(first, first + (right - left), pixels + static_cast<size_t>(y) * width_ + left);
  }
  Changed({left, top, right, bottom});
}

void Surface::PaintPicture(const Picture& picture, int dx, int dy, int sx, int sy, int w, int h) {
  // Clip the source to the picture, then the destination to the surface.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  // Comes after sx and sy are raised to 0, since the room left depends on them. The later clip at
  // the target moves sx up and w down by the same amount, so the source stays within the picture.
  w = std::min(w, picture.width - sx);
  h = std::min(h, picture.height - sy);
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  w = std::min(w, width_ - dx);
  h = std::min(h, height_ - dy);
  if (w <= 0 || h <= 0) return;
  std::uint32_t* pixels = OwnPixels();
  for (int row = 0; row < h; ++row) {
    auto* out = pixels + static_cast<size_t>(dy + row) * width_ + dx;
    const auto* in = picture.pixels.data() + static_cast<size_t>(sy + row) * picture.width + sx;
    for (int col = 0; col < w; ++col) out[col] = Blend(out[col], in[col]);
  }
  Changed({dx, dy, dx + w, dy + h});
}

void Surface::Invert(int x, int y, int w, int h) {
  const int left = std::max(x, 0), right = std::min(x + w, width_);
  const int top = std::max(y, 0), bottom = std::min(y + h, height_);
  if (right <= left || bottom <= top) return;
  std::uint32_t* pixels = OwnPixels();
  for (int row = top; row < bottom; ++row) {
    auto* line = pixels + static_cast<size_t>(row) * width_;
    // Flips the colour bits and keeps alpha: 0xFF102030 becomes 0xFFEFDFCF. Inverting the same
    // area again restores it.
    for (int col = left; col < right; ++col) line[col] ^= 0x00FFFFFFu;
  }
  Changed({left, top, right, bottom});
}

Picture Surface::ToPicture() const {
  // Reads through data(), so taking a copy does not make the surface allocate its own pixels.
  const std::uint32_t* pixels = data();
  return Picture{width_, height_,
                 std::vector<std::uint32_t>(pixels, pixels + static_cast<size_t>(width_) * height_)};
}

}  // namespace poko
