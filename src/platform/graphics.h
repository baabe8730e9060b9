// Pixels, pictures and the drawing surface of picture boxes.
//
// Everything here is plain memory: the back end only rasterises text into a
// surface (DrawTextA) and shows surfaces on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace poko {

// A colour as the window code writes it: &H00BBGGRR.
struct Color {
  std::uint32_t bgr = 0;
  // The same colour as an opaque 0xAARRGGBB pixel.
  constexpr std::uint32_t Pixel() const {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
  }
  friend bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{0x00FFFFFF};
inline constexpr Color kGrey{0x00808080};
inline constexpr Color kLightGrey{0x00C0C0C0};
inline constexpr Color kNavy{0x00800000};
inline constexpr Color kGreen{0x0000FF00};
inline constexpr Color kYellow{0x0000FFFF};
inline constexpr Color kCyan{0x00FFFF00};
inline constexpr Color kBlack{0x00000000};

// A font as designed: the designed face name is mapped by the back end.
struct Font {
  std::string name = "ＭＳ Ｐゴシック";
  double size = 9;  // points
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// An image with alpha: 0xAARRGGBB pixels, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // The part (x, y, w, h), clipped to the picture.
  Picture Crop(int x, int y, int w, int h) const;
};

// A picture box's persistent pixels (0xFFRRGGBB). Coordinates are pixels;
// every operation clips to the surface. Changes are reported to the peer
// that shows the surface through on_changed.
//
// While the surface shows nothing but an opaque background picture of its
// own size (a window's backdrop, a bar before anything is drawn on it), its
// pixels are that picture's: it takes a copy of its own at the first drawing.
class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t pixel(int x, int y) const { return data()[static_cast<size_t>(y) * width_ + x]; }
  // The pixels, rows top to bottom.
  const std::uint32_t* data() const;
  // For the text rasteriser: the pixels to draw into (tell Changed what changed).
  std::uint32_t* WritableData() { return OwnPixels(); }

  // Resizes (keeping nothing) and clears.
  void Resize(int width, int height);
  // The picture the surface clears to; BackColor shows where it has no pixels.
  void SetBackground(Picture picture);
  void SetBackColor(Color color);
  const Picture& background() const { return background_; }

  void Clear();
  // Clears the w x h rectangle at (x, y) alone, to the same pixels.
  void Clear(int x, int y, int w, int h);
  // The surface's pixels as a picture.
  Picture ToPicture() const;
  // A line from (x1, y1) to (x2, y2), both ends drawn.
  void Line(int x1, int y1, int x2, int y2, Color color);
  // A filled box with corners (x1, y1) and (x2, y2), both included.
  void FillBox(int x1, int y1, int x2, int y2, Color color);
  // Paints the part (sx, sy, w, h) of a picture at (dx, dy), blending by its alpha.
  void PaintPicture(const Picture& picture, int dx, int dy, int sx, int sy, int w, int h);
  void PaintPicture(const Picture& picture, int dx, int dy) {
    PaintPicture(picture, dx, dy, 0, 0, picture.width, picture.height);
  }
  // Inverts every pixel of the w x h rectangle at (x, y).
  void Invert(int x, int y, int w, int h);

  // What DrawTextA uses: the text colour and font.
  Color fore_color = kBlack;
  Font font;

  // Called after each change with the changed rectangle; the peer's hook.
  std::function<void(const RECT&)> on_changed;
  // For the text rasteriser: report a change it made directly.
  void Changed(const RECT& area);
  // How many changes the surface has had. A drawer that notes it after
  // drawing knows later whether its drawing is still there untouched.
  std::uint64_t changes() const { return changes_; }

 private:
  // The background alone makes up every pixel.
  bool BackgroundCovers() const {
    return background_opaque_ && background_.width == width_ && background_.height == height_;
  }
  // The pixels, the surface's own from now on.
  std::uint32_t* OwnPixels();

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // empty while the background's are shown
  Picture background_;
  bool background_opaque_ = false;
  Color back_color_ = kLightGrey;
  std::uint64_t changes_ = 0;
};

}  // namespace poko
