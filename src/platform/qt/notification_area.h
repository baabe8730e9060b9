// Whether the desktop shows tray icons.
#pragma once

namespace poko::qt {

// A notification area is there when a StatusNotifierWatcher is on the
// session bus or an X client owns the tray manager selection of the
// program's screen (_NET_SYSTEM_TRAY_S<screen>). Asked afresh each time: a
// panel may come or go while the program runs.
bool NotificationAreaAvailable();

}  // namespace poko::qt
