// The peer of a command button.
#pragma once

#include <QImage>
#include <QPushButton>

#include "platform/controls.h"
#include "platform/qt/widget_peer.h"

namespace poko::qt {

// A push button drawn with a classic bevel: the plain look two pixels deep
// (light and face over shadow and dark), the raised look a black outline
// around a two-pixel light and dark bevel. It shows its picture if it has
// one, else its caption; Enter presses it as Space does.
class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(CommandButton::Look look, QWidget* parent);

  void SetPicture(QImage picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int BevelWidth() const;

  CommandButton::Look look_;
  QImage picture_;
};

class CommandButtonPeer : public WidgetPeer<ButtonWidget> {
 public:
  CommandButtonPeer(CommandButton& button, QWidget* parent, const DisplayScale& scale);

  void Sync() override;

 private:
  CommandButton& button_;
};

}  // namespace poko::qt
