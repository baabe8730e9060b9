#include "platform/qt/help_key.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QUrl>

namespace poko::qt {

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !path_.isEmpty()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
      if (!key->isAutoRepeat()) QDesktopServices::openUrl(QUrl::fromLocalFile(path_));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace poko::qt
