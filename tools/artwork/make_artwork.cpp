// make_artwork: draws the launcher's pictures and writes them as PNG files.
//
//   make_artwork <resources folder>
//
// Writes images/*.png and icons/hicolor/<n>x<n>/apps/pokopoko95.png into the
// folder. The window backgrounds and the bar pictures are drawn pixel by pixel,
// so that they are sharp at 1:1 and line up with the frames the program draws
// over them; the program icon from 32 pixels up is rendered from
// icons/pokopoko95.svg in the same folder. It also writes the 32 x 32 icons of
// the system folder's icon libraries, system/*/*.png (see system_icons.cpp),
// and the pictures of the version and add-in window (add_in_pictures.cpp).
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "add_in_pictures.h"
#include "alarm_pictures.h"
#include "option_pictures.h"
#include "pixel_maps.h"
#include "system_icons.h"
#include "tray_mascot_pictures.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kLightGrey = 0xFFC0C0C0;
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kDarkGrey = 0xFF404040;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kTransparent = 0x00000000;

// Buttons carry the classic button face whatever the window's scheme.
constexpr QRgb kButtonFace = kLightGrey;

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "make_artwork: %s\n", qPrintable(message));
  std::exit(1);
}

// The letters of the pixel maps: the sixteen colours of a classic desktop.
struct PaletteEntry {
  char letter;
  QRgb color;
};
constexpr std::array<PaletteEntry, 16> kPalette = {{
    {'K', kBlack},
    {'W', kWhite},
    {'L', kLightGrey},
    {'D', kGrey},
    {'N', kNavy},
    {'B', 0xFF0000FF},
    {'R', 0xFFFF0000},
    {'r', 0xFF800000},
    {'G', 0xFF00FF00},
    {'g', 0xFF008000},
    {'Y', 0xFFFFFF00},
    {'y', 0xFF808000},
    {'C', 0xFF00FFFF},
    {'c', 0xFF008080},
    {'M', 0xFFFF00FF},
    {'m', 0xFF800080},
}};

QRgb PaletteColor(char letter) {
  for (const PaletteEntry& entry : kPalette) {
    if (entry.letter == letter) return entry.color;
  }
  Fail(QStringLiteral("unknown colour letter '%1' in a pixel map").arg(letter));
}

// A picture drawn pixel by pixel; lines include both end points.
class Canvas {
 public:
  Canvas(int width, int height, QRgb fill) : image_(width, height, QImage::Format_ARGB32) {
    image_.fill(fill);
  }

  const QImage& image() const { return image_; }

  void Dot(int x, int y, QRgb color) {
    if (!image_.rect().contains(x, y)) {
      Fail(QStringLiteral("pixel (%1, %2) is outside the %3 x %4 picture")
               .arg(x)
               .arg(y)
               .arg(image_.width())
               .arg(image_.height()));
    }
    image_.setPixel(x, y, color);
  }
  void HLine(int x1, int x2, int y, QRgb color) {
    for (int x = x1; x <= x2; ++x) Dot(x, y, color);
  }
  void VLine(int x, int y1, int y2, QRgb color) {
    for (int y = y1; y <= y2; ++y) Dot(x, y, color);
  }
  void Fill(int x1, int y1, int x2, int y2, QRgb color) {
    for (int y = y1; y <= y2; ++y) HLine(x1, x2, y, color);
  }

  // A one-pixel edge round (x1, y1)-(x2, y2): top and left lines in one
  // colour, bottom and right lines (which take both far corners) in the other.
  void Edge(int x1, int y1, int x2, int y2, QRgb top_left, QRgb bottom_right) {
    HLine(x1, x2 - 1, y1, top_left);
    VLine(x1, y1, y2 - 1, top_left);
    HLine(x1, x2, y2, bottom_right);
    VLine(x2, y1, y2, bottom_right);
  }

