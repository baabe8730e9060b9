#include "platform/qt/timer_peer.h"

#include "platform/qt/widget_peer.h"

namespace poko::qt {

TimerPeer::TimerPeer(Timer& timer) : timer_(timer), clock_(new QTimer) {
  clock_.Connect(clock_.get(), &QTimer::timeout, [&timer] {
    FromSignal([&timer] {
      if (timer.on_timer) timer.on_timer();
    });
  });
}

TimerPeer::~TimerPeer() {
  if (clock_) clock_->stop();
}

void TimerPeer::Sync() {
  if (!clock_) return;
  if (!timer_.enabled() || timer_.interval() <= 0) {
    clock_->stop();
    return;
  }
  // A new interval starts counting afresh; other changes leave the tick alone.
  if (!clock_->isActive() || clock_->interval() != timer_.interval()) {
    clock_->start(timer_.interval());
  }
}

}  // namespace poko::qt
