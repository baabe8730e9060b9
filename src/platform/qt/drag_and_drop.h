// Drags between this program's controls and to and from other programs. A
// drag carries its path as a file URL (text/uri-list), so other programs
// take it as a file; a drag of our own also names the control it left.
#pragma once

#include <QMimeData>
#include <QPointF>
#include <QWidget>
#include <string>

#include "platform/controls.h"

namespace poko::qt {

// Drags path out of the widget that shows source, until it is dropped or
// given up; events run meanwhile.
void RunDrag(QWidget& from, const Control& source, const std::string& path);

// Whether a drag brings files a control may take: any URL list (what is no
// local file among it is the drop handler's to refuse).
bool CarriesFiles(const QMimeData& data);

// The drop at point (the control's pixels) as a control's drop event.
DropEvent ToDropEvent(const QMimeData& data, QPointF point);

}  // namespace poko::qt
