// A control array: controls of one kind and name told apart by index, as
// "CmdSansyo(1)" ... "CmdSansyo(8)".
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/controls.h"

namespace poko {

template <typename C>
class ControlArray {
 public:
  // Makes the elements of the given indices, each with args after the form
  // and its name. Made where the array is declared, they stack under the
  // controls made after them and can contain them.
  template <typename... Args>
  ControlArray(Form& form, std::string name, std::initializer_list<int> indices,
               const Args&... args)
      : name_(std::move(name)) {
    for (int index : indices) {
      elements_[index] = std::make_unique<C>(form, name_ + "(" + std::to_string(index) + ")", args...);
    }
  }

  C& operator()(int index) const {
    const auto found = elements_.find(index);
    if (found == elements_.end()) throw std::out_of_range(name_ + " has no element " + std::to_string(index));
    return *found->second;
  }

 private:
  std::string name_;
  std::map<int, std::unique_ptr<C>> elements_;
};

}  // namespace poko
