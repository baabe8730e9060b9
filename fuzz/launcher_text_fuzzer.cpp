// The launcher's text helpers on any file name: GetExt gives at most three
// characters of what follows the first "." of the file's own name, and
// CutAtNul the text up to its first NUL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/launcher.h"
#include "require.h"
#include "utf8.h"

namespace {

using poko::Launcher;
using poko::fuzz::Require;
using poko::fuzz::Utf8Length;

// What follows the first "." of the last path component; "" without one.
std::string_view AfterFirstDot(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view own = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::size_t dot = own.find('.');
  return dot == std::string_view::npos ? std::string_view() : own.substr(dot + 1);
}

void CheckGetExt(const std::string& name) {
  const std::string extension = Launcher::GetExt(name);
  const std::string_view after = AfterFirstDot(name);
  Require(after.starts_with(extension), "the extension starts what follows the first dot");
  if (Utf8Length(after)) {
    const auto length = Utf8Length(extension);
    Require(length && *length <= 3, "at most three whole characters");
    Require(after.empty() || !extension.empty(), "an extension where the name has one");
  }
}

void CheckCutAtNul(const std::string& text) {
  const std::string cut = Launcher::CutAtNul(text);
  Require(text.starts_with(cut), "the start of the text");
  Require(cut.find('\0') == std::string::npos, "no NUL");
  Require(cut.size() == text.size() || text[cut.size()] == '\0', "up to the first NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckGetExt(text);
  CheckCutAtNul(text);
  return 0;
}
