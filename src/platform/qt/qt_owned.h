// Ownership of the Qt objects behind peers.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <type_traits>

namespace poko::qt {

// Owns a peer's Qt object. A handler may unload the very window whose widget
// is delivering the event, so the object is never deleted at once: its
// signals are cut, a widget is hidden, and the event loop deletes it later.
// A child already deleted with its parent is simply gone.
template <typename T>
class Owned {
 public:
  explicit Owned(T* object) : object_(object) {}
  ~Owned() {
    if (!object_) return;
    QObject::disconnect(object_, nullptr, nullptr, nullptr);
    if constexpr (std::is_base_of_v<QWidget, T>) object_->hide();
    object_->deleteLater();
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  T* get() const { return object_.data(); }
  T* operator->() const { return object_.data(); }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return !object_.isNull(); }

 private:
  QPointer<T> object_;
};

}  // namespace poko::qt
