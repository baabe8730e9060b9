/*
 * Draws and runs a classic horizontal scroll bar and ties it to its control. Measure turns a size
 * and a value into rectangles for both painting and hit-testing, so what is drawn and what can be
 * pressed agree. Arrows, trough and keys change the value through MoveBy or MoveTo, which report
 * it by on_move; dragging the thumb moves only drag_value_ until the button is released. The part
 * held, held_, links the mouse, the repeat timer and the painting. The peer hands on_move to the
 * bar and copies the bar's state back in Sync.
 */
#include "platform/qt/h_scroll_bar_peer.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace poko::qt {

namespace {

// The wait before a held arrow or trough steps again; kRepeatMs is the wait between the steps
// after that.
constexpr int kFirstRepeatMs = 300;
constexpr int kRepeatMs = 50;
// Narrower, a thumb is hard to grab; the arrows give way to keep it.
constexpr int kMinThumb = 8;
// Arrows are not narrowed below this to make room for a thumb; a bar that would need it goes
// without one.
constexpr int kMinArrow = 6;

QColor Inverted(const QColor& colour) {
  return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

}  // namespace

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

// The value stays as it is, even outside the new range: Measure clamps the thumb's place, and the
// next MoveBy clamps the value. min may be larger than max.
void ScrollBarWidget::SetRange(int min, int max) {
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  update();
}

void ScrollBarWidget::SetChanges(int small_change, int large_change) {
  small_change_ = small_change;
  large_change_ = large_change;
}

// Does not call on_move, so a value copied from the bar is not reported back to it.
void ScrollBarWidget::SetValue(int value) {
  if (value == value_) return;
  value_ = value;
  update();
}

ScrollBarWidget::Layout ScrollBarWidget::Measure(int value) const {
  const int w = width(), h = height();
  int arrow = std::min(h, w / 2);
  bool with_thumb = w - 2 * arrow >= kMinThumb + 2;
  // A bar 30 wide and 17 high would have arrows of 15 and no trough. They shrink to (30 - 10) / 2
  // = 10, which leaves a trough of 10 for a thumb of 8 with 2 pixels of travel.
  if (!with_thumb && (w - kMinThumb - 2) / 2 >= kMinArrow) {
    arrow = (w - kMinThumb - 2) / 2;
    with_thumb = true;
  }
  Layout layout;
  layout.left_arrow = QRect(0, 0, arrow, h);
  layout.right_arrow = QRect(w - arrow, 0, arrow, h);
  layout.trough = QRect(arrow, 0, w - 2 * arrow, h);
  // The thumb stays an empty rectangle, which PartAt and paintEvent take to mean that there is
  // none.
  if (!with_thumb || !isEnabled()) return layout;
  // Square where there is room, and never more than half the trough, so that
  // there is trough to press on either side.
  const int length = std::max(kMinThumb, std::min(h, layout.trough.width() / 2));
  const int travel = layout.trough.width() - length;
  // A reversed range works too, as both differences change sign: from 10 to 0, the value 4 gives
  // -6 / -10 = 0.6 of the travel. An empty range keeps the thumb at the left.
  const double fraction =
      max_ == min_ ? 0.0 : static_cast<double>(value - min_) / (static_cast<double>(max_) - min_);
  const int offset = static_cast<int>(std::lround(travel * std::clamp(fraction, 0.0, 1.0)));
  layout.thumb = QRect(layout.trough.x() + offset, 0, length, h);
  return layout;
}

int ScrollBarWidget::ShownValue() const { return held_ == Part::kThumb ? drag_value_ : value_; }

ScrollBarWidget::Part ScrollBarWidget::PartAt(QPoint at) const {
  const Layout layout = Measure(ShownValue());
  if (layout.left_arrow.contains(at)) return Part::kLeftArrow;
  if (layout.right_arrow.contains(at)) return Part::kRightArrow;
  if (layout.thumb.isEmpty() || !layout.trough.contains(at)) return Part::kNone;
  if (layout.thumb.contains(at)) return Part::kThumb;
  return at.x() < layout.thumb.x() ? Part::kTroughLeft : Part::kTroughRight;
}

// The inverse of Measure, for a thumb whose left edge is at x. Only the widths are used, and they
// do not depend on the value measured. With a range of 0 to 100 and a travel of 50, an offset of
// 20 gives 40.
int ScrollBarWidget::ValueAtThumb(int x) const {
  const Layout layout = Measure(min_);
  const int travel = layout.trough.width() - layout.thumb.width();
  if (travel <= 0) return value_;
  const int offset = std::clamp(x - layout.trough.x(), 0, travel);
  return static_cast<int>(std::lround(min_ + (static_cast<double>(max_) - min_) * offset / travel));
}

// Paging in the trough stops by itself when the thumb arrives under the pointer, since PartAt then
// finds the thumb and not the part held.
bool ScrollBarWidget::HeldUnderPointer() const {
  return held_ != Part::kNone && held_ != Part::kThumb && PartAt(pointer_) == held_;
}

void ScrollBarWidget::StepHeld() {
  switch (held_) {
    case Part::kLeftArrow:
      MoveBy(-small_change_);
      break;
    case Part::kRightArrow:
      MoveBy(small_change_);
      break;
    case Part::kTroughLeft:
      MoveBy(-large_change_);
      break;
    case Part::kTroughRight:
      MoveBy(large_change_);
      break;
    default:
      break;
  }
}

// A positive change goes towards max_, whichever end is larger: from 10 to 0, a change of 3 takes
// 4 to 1. The sum is made in long long so that it cannot overflow near the limits of int before it
// is clamped.
void ScrollBarWidget::MoveBy(int change) {
  const long long towards_max = max_ >= min_ ? change : -static_cast<long long>(change);
  const long long low = std::min(min_, max_), high = std::max(min_, max_);
  MoveTo(static_cast<int>(std::clamp(value_ + towards_max, low, high)));
}

void ScrollBarWidget::MoveTo(int value) {
  if (value == value_) return;
  value_ = value;
  update();
  if (!on_move) return;
  // While this is set, timerEvent takes no step, so a handler that runs an event loop is not
  // entered again by the repeat.
  moving_ = true;
  on_move(value);
  moving_ = false;
}

void ScrollBarWidget::EndHold() {
  held_ = Part::kNone;
  repeat_.stop();
  update();
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || held_ != Part::kNone) {
    QWidget::mousePressEvent(event);
    return;
  }
  pointer_ = event->position().toPoint();
  const Part part = PartAt(pointer_);
  if (part == Part::kNone) return;
  held_ = part;
  if (part == Part::kThumb) {
    // Where in the thumb it was grabbed, so that it does not jump to the pointer. This measures
    // value_ and not ShownValue(), which would already read drag_value_, set only on the next
    // line.
    grab_x_ = pointer_.x() - Measure(value_).thumb.x();
    drag_value_ = value_;
    update();
    return;
  }
  // Started before the step, because a handler may hide the bar: EndHold then stops the timer, and
  // starting it afterwards would set it going again with nothing held.
  repeat_.start(kFirstRepeatMs, this);
  update();
  StepHeld();
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent* event) {
  if (held_ == Part::kNone) return;
  pointer_ = event->position().toPoint();
  if (held_ == Part::kThumb) drag_value_ = ValueAtThumb(pointer_.x() - grab_x_);
  // For an arrow or the trough too: it looks pressed only while the pointer is over it.
  update();
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || held_ == Part::kNone) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // Read before EndHold clears held_. The hold ends first, so the handler called by MoveTo finds
  // nothing held; drag_value_ outlasts it.
  const bool dragged = held_ == Part::kThumb;
  EndHold();
  if (dragged) MoveTo(drag_value_);
}

void ScrollBarWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      MoveBy(-small_change_);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      MoveBy(small_change_);
      break;
    case Qt::Key_PageUp:
      MoveBy(-large_change_);
      break;
    case Qt::Key_PageDown:
      MoveBy(large_change_);
      break;
    // Home and End are the left and right ends of the bar, also when min_ is the larger number.
    case Qt::Key_Home:
      MoveTo(min_);
      break;
    case Qt::Key_End:
      MoveTo(max_);
      break;
    default:
      QWidget::keyPressEvent(event);
      break;
  }
}

void ScrollBarWidget::focusInEvent(QFocusEvent* event) {
  blink_on_ = true;
  // The flash time covers a whole cycle, on and off, so each phase gets half. Without a positive
  // time the focus mark stays on and does not blink.
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (flash > 0) blink_.start(flash / 2, this);
  update();
  QWidget::focusInEvent(event);
}

void ScrollBarWidget::focusOutEvent(QFocusEvent* event) {
  blink_.stop();
  blink_on_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void ScrollBarWidget::hideEvent(QHideEvent* event) {
  // A drag that the window's going cuts short changes nothing.
  EndHold();
  QWidget::hideEvent(event);
}

void ScrollBarWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    blink_on_ = !blink_on_;
    update();
    return;
  }
  if (event->timerId() != repeat_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  // The release may have gone to a window that a handler opened meanwhile.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !isEnabled()) {
    EndHold();
    return;
  }
  // Replaces the longer first wait. It is set again even when no step follows, so stepping resumes
  // once the pointer is back on the part or the handler has returned.
  repeat_.start(kRepeatMs, this);
  if (moving_ || !HeldUnderPointer()) return;
  StepHeld();
}

