// The peer of a horizontal scroll bar, drawn as the classic one.
#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <functional>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// A classic horizontal scroll bar: square arrow buttons at the ends and a
// raised thumb in a checkered trough, the thumb's place proportional to the
// value. An arrow moves the value by the small change, a press on the trough
// by the large change towards the press; both repeat while held, and an
// arrow held for long speeds up to the large change. The dragged thumb
// changes the value once, where it is let go. With the focus the thumb
// blinks; Left and Right (Up and Down) move by the small change, Page Up and
// Page Down by the large one, Home and End to the ends.
class ScrollBarWidget : public QWidget {
 public:
  explicit ScrollBarWidget(QWidget* parent);

  // What the program sets: shown, never reported as a move.
  void SetRange(int min, int max);
  void SetChanges(int small_change, int large_change);
  void SetValue(int value);

  // The user moved the bar to this value.
  std::function<void(int)> on_move;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  enum class Part { kNone, kLeftArrow, kRightArrow, kTroughLeft, kTroughRight, kThumb };
  struct Layout {
    QRect left_arrow, right_arrow, trough;
    QRect thumb;  // empty when the bar is too narrow for one, or disabled
  };

  // The parts with the thumb at value.
  Layout Measure(int value) const;
  // The value shown: the dragged one while the thumb is held.
  int ShownValue() const;
  Part PartAt(QPoint at) const;
  // The value whose thumb starts at x.
  int ValueAtThumb(int x) const;
  // Whether the held part is under the pointer (and so acts and looks pressed).
  bool HeldUnderPointer() const;

  // One move of the held arrow or trough part.
  void StepHeld();
  // Moves by change in the direction from min to max.
  void MoveBy(int change);
  void MoveTo(int value);
  void EndHold();

  void PaintTrough(QPainter& painter, const QRect& area, bool pressed) const;
  void PaintRaised(QPainter& painter, const QRect& box) const;
  void PaintArrow(QPainter& painter, const QRect& box, bool left, bool pressed) const;

  int min_ = 0, max_ = 0, small_change_ = 1, large_change_ = 1, value_ = 0;
  Part held_ = Part::kNone;
  QPoint pointer_;   // where the pointer was last seen while a part is held
  int grab_x_ = 0;   // where in the thumb it was grabbed
  int drag_value_ = 0;
  bool moving_ = false;  // on_move runs; it may run nested event loops
  QBasicTimer repeat_;
  QBasicTimer blink_;
  bool blink_on_ = false;
};

class HScrollBarPeer : public WidgetPeer<ScrollBarWidget> {
 public:
  HScrollBarPeer(HScrollBar& bar, QWidget* parent, const DisplayScale& scale);
  ~HScrollBarPeer() override;

  void Sync() override;

 private:
  HScrollBar& bar_;
};

}  // namespace poko::qt
