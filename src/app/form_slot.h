// A window other than the main one: made in its designed state and loaded on
// first touch, and made afresh on the touch after it has unloaded.
#pragma once

#include <memory>

#include "platform/toolkit.h"

namespace poko {

struct App;

template <typename F>
class FormSlot {
 public:
  FormSlot(App& app, Toolkit& toolkit) : app_(app), toolkit_(toolkit) {}

  // The window, loading it first when it is not loaded. An unloaded window
  // is destroyed only here: its own handler may have unloaded it and still
  // be running when the unload returns.
  F& operator()() {
    if (!form_ || form_->unloaded()) {
      form_.reset();
      auto form = std::make_unique<F>(app_);
      toolkit_.Attach(*form);
      form_ = std::move(form);
      form_->Load();
    }
    return *form_;
  }

  bool loaded() const { return form_ && !form_->unloaded(); }

 private:
  App& app_;
  Toolkit& toolkit_;
  std::unique_ptr<F> form_;
};

}  // namespace poko
