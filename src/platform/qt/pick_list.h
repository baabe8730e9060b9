// The list widget behind the folder and file list boxes.
#pragma once

#include <QListWidget>
#include <QPoint>
#include <functional>

namespace poko::qt {

// Rows are picked as in the classic list boxes: a press on a row, or a key
// that moves to one, is a click there and then; the second press of a
// double click is a double click. The selection shows the control's
// (through ShowSelected) and never moves with the pointer on its own.
class PickList : public QListWidget {
 public:
  explicit PickList(QWidget* parent);

  // The user's picks; the peer clears them when it goes (Detach).
  std::function<void(int row)> on_click;
  std::function<void(int row)> on_double_click;
  // A press of any button (not a double click's second), after its click.
  std::function<void(const QMouseEvent& event)> on_press;
  void Detach();

  // Selects row (-1: none) and scrolls a newly selected row into sight.
  void ShowSelected(int row);

  // Called while a press is handled: start runs once the pointer moves on
  // by the drag distance with a button held; a release first forgets it.
  void ArmDrag(std::function<void()> start);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int RowAt(const QMouseEvent& event) const;

  std::function<void()> start_drag_;
  QPoint pressed_at_;
};

}  // namespace poko::qt
