// The peer of a timer.
#pragma once

#include <QTimer>

#include "platform/controls.h"
#include "platform/qt/qt_owned.h"

namespace poko::qt {

// Runs while the timer is enabled with an interval above zero.
class TimerPeer : public Peer {
 public:
  explicit TimerPeer(Timer& timer);
  ~TimerPeer() override;

  void Sync() override;

 private:
  Timer& timer_;
  Owned<QTimer> clock_;
};

}  // namespace poko::qt
