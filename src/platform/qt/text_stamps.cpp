#include "platform/qt/text_stamps.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace poko::qt {

namespace {

// The tables by which a face moves glyphs from where their advances put them.
constexpr const char* kPlacingTables[] = {"kern", "GPOS", "kerx", "morx"};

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

bool IsDigit(QChar letter) { return letter >= u'0' && letter <= u'9'; }

// The two texts differ in digits only, and Qt shows each letter as it is
// (no "&" marking the next letter, no line breaks).
bool DigitsApart(const QString& kept, const QString& text) {
  if (kept.size() != text.size() || kept == text) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' || text[i] < u' ') return false;
    if (kept[i] != text[i] && !(IsDigit(kept[i]) && IsDigit(text[i]))) return false;
  }
  return true;
}

// Lengths in 64ths of a pixel, as Qt's layout counts them.
int Fixed(qreal pixels) { return qRound(pixels * 64); }
// Qt's raster engine puts a glyph's origin on the pixel a half less a 64th
// to its right across, and on the nearest pixel down.
int PixelAcross(int fixed) { return static_cast<int>(std::floor((fixed + 31) / 64.0)); }
int PixelDown(int fixed) { return static_cast<int>(std::floor((fixed + 32) / 64.0)); }

// One row of a digit placed in a stamp with its origin at (origin,
// baseline): its pixel in each column of the stamp, transparent off it.
class DigitRow {
 public:
  DigitRow(const QImage& image, QPoint image_origin, int origin, int baseline, int y)
      : shift_(image_origin.x() - origin), width_(image.width()) {
    const int row = y - baseline + image_origin.y();
    if (row >= 0 && row < image.height()) {
      pixels_ = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    }
  }
  QRgb at(int x) const {
    const int column = x + shift_;
    return pixels_ != nullptr && column >= 0 && column < width_ ? pixels_[column] : 0;
  }

 private:
  const QRgb* pixels_ = nullptr;
  int shift_;
  int width_;
};

}  // namespace

const TextStamp& TextStamps::Get(const QString& text, const QFont& font, QRgb color, QSize size,
                                 int flags) {
  auto alike = [&](const Entry& entry) {
    return entry.color == color && entry.size == size && entry.flags == flags && entry.font == font;
  };
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->text == text && alike(*entry)) {
      entries_.splice(entries_.begin(), entries_, entry);
      return entries_.front().stamp;
    }
  }
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (alike(*entry) && DigitsApart(entry->text, text) && ChangeDigits(*entry, text)) {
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
  entries_.push_front(Entry{text, font, color, size, flags, std::move(stamp), std::nullopt});
  if (entries_.size() > kKept) entries_.pop_back();
  return entries_.front().stamp;
}

bool TextStamps::ChangeDigits(Entry& entry, const QString& text) {
  if (!entry.places) entry.places.emplace(PlacesOf(entry));
  const std::optional<Places>& places = *entry.places;
  if (!places) return false;
  DigitFace& face = DigitFaceOf(entry.font, entry.color);
  if (!face.interchangeable) return false;
  QImage& letters = entry.stamp.letters;
  // The columns each changed digit takes, old and new, left to right.
  struct Change {
    const Digit* was;
    const Digit* now;
    int origin, from, to;
  };
  std::vector<Change> changes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (entry.text[i] == text[i]) continue;
    const Digit& was = DigitOf(face, entry.text[i].unicode() - u'0');
    const Digit& now = DigitOf(face, text[i].unicode() - u'0');
    if (was.image.isNull() || now.image.isNull()) return false;
    const QRect columns = was.inked | now.inked;
    const int origin = places->across[static_cast<std::size_t>(i)];
    const int from = std::max(origin + columns.left(), 0);
    const int to = std::min(origin + columns.right(), letters.width() - 1);
    if (from > to) continue;  // off the stamp
    if (!changes.empty() && from <= changes.back().to) return false;
    changes.push_back({&was, &now, origin, from, to});
  }
  // Where each old digit shows alone, nothing else reaches; so the new one
  // alone is what Qt would draw there.
  for (const Change& change : changes) {
    for (int y = 0; y < letters.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
      const DigitRow was(change.was->image, change.was->origin, change.origin, places->baseline, y);
      for (int x = change.from; x <= change.to; ++x) {
        if (row[x] != was.at(x)) return false;
      }
    }
  }
  QRect inked = entry.stamp.inked;
  for (const Change& change : changes) {
    for (int y = 0; y < letters.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(letters.scanLine(y));
      const DigitRow now(change.now->image, change.now->origin, change.origin, places->baseline, y);
      for (int x = change.from; x <= change.to; ++x) row[x] = now.at(x);
    }
    inked |= change.now->inked.translated(change.origin, places->baseline) & letters.rect();
  }
  entry.text = text;
  // Holds the letters still; the pixels the old digits took alone may be
  // clear now, and a few transparent ones more cost nothing to lay over.
  entry.stamp.inked = inked;
  return true;
}

