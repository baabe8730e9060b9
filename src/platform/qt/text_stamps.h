// Rasterised texts kept for drawing again: a bar's hover text comes back
// each time the pointer returns to its slot or button, and laying a text out
// is most of what drawing it costs.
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
  // The pixels the letters cover, relative to that rectangle.
  QRect inked;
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