  template <size_t Rows>
  void Stamp(int x, int y, const std::array<std::string_view, Rows>& map) {
    for (size_t row = 0; row < Rows; ++row) {
      for (size_t column = 0; column < map[row].size(); ++column) {
        const char letter = map[row][column];
        if (letter != '.') {
          Dot(x + static_cast<int>(column), y + static_cast<int>(row), PaletteColor(letter));
        }
      }
    }
  }

  // Lays a finished piece over this picture, blending by its alpha.
  void Paste(int x, int y, const QImage& piece) {
    if (!image_.rect().contains(QRect(x, y, piece.width(), piece.height()))) {
      Fail(QStringLiteral("a piece does not fit at (%1, %2)").arg(x).arg(y));
    }
    QPainter painter(&image_);
    painter.drawImage(x, y, piece);
  }

 private:
  QImage image_;
};

// ---- The title strip, 429 x 20, the same in both schemes.

constexpr int kStripWidth = 429;
constexpr int kStripHeight = 20;

// The caption button: a 14 x 13 classic raised button with its glyph.
template <size_t Rows>
void DrawCaptionButton(Canvas& strip, int x, int y, const std::array<std::string_view, Rows>& glyph,
                       int glyph_x, int glyph_y) {
  constexpr int kWidth = 14;
  constexpr int kHeight = 13;
  const int right = x + kWidth - 1;
  const int bottom = y + kHeight - 1;
  strip.Fill(x, y, right, bottom, kButtonFace);
  strip.Edge(x, y, right, bottom, kWhite, kBlack);
  strip.HLine(x + 1, right - 1, bottom - 1, kGrey);
  strip.VLine(right - 1, y + 1, bottom - 1, kGrey);
  strip.Stamp(x + glyph_x, y + glyph_y, glyph);
}

// The face of the pictures' letters, sharp at 1:1.
QFont PixelFont(int pixels, bool bold) {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  if (QFontInfo(font).family() != QStringLiteral("IPAPGothic")) {
    Fail(QStringLiteral("the font IPAPGothic (fonts-ipafont-gothic) is not installed"));
  }
  return font;
}

// The program's name beside the emblem, in white on the strip's navy.
void DrawCaption(Canvas& strip) {
  const QFont font = PixelFont(11, true);
  QImage text(kStripWidth, kStripHeight, QImage::Format_ARGB32);
  text.fill(kTransparent);
  QPainter painter(&text);
  painter.setFont(font);
  painter.setPen(QColor(kWhite));
  painter.drawText(QRect(18, 0, kStripWidth, kStripHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("ぽこぽこ95"));
  painter.end();
  // The entry-number box covers x 72 on while it is shown.
  constexpr int kCaptionEnd = 70;
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = kCaptionEnd + 1; x < kStripWidth; ++x) {
      if (qAlpha(text.pixel(x, y)) != 0) {
        Fail(QStringLiteral("the caption runs to x %1, past x %2").arg(x).arg(kCaptionEnd));
      }
    }
  }
  strip.Paste(0, 0, text);
}

QImage DrawTitleStrip() {
  Canvas strip(kStripWidth, kStripHeight, kNavy);
  strip.Stamp(1, 2, artwork::kProgramIcon16);
  // Clock box (89, 1)-(348, 17) and page box (362, 6)-(390, 14): navy like the
  // strip, each sunk by an edge just outside it, which the program's own
  // filling of the boxes leaves alone.
  strip.Edge(88, 0, 349, 18, kBlack, kGrey);
  strip.Edge(361, 5, 391, 15, kBlack, kGrey);
  // Minimise at x 393..406 and exit at x 409..422, y 3..15.
  DrawCaptionButton(strip, 393, 3, artwork::kMinimiseGlyph, 3, 8);
  DrawCaptionButton(strip, 409, 3, artwork::kExitGlyph, 3, 3);
  DrawCaption(strip);
  return strip.image();
}

// ---- The menu cells: 18 x 18 raised and pressed images.

constexpr int kCell = 18;