std::optional<TextStamps::Places> TextStamps::PlacesOf(const Entry& entry) {
  // Qt's vertical mask takes in the bit that also means a single line.
  const int across_flags = entry.flags & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
  const int down_flags = entry.flags & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter);
  if ((across_flags != Qt::AlignLeft && across_flags != Qt::AlignHCenter) ||
      (down_flags != Qt::AlignTop && down_flags != Qt::AlignVCenter)) {
    return std::nullopt;
  }
  // Qt draws the glyphs of a text that does not fit its rectangle another
  // way, through a clip; a changed digit may stand out a pixel further.
  constexpr int kRoom = 2;
  if (!QRect(QPoint(0, 0), entry.size).adjusted(kRoom, 0, -kRoom, 0).contains(entry.stamp.drawn)) {
    return std::nullopt;
  }
  // One line, laid out as Qt lays out a text drawn into a rectangle.
  QTextLayout layout(entry.text, entry.font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) line.setLineWidth(0x01000000);
  layout.endLayout();
  if (layout.lineCount() != 1) return std::nullopt;
  const qreal across =
      across_flags == Qt::AlignHCenter ? (entry.size.width() - line.horizontalAdvance()) / 2 : 0;
  const qreal down = down_flags == Qt::AlignVCenter ? (entry.size.height() - line.height()) / 2 : 0;
  Places places{{}, PixelDown(Fixed(down) + Fixed(line.ascent()))};
  for (qsizetype i = 0; i < entry.text.size(); ++i) {
    places.across.push_back(
        PixelAcross(Fixed(across) + Fixed(line.cursorToX(static_cast<int>(i)))));
  }
  return places;
}

TextStamps::DigitFace& TextStamps::DigitFaceOf(const QFont& font, QRgb color) {
  for (DigitFace& face : digit_faces_) {
    if (face.color == color && face.font == font) return face;
  }
  if (digit_faces_.size() == kKeptDigitFaces) digit_faces_.erase(digit_faces_.begin());
  DigitFace& face = digit_faces_.emplace_back(DigitFace{font, color, false, {}});
  const QRawFont raw = QRawFont::fromFont(font);
  const QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(u'0');
  face.interchangeable =
      raw.isValid() &&
      std::none_of(std::begin(kPlacingTables), std::end(kPlacingTables),
                   [&raw](const char* table) { return !raw.fontTable(table).isEmpty(); });
  for (char16_t digit = u'0'; digit <= u'9' && face.interchangeable; ++digit) {
    // A digit of another face would change the line's ascent and descent.
    face.interchangeable = metrics.inFont(digit) && metrics.horizontalAdvance(digit) == advance;
  }
  return face;
}

const TextStamps::Digit& TextStamps::DigitOf(DigitFace& face, int digit) {
  std::optional<Digit>& kept = face.digits[static_cast<std::size_t>(digit)];
  if (kept) return *kept;
  Digit& drawn = kept.emplace();
  const QChar letter(u'0' + digit);
  const QFontMetricsF metrics(face.font);
  // Room around the outline's box for what hinting and emboldening add.
  const int margin = 2 + static_cast<int>(std::ceil(metrics.height() / 4));
  const QRect box =
      metrics.boundingRect(letter).toAlignedRect().adjusted(-margin, -margin, margin, margin);
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setFont(face.font);
    painter.setPen(QColor::fromRgb(face.color));
    painter.drawText(QPointF(-box.topLeft()), QString(letter));
  }
  const QRect inked = Inked(image);
  // A glyph that reaches its image's edge may have been cut: left without
  // an image, it is never drawn.
  if (inked.isEmpty() || !image.rect().adjusted(1, 1, -1, -1).contains(inked)) return drawn;
  drawn = Digit{std::move(image), -box.topLeft(), inked.translated(box.topLeft())};
  return drawn;
}

}  // namespace poko::qt
