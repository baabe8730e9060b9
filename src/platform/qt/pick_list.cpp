#include "platform/qt/pick_list.h"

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
}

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
  if (event->button() == Qt::LeftButton) Run(on_click, RowAt(*event));
}

void PickList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Run(on_double_click, RowAt(*event));
}

void PickList::mouseMoveEvent(QMouseEvent* event) {
  // Dragging over the rows selects none of them.
  if (event->buttons() == Qt::NoButton) QListWidget::mouseMoveEvent(event);
}

void PickList::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  if (currentRow() != before) Run(on_click, currentRow());
}

}  // namespace poko::qt