void DrawRaisedCell(Canvas& canvas, int x, int y, const artwork::Map11& glyph) {
  const int last = kCell - 1;
  canvas.Fill(x, y, x + last, y + last, kButtonFace);
  canvas.Edge(x, y, x + last, y + last, kWhite, kBlack);
  canvas.HLine(x + 1, x + last - 1, y + last - 1, kGrey);
  canvas.VLine(x + last - 1, y + 1, y + last - 1, kGrey);
  canvas.Stamp(x + 3, y + 3, glyph);
}

// Sunk, with the glyph one pixel down and right.
void DrawPressedCell(Canvas& canvas, int x, int y, const artwork::Map11& glyph) {
  const int last = kCell - 1;
  canvas.Fill(x, y, x + last, y + last, kButtonFace);
  canvas.Edge(x, y, x + last, y + last, kBlack, kWhite);
  canvas.HLine(x + 1, x + last - 2, y + 1, kGrey);
  canvas.VLine(x + 1, y + 1, y + last - 2, kGrey);
  canvas.Stamp(x + 4, y + 4, glyph);
}

struct MenuCell {
  int number;  // 10 x column + row, both from 1
  const artwork::Map11* glyph;
};

constexpr std::array<MenuCell, 6> kMenuCells = {{
    {11, &artwork::kTemplateGlyph},
    {12, &artwork::kPageJumpGlyph},
    {13, &artwork::kPreviousPageGlyph},
    {21, &artwork::kPowerGlyph},
    {22, &artwork::kRecentGlyph},
    {23, &artwork::kNextPageGlyph},
}};

// Left half raised, right half pressed; cell c's raised image at
// (18 x (c div 10) - 18, 18 x (c mod 10) - 18).
QImage DrawMenuBarSource() {
  Canvas source(4 * kCell, 3 * kCell, kButtonFace);
  for (const MenuCell& cell : kMenuCells) {
    const int x = kCell * (cell.number / 10) - kCell;
    const int y = kCell * (cell.number % 10) - kCell;
    DrawRaisedCell(source, x, y, *cell.glyph);
    DrawPressedCell(source, x + 2 * kCell, y, *cell.glyph);
  }
  return source.image();
}

// The menu bar at rest, 40 x 60: each raised image at (20 x column + 1, 20 x row + 1).
QImage DrawMenuBar(QRgb face) {
  Canvas bar(40, 60, face);
  for (const MenuCell& cell : kMenuCells) {
    const int column = cell.number / 10 - 1;
    const int row = cell.number % 10 - 1;
    DrawRaisedCell(bar, 20 * column + 1, 20 * row + 1, *cell.glyph);
  }
  return bar.image();
}

// ---- The tool bar, 380 x 20: nineteen raised 20-pixel buttons.

QImage DrawToolBar() {
  Canvas bar(380, 20, kButtonFace);
  for (size_t index = 0; index < artwork::kToolFaces.size(); ++index) {
    // The same lines the program's pressed look draws over, in raised colours.
    const int b = 20 * static_cast<int>(index);
    bar.HLine(b + 1, b + 17, 1, kWhite);
    bar.VLine(b + 1, 1, 17, kWhite);
    bar.HLine(b + 2, b + 18, 18, kGrey);
    bar.VLine(b + 18, 1, 18, kGrey);
    bar.Stamp(b + 2, 2, *artwork::kToolFaces[index]);
  }
  return bar.image();
}

// ---- The main bar, 380 x 38: ten raised 38-pixel slots.

// `outline`, when given, darkens the slot's outer bottom and right edges, for a
// face on which the frame's grey shadow would not show.
QImage DrawMainBar(QRgb face, std::optional<QRgb> outline) {
  Canvas bar(380, 38, face);
  for (int c = 0; c < 380; c += 38) {
    // Exactly the raised frame the program draws after a press, in its order.
    bar.HLine(c + 1, c + 37, 1, kWhite);
    bar.VLine(c + 1, 1, 36, kWhite);
    bar.HLine(c + 1, c + 37, 36, kGrey);
    bar.VLine(c + 36, 1, 36, kGrey);
    if (outline) {
      // Outside the frame's lines, so that the program's presses never touch it.
      bar.VLine(c + 37, 2, 35, *outline);
      bar.HLine(c + 1, c + 37, 37, *outline);
    }
  }
  return bar.image();
}

