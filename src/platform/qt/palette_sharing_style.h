// The application's style: the platform's own, drawing combo boxes and
// scroll bars with one palette for each set of colours.
#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <deque>

namespace poko::qt {

// Styles keep their drawings of combo boxes and scroll bars in QPixmapCache
// under names that hold the palette's identity, and every new window gives
// its widgets palettes of their own: each opening of a dialog left entries
// that nothing would ask for again. Drawn with a palette shared by all
// widgets of the same colours, a dialog opened anew finds the drawings of
// the one before.
class PaletteSharingStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;

 private:
  // Draws with a copy of option (an Option) holding the shared palette;
  // false when option is of another kind.
  template <typename Option>
  bool DrawShared(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                  const QWidget* widget) const;
  // The palette kept for these colours; this one when there is none yet.
  const QPalette& Shared(const QPalette& palette) const;

  // Few in use: one for each set of colours the program gives such controls.
  static constexpr std::size_t kKept = 16;
  mutable std::deque<QPalette> palettes_;
};

}  // namespace poko::qt
