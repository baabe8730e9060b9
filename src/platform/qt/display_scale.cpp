#include "platform/qt/display_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace poko::qt {

namespace {

int TwipsPerPixel(double logical_dpi) {
  return std::max(1, static_cast<int>(std::lround(1440.0 / logical_dpi)));
}

// The faces the windows were designed with and their metric-compatible
// stand-ins (Debian fonts-ipafont-gothic). Other names pass through.
struct FaceMapping {
  std::string_view designed;
  const char* here;
};
constexpr FaceMapping kFaces[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
};

QString FaceFor(const std::string& designed) {
  for (const FaceMapping& face : kFaces) {
    if (face.designed == designed) return QString::fromLatin1(face.here);
  }
  return QString::fromStdString(designed);
}

}  // namespace

DisplayScale::DisplayScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  twips_per_pixel_x_ = TwipsPerPixel(screen->logicalDotsPerInchX());
  twips_per_pixel_y_ = TwipsPerPixel(screen->logicalDotsPerInchY());
  logical_dpi_y_ = screen->logicalDotsPerInchY();
}

int DisplayScale::PixelsX(double twips) const {
  return static_cast<int>(std::lround(twips / twips_per_pixel_x_));
}

int DisplayScale::PixelsY(double twips) const {
  return static_cast<int>(std::lround(twips / twips_per_pixel_y_));
}

QFont DisplayScale::ToQFont(const Font& font) const {
  QFont result(FaceFor(font.name));
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * logical_dpi_y_ / 72))));
  result.setBold(font.bold);
  // Small bitmap-era layouts want crisp, fully hinted letters, and text
  // drawn into a surface must blend only the text colour (no colour fringes).
  result.setHintingPreference(QFont::PreferFullHinting);
  result.setStyleStrategy(QFont::NoSubpixelAntialias);
  return result;
}

}  // namespace poko::qt
