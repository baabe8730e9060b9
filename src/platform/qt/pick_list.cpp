#include "platform/qt/pick_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace poko::qt {

namespace {

// Runs a copy: the handler may unload the form, and the peer then clears
// the list's handlers while this one still runs.
void Run(std::function<void(int)> handler, int row) {
  if (handler && row >= 0) handler(row);
}

}  // namespace

PickList::PickList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void PickList::Detach() {
  on_click = nullptr;
  on_double_click = nullptr;
  on_press = nullptr;
  start_drag_ = nullptr;
}

void PickList::ArmDrag(std::function<void()> start) { start_drag_ = std::move(start); }

void PickList::ShowSelected(int row) {
  // Scrolled only to a new selection: the user may have scrolled away since.
  if (currentRow() == row) return;
  setCurrentRow(row);
  if (QListWidgetItem* item = currentItem()) scrollToItem(item);
}

int PickList::RowAt(const QMouseEvent& event) const {
  return indexAt(event.position().toPoint()).row();
}

void PickList::mousePressEvent(QMouseEvent* event) {
  start_drag_ = nullptr;
  pressed_at_ = event->position().toPoint();
  if (event->button() == Qt::LeftButton) Run(on_click, RowAt(*event));
  // A copy, for the reason Run takes one.
  if (auto press = on_press) press(*event);
}

void PickList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Run(on_double_click, RowAt(*event));
}

void PickList::mouseMoveEvent(QMouseEvent* event) {
  // Dragging over the rows selects none of them.
  if (event->buttons() == Qt::NoButton) {
    QListWidget::mouseMoveEvent(event);
    return;
  }
  if (!start_drag_ || (event->position().toPoint() - pressed_at_).manhattanLength() <
                          QApplication::startDragDistance()) {
    return;
  }
  const std::function<void()> start = std::move(start_drag_);
  start_drag_ = nullptr;
  start();
}

void PickList::mouseReleaseEvent(QMouseEvent* event) {
  start_drag_ = nullptr;
  QListWidget::mouseReleaseEvent(event);
}

void PickList::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before) Run(on_click, currentRow());
}

}  // namespace poko::qt
