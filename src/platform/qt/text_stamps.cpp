#include "platform/qt/text_stamps.h"

#include <QPainter>
#include <algorithm>

namespace poko::qt {

namespace {

// The bounding box of the pixels that are not transparent.
QRect Inked(const QImage& letters) {
  int left = letters.width(), right = -1, top = -1, bottom = -1;
  for (int y = 0; y < letters.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
    int first = 0, last = letters.width() - 1;
    while (first <= last && qAlpha(row[first]) == 0) ++first;
    if (first > last) continue;
    while (qAlpha(row[last]) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

const TextStamp& TextStamps::Get(const QString& text, const QFont& font, QRgb color, QSize size,
                                 int flags) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->text == text && entry->color == color && entry->size == size &&
        entry->flags == flags && entry->font == font) {
      entries_.splice(entries_.begin(), entries_, entry);
      return entries_.front().stamp;
    }
  }
  TextStamp stamp{QImage(size, QImage::Format_ARGB32_Premultiplied), QRect(), QRect()};
  stamp.letters.fill(Qt::transparent);
  {
    QPainter painter(&stamp.letters);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(color));
    painter.drawText(QRect(QPoint(0, 0), size), flags, text, &stamp.drawn);
  }
  stamp.inked = Inked(stamp.letters);
  entries_.push_front(Entry{text, font, color, size, flags, std::move(stamp)});
  if (entries_.size() > kKept) entries_.pop_back();
  return entries_.front().stamp;
}

}  // namespace poko::qt
