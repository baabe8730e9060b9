// The peer of an option button: a radio button whose group is kept by the
// control, not by Qt.
#pragma once

#include <QRadioButton>

#include "platform/option_button.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

class OptionButtonPeer : public WidgetPeer<QRadioButton> {
 public:
  OptionButtonPeer(OptionButton& button, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  OptionButton& button_;
};

}  // namespace poko::qt
