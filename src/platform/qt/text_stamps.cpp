#include "platform/qt/text_stamps.h"

#include <QPainter>

namespace poko::qt {

const TextStamp& TextStamps::Get(const QString& text, const QFont& font, QRgb color, QSize size,
                                 int flags) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->text == text && entry->color == color && entry->size == size &&
        entry->flags == flags && entry->font == font) {
      entries_.splice(entries_.begin(), entries_, entry);
      return entries_.front().stamp;
    }
  }
  TextStamp stamp{QImage(size, QImage::Format_ARGB32_Premultiplied), QRect()};
  stamp.letters.fill(Qt::transparent);
  {
    QPainter painter(&stamp.letters);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(color));
    painter.drawText(QRect(QPoint(0, 0), size), flags, text, &stamp.drawn);
  }
  entries_.push_front(Entry{text, font, color, size, flags, std::move(stamp)});
  if (entries_.size() > kKept) entries_.pop_back();
  return entries_.front().stamp;
}

}  // namespace poko::qt
