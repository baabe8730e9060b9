// The list widget behind the folder and file list boxes.
#pragma once

#include <QListWidget>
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
  void Detach();

  // Selects row (-1: none) and scrolls a newly selected row into sight.
  void ShowSelected(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int RowAt(const QMouseEvent& event) const;
};

}  // namespace poko::qt
