/*
 * Acts as an event filter on key presses: while a help path is set, plain F1 is consumed and Open
 * tries the desktop's viewer before a window made once and kept.
 */
#include "platform/qt/help_key.h"

#include <QEvent>
#include <QKeyEvent>

#include "platform/linux/help_viewer.h"
#include "platform/qt/help_window.h"

namespace poko::qt {

HelpKey::HelpKey() = default;

HelpKey::~HelpKey() = default;

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !path_.isEmpty()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      // Repeats are swallowed too, so holding F1 opens the help once.
      if (!key->isAutoRepeat()) Open();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void HelpKey::Open() {
  if (host::OpenInHtmlViewer(path_.toStdString())) return;
  if (!window_) window_ = std::make_unique<HelpWindow>();
  window_->Show(path_);
}

}  // namespace poko::qt