// ---- The window backgrounds, 446 x 101.

struct Scheme {
  const char* file;
  QRgb face;
  // The window's raised edge, two pixels deep.
  QRgb outer_light;
  QRgb inner_light;
  QRgb inner_dark;
  QRgb outer_dark;
  // The sunken edges round the strip and the bars.
  QRgb well_dark;
  QRgb well_light;
  std::optional<QRgb> slot_outline;
};

const Scheme kLightScheme = {
    .file = "imtoph.png",
    .face = kLightGrey,
    .outer_light = kLightGrey,
    .inner_light = kWhite,
    .inner_dark = kGrey,
    .outer_dark = kBlack,
    .well_dark = kGrey,
    .well_light = kWhite,
    .slot_outline = std::nullopt,
};
const Scheme kDarkScheme = {
    .file = "imtopb.png",
    .face = kGrey,
    .outer_light = kLightGrey,
    .inner_light = kWhite,
    .inner_dark = kDarkGrey,
    .outer_dark = kBlack,
    .well_dark = kDarkGrey,
    .well_light = kLightGrey,
    .slot_outline = kDarkGrey,
};

QImage DrawWindow(const Scheme& scheme, const QImage& strip, const QImage& tool_bar) {
  Canvas window(446, 101, scheme.face);
  window.Edge(0, 0, 445, 100, scheme.outer_light, scheme.outer_dark);
  window.Edge(1, 1, 444, 99, scheme.inner_light, scheme.inner_dark);
  // Strip at (8, 8) 429 x 20; main bar (11, 32) 380 x 38; menu bar (393, 32)
  // 40 x 60; tool bar (11, 72) 380 x 20.
  window.Edge(7, 7, 437, 28, scheme.well_dark, scheme.well_light);
  window.Edge(10, 31, 391, 70, scheme.well_dark, scheme.well_light);
  window.Edge(10, 71, 391, 92, scheme.well_dark, scheme.well_light);
  window.Edge(392, 31, 433, 92, scheme.well_dark, scheme.well_light);
  window.Paste(8, 8, strip);
  window.Paste(11, 32, DrawMainBar(scheme.face, scheme.slot_outline));
  window.Paste(393, 32, DrawMenuBar(scheme.face));
  window.Paste(11, 72, tool_bar);
  return window.image();
}

// ---- The empty-slot picture, 32 x 32 with alpha: an etched dashed square
// with a plus, light and dark halves half transparent so that it suits both
// schemes.

QImage DrawEmptySlot() {
  constexpr QRgb kEtchDark = qRgba(0, 0, 0, 96);
  constexpr QRgb kEtchLight = qRgba(255, 255, 255, 192);
  Canvas slot(32, 32, kTransparent);
  auto etch = [&slot](int dx, int dy, QRgb color) {
    constexpr int kNear = 5;
    constexpr int kFar = 25;
    for (int i = kNear; i <= kFar; ++i) {
      if ((i - kNear) / 2 % 2 != 0) continue;  // dashes of two, gaps of two
      slot.Dot(i + dx, kNear + dy, color);
      slot.Dot(i + dx, kFar + dy, color);
      slot.Dot(kNear + dx, i + dy, color);
      slot.Dot(kFar + dx, i + dy, color);
    }
    slot.Fill(12 + dx, 15 + dy, 19 + dx, 16 + dy, color);
    slot.Fill(15 + dx, 12 + dy, 16 + dx, 19 + dy, color);
  };
  etch(1, 1, kEtchLight);
  etch(0, 0, kEtchDark);
  return slot.image();
}

// ---- The program icon.

QImage DrawIcon16() {
  Canvas icon(16, 16, kTransparent);
  icon.Stamp(0, 0, artwork::kProgramIcon16);
  return icon.image();
}

