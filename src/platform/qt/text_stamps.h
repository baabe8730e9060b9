// Rasterised texts kept for drawing again: a bar's hover text comes back
// each time the pointer returns to its slot or button, and laying a text out
// is most of what drawing it costs. A text that differs from a kept one in
// digits alone (the clock's, every second) is made from that one: only the
// digits that changed are drawn, and nothing is laid out.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <list>
#include <optional>
#include <vector>

namespace poko::qt {

struct TextStamp {
  // The letters on transparent pixels, the size of the rectangle drawn into.
  QImage letters;
  // Where the text's bounding box lies, relative to that rectangle; a stamp
  // made from another keeps that one's, whose rows are the same.
  QRect drawn;
  // Where the letters' pixels lie, relative to that rectangle: their
  // bounding box, or for a stamp made from another one that may be larger.
  QRect inked;
};

class TextStamps {
 public:
  // The stamp of text in font and colour laid out in a rectangle of size
  // with flags, made on first use.
  const TextStamp& Get(const QString& text, const QFont& font, QRgb color, QSize size, int flags);

 private:
  // A digit drawn alone, its glyph's origin at origin of the image; no
  // image when it could not be drawn whole.
  struct Digit {
    QImage image;
    QPoint origin;
    QRect inked;  // relative to the origin
  };
  // A font's digits in a colour, drawn on first use. They can change places
  // with each other only in a face whose glyphs go where their advances
  // put them (no kerning or positioning tables) and that gives every digit
  // the same advance.
  struct DigitFace {
    QFont font;
    QRgb color;
    bool interchangeable;
    std::array<std::optional<Digit>, 10> digits;
  };
  // Where the origin of each letter's glyph lies in a stamp, in its pixels.
  struct Places {
    std::vector<int> across;
    int baseline;
  };
  struct Entry {
    QString text;
    QFont font;
    QRgb color;
    QSize size;
    int flags;
    TextStamp stamp;
    // Worked out when the entry is first made into another text: nothing
    // when its letters cannot be placed so.
    std::optional<std::optional<Places>> places;
  };

  // Makes the entry that of text, which differs from its own in digits
  // only, by drawing the changed digits over the old; false, and the entry
  // untouched, when the stamp would not come out as Qt draws text.
  bool ChangeDigits(Entry& entry, const QString& text);
  static std::optional<Places> PlacesOf(const Entry& entry);
  DigitFace& DigitFaceOf(const QFont& font, QRgb color);
  static const Digit& DigitOf(DigitFace& face, int digit);

  static constexpr std::size_t kKept = 8;
  static constexpr std::size_t kKeptDigitFaces = 4;
  std::list<Entry> entries_;  // most recently used first
  std::vector<DigitFace> digit_faces_;
};

}  // namespace poko::qt
