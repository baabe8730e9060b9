// Ownership of the Qt objects behind peers.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <type_traits>
#include <utility>
#include <vector>

namespace poko::qt {

// Owns a peer's Qt object. A handler may unload the very window whose widget
// is delivering the event, so the object is never deleted at once: the
// peer's own connections are cut, a widget is hidden, and the event loop
// deletes it later. Qt's connections stay: whoever watches the object's
// destroyed() (the accessibility cache, for one) drops it then.
// A child already deleted with its parent is simply gone.
template <typename T>
class Owned {
 public:
  explicit Owned(T* object) : object_(object) {}
  ~Owned() {
    for (const QMetaObject::Connection& connection : connections_) {
      QObject::disconnect(connection);
    }
    if (!object_) return;
    if constexpr (std::is_base_of_v<QWidget, T>) object_->hide();
    object_->deleteLater();
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  T* get() const { return object_.data(); }
  T* operator->() const { return object_.data(); }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return !object_.isNull(); }

  // Connects a signal of the object, or of a part of it, to the peer until
  // the peer goes.
  template <typename Sender, typename Signal, typename Slot>
  void Connect(const Sender* sender, Signal signal, Slot&& slot) {
    connections_.push_back(
        QObject::connect(sender, signal, object_.data(), std::forward<Slot>(slot)));
  }

 private:
  QPointer<T> object_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace poko::qt
