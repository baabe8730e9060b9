#include "platform/qt/drag_and_drop.h"

#include <QCoreApplication>
#include <QDrag>
#include <QUrl>

namespace poko::qt {

namespace {

// Marks a drag of this process: its id, so that a drag of another instance
// of the program counts as one from another program.
constexpr const char* kOwnDragFormat = "application/x-pokopoko95-drag";

// The control the running drag left; one drag at a time runs in a process.
const Control* dragged_from = nullptr;

QByteArray OwnMark() { return QByteArray::number(QCoreApplication::applicationPid()); }

}  // namespace

void RunDrag(QWidget& from, const Control& source, const std::string& path) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  data->setData(kOwnDragFormat, OwnMark());
  // Owned by the widget, which Qt lets delete it after the drag.
  auto* drag = new QDrag(&from);
  drag->setMimeData(data);
  dragged_from = &source;
  drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
  dragged_from = nullptr;
}

bool CarriesFiles(const QMimeData& data) { return data.hasUrls(); }

DropEvent ToDropEvent(const QMimeData& data, QPointF point) {
  DropEvent event;
  event.x = static_cast<float>(point.x());
  event.y = static_cast<float>(point.y());
  // Only asked of a drag that offers it: another program's drag is asked for
  // no format it does not have.
  if (data.hasFormat(kOwnDragFormat) && data.data(kOwnDragFormat) == OwnMark()) {
    event.source = dragged_from;
  }
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) {
      event.paths.push_back(url.toLocalFile().toStdString());
    } else {
      event.non_local = true;
    }
  }
  return event;
}

}  // namespace poko::qt
