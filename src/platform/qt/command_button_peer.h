// The peer of a command button.
#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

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
  // Runs on each pointer move over the button, a button held or not; none
  // once the peer has gone.
  void OnMouseMove(std::function<void(const QMouseEvent&)> moved) { moved_ = std::move(moved); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int BevelWidth() const;

  CommandButton::Look look_;
  QImage picture_;
  std::function<void(const QMouseEvent&)> moved_;
};

class CommandButtonPeer : public WidgetPeer<ButtonWidget> {
 public:
  CommandButtonPeer(CommandButton& button, QWidget* parent, const DisplayScale& scale);
  ~CommandButtonPeer() override;

  void Sync() override;

 private:
  CommandButton& button_;
};

}  // namespace poko::qt
