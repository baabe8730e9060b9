// The peer of a combo box: a drop-down list, or one the user may type in.
#pragma once

#include <QComboBox>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// Hands each typed character to the box's KeyPress handler first, as a
// text box does. Qt picks the item that matches the typed text when typing
// ends (Enter, or the focus leaving); that is no pick by the user, and
// finishing_edit() tells it apart.
class ComboWidget : public QComboBox {
 public:
  ComboWidget(ComboBox& box, QWidget* parent);
  void Detach() { box_ = nullptr; }

  bool finishing_edit() const { return finishing_edit_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ComboBox* box_;
  bool finishing_edit_ = false;
};

class ComboBoxPeer : public WidgetPeer<ComboWidget> {
 public:
  ComboBoxPeer(ComboBox& box, QWidget* parent, const DisplayScale& scale);
  ~ComboBoxPeer() override;

  void Sync() override;

 private:
  ComboBox& box_;
};

}  // namespace poko::qt
