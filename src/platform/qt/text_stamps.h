// Rasterised texts kept for drawing again: the clock draws the same text ten
// times a second, and shaping it each time is most of the tick's cost.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <list>

namespace poko::qt {

struct TextStamp {
  // The letters on transparent pixels, the size of the rectangle drawn into.
  QImage letters;
  // Where the text's bounding box lies, relative to that rectangle.
  QRect drawn;
};

class TextStamps {
 public:
  // The stamp of text in font and colour laid out in a rectangle of size
  // with flags, made on first use.
  const TextStamp& Get(const QString& text, const QFont& font, QRgb color, QSize size, int flags);

 private:
  struct Entry {
    QString text;
    QFont font;
    QRgb color;
    QSize size;
    int flags;
    TextStamp stamp;
  };
  static constexpr std::size_t kKept = 8;
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace poko::qt
