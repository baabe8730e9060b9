// The peer of a text box: a one-line edit without frame.
#pragma once

#include <QLineEdit>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// Hands each typed character to the box's KeyPress handler before the edit
// sees it; the handler may discard it (0) or replace it.
class TextBoxWidget : public QLineEdit {
 public:
  TextBoxWidget(TextBox& box, QWidget* parent);
  void Detach() { box_ = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TextBox* box_;
};

class TextBoxPeer : public WidgetPeer<TextBoxWidget> {
 public:
  TextBoxPeer(TextBox& box, QWidget* parent, const DisplayScale& scale);
  ~TextBoxPeer() override;

  void Sync() override;

 private:
  TextBox& box_;
};

}  // namespace poko::qt