void ScrollBarWidget::PaintTrough(QPainter& painter, const QRect& area, bool pressed) const {
  // The classic trough: a checkerboard of white and the face colour,
  // inverted where it is held.
  QColor light = palette().color(QPalette::Light);
  QColor face = palette().color(QPalette::Button);
  if (pressed) {
    light = Inverted(light);
    face = Inverted(face);
  }
  QImage tile(2, 2, QImage::Format_RGB32);
  tile.setPixel(0, 0, light.rgb());
  tile.setPixel(1, 1, light.rgb());
  tile.setPixel(1, 0, face.rgb());
  tile.setPixel(0, 1, face.rgb());
  // The pattern starts from the widget's corner and not from the area's, so a pressed stretch
  // lines up with the trough around it.
  painter.fillRect(area, QBrush(QPixmap::fromImage(tile)));
}

void ScrollBarWidget::PaintRaised(QPainter& painter, const QRect& box) const {
  // Face outside and white inside along the top and left, black outside and
  // dark grey inside along the bottom and right.
  const QPalette& colours = palette();
  const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
  painter.fillRect(box, colours.color(QPalette::Button));
  if (w < 4 || h < 4) return;
  // The light lines stop short of the dark ones. In a box 10 wide the top line covers columns 1 to
  // 7, dark grey has column 8 and black column 9.
  painter.fillRect(x + 1, y + 1, w - 3, 1, colours.color(QPalette::Light));
  painter.fillRect(x + 1, y + 1, 1, h - 3, colours.color(QPalette::Light));
  painter.fillRect(x + 1, y + h - 2, w - 2, 1, colours.color(QPalette::Dark));
  painter.fillRect(x + w - 2, y + 1, 1, h - 2, colours.color(QPalette::Dark));
  painter.fillRect(x, y + h - 1, w, 1, colours.color(QPalette::Shadow));
  painter.fillRect(x + w - 1, y, 1, h, colours.color(QPalette::Shadow));
}

