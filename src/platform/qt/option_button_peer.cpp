#include "platform/qt/option_button_peer.h"

#include <QSignalBlocker>

namespace poko::qt {

OptionButtonPeer::OptionButtonPeer(OptionButton& button, QWidget* parent, const DisplayScale& scale)
    : WidgetPeer(button, new QRadioButton(parent), scale), button_(button) {
  QRadioButton& shown = *widget();
  // Qt would clear the other buttons of the widget's parent, whatever their
  // control's group; and a click on the chosen one would clear it.
  shown.setAutoExclusive(false);
  shown.setAutoFillBackground(true);
  UseClassicShades(shown);
  widget_.Connect(&shown, &QRadioButton::clicked,
                  [&button] { FromSignal([&button] { button.SetValue(true); }); });
}

void OptionButtonPeer::Sync() {
  QRadioButton* shown = widget();
  if (!shown) return;
  SyncCaptionedFace(button_.caption());
  const QSignalBlocker quiet(shown);
  shown->setChecked(button_.value());
}

}  // namespace poko::qt