QImage RenderIcon(QSvgRenderer& renderer, int size) {
  QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  return icon.convertToFormat(QImage::Format_ARGB32);
}

// The picture with a palette of its own colours when it has at most 256:
// libpng writes palette rows unfiltered, and such a file reads in about a
// third of the time a filtered true-colour one takes (the program reads its
// window backgrounds before its window can appear). Nothing otherwise.
std::optional<QImage> WithExactPalette(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::map<QRgb, int> index;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      index.emplace(row[x], 0);
      if (index.size() > 256) return std::nullopt;
    }
  }
  QList<QRgb> colours;
  for (auto& [colour, number] : index) {
    number = static_cast<int>(colours.size());
    colours.append(colour);
  }
  QImage indexed(argb.size(), QImage::Format_Indexed8);
  indexed.setColorTable(colours);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* to = indexed.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) to[x] = static_cast<uchar>(index.at(row[x]));
  }
  return indexed;
}

void Save(const QImage& image, const QString& path, bool opaque) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QImage drawn = opaque ? image.convertToFormat(QImage::Format_RGB32) : image;
  const QImage out = WithExactPalette(drawn).value_or(drawn);
  if (!out.save(path, "PNG")) Fail(QStringLiteral("cannot write %1").arg(path));
  // Whatever the file's form, it must read back as drawn.
  if (QImage(path).convertToFormat(QImage::Format_ARGB32) !=
      drawn.convertToFormat(QImage::Format_ARGB32)) {
    Fail(QStringLiteral("%1 does not read back as drawn").arg(path));
  }
  std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_artwork <resources folder>\n");
    return 2;
  }
  // Nothing is shown: draw off screen, with or without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir resources(QDir::cleanPath(QString::fromLocal8Bit(argv[1])));
  const QString images = resources.filePath(QStringLiteral("images"));

  const QImage strip = DrawTitleStrip();
  const QImage tool_bar = DrawToolBar();
  for (const Scheme* scheme : {&kLightScheme, &kDarkScheme}) {
    Save(DrawWindow(*scheme, strip, tool_bar), images + '/' + scheme->file, true);
  }
  Save(DrawMenuBarSource(), images + QStringLiteral("/menubarsource.png"), true);
  Save(tool_bar, images + QStringLiteral("/toolbar.png"), true);
  Save(DrawEmptySlot(), images + QStringLiteral("/immitoroku.png"), false);

  const QString hicolor =
      resources.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/pokopoko95.png"));
  Save(DrawIcon16(), hicolor.arg(16), false);
  QSvgRenderer renderer(resources.filePath(QStringLiteral("icons/pokopoko95.svg")));
  if (!renderer.isValid()) Fail(QStringLiteral("cannot read icons/pokopoko95.svg"));
  for (int size : {32, 48, 64, 128, 256})
    Save(RenderIcon(renderer, size), hicolor.arg(size), false);

  try {
    for (const artwork::NamedPicture& picture :
         artwork::DrawAddInPictures(PixelFont(11, false), QStringLiteral(POKO_VERSION))) {
      Save(picture.image, images + '/' + picture.file, false);
    }
  } catch (const std::runtime_error& failure) {
    Fail(QString::fromStdString(failure.what()));
  }

  for (const artwork::NamedPicture& picture : artwork::DrawAlarmPictures()) {
    Save(picture.image, images + '/' + picture.file, false);
  }
  for (const artwork::NamedPicture& picture : artwork::DrawOptionPictures()) {
    Save(picture.image, images + '/' + picture.file, false);
  }
  for (const artwork::NamedPicture& picture : artwork::DrawTrayMascotPictures()) {
    Save(picture.image, images + '/' + picture.file, false);
  }

  for (const artwork::SystemIcon& icon : artwork::DrawSystemIcons()) {
    Save(icon.image, resources.filePath(icon.path), false);
  }
  return 0;
}