void ScrollBarWidget::PaintArrow(QPainter& painter, const QRect& box, bool left,
                                 bool pressed) const {
  const QPalette& colours = palette();
  if (pressed) {
    // Pressed, the button is flat in a dark grey line and its arrow sinks.
    painter.fillRect(box, colours.color(QPalette::Button));
    painter.setPen(colours.color(QPalette::Dark));
    // An outline drawn with a pen reaches one pixel past the rectangle's width and height, hence
    // one less of each.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
  } else {
    PaintRaised(painter, box);
  }
  // A solid triangle of `columns` columns, 1, 3, 5 ... pixels high from its tip.
  const int side = std::min(box.width(), box.height());
  // A box of 17 by 17 gives (17 - 4) / 3 = 4 columns, so a triangle 4 wide and 7 high. The inner
  // max keeps the upper bound from falling below 1, which std::clamp does not allow.
  const int columns = std::clamp((side - 4) / 3, 1, std::max(1, side / 2));
  int x0 = box.x() + (box.width() - columns) / 2;
  int y0 = box.y() + (box.height() - (2 * columns - 1)) / 2;
  if (pressed) {
    ++x0;
    ++y0;
  }
  // Columns count from the tip, which is at the left end for a left arrow and at the right end
  // otherwise. Each starts a pixel higher than the one before and is two pixels taller, so the tip
  // stays centred.
  auto triangle = [&](int dx, int dy, const QColor& colour) {
    for (int column = 0; column < columns; ++column) {
      const int x = left ? x0 + column : x0 + columns - 1 - column;
      painter.fillRect(x + dx, y0 + dy + columns - 1 - column, 1, 2 * column + 1, colour);
    }
  };
  if (isEnabled()) {
    triangle(0, 0, colours.color(QPalette::ButtonText));
  } else {
    // Disabled arrows look etched: white under dark grey, a pixel apart.
    triangle(1, 1, colours.color(QPalette::Light));
    // Drawn last, so that the white shows only where the grey does not cover it.
    triangle(0, 0, colours.color(QPalette::Dark));
  }
}

void ScrollBarWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const Layout layout = Measure(ShownValue());
  const bool held_down = HeldUnderPointer();
  PaintTrough(painter, layout.trough, false);
  const QRect& trough = layout.trough;
  const QRect& thumb = layout.thumb;
  if (held_down && held_ == Part::kTroughLeft) {
    PaintTrough(painter, QRect(trough.x(), 0, thumb.x() - trough.x(), height()), true);
  }
  if (held_down && held_ == Part::kTroughRight) {
    // right() is the last column inside a rectangle. With the thumb ending at 40 and the trough at
    // 82, this starts at 41 and is 42 wide.
    PaintTrough(painter, QRect(thumb.right() + 1, 0, trough.right() - thumb.right(), height()),
                true);
  }
  PaintArrow(painter, layout.left_arrow, true, held_down && held_ == Part::kLeftArrow);
  PaintArrow(painter, layout.right_arrow, false, held_down && held_ == Part::kRightArrow);
  if (thumb.isEmpty()) return;
  PaintRaised(painter, thumb);
  if (hasFocus() && blink_on_) {
    // The focus blinks in the thumb's face, inside its bevel.
    painter.fillRect(thumb.adjusted(2, 2, -2, -2), Inverted(palette().color(QPalette::Button)));
  }
}

HScrollBarPeer::HScrollBarPeer(HScrollBar& bar, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(bar, new ScrollBarWidget(parent), scale), bar_(bar) {
  UseClassicShades(*widget());
  // The bar is held by reference, so this handler must not be called once the bar is gone; the
  // destructor clears it.
  widget()->on_move = [&bar](int value) { FromSignal([&bar, value] { bar.SetValue(value); }); };
}

HScrollBarPeer::~HScrollBarPeer() {
  // The widget outlives the peer until the event loop deletes it.
  if (widget()) widget()->on_move = nullptr;
}

void HScrollBarPeer::Sync() {
  ScrollBarWidget* shown = widget();
  if (!shown) return;
  SyncPlace();
  SyncFaceColors(bar_, *shown);
  shown->SetRange(bar_.min(), bar_.max());
  shown->SetChanges(bar_.small_change(), bar_.large_change());
  shown->SetValue(bar_.value());
}

}  // namespace poko::qt
