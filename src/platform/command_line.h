// How the launcher splits a command line into a program and its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace poko {

// Runs of spaces separate arguments. A double-quoted part belongs to the
// argument it stands in, spaces and all, without its quotes, so `a"b c"d` is
// the one argument `ab cd` and `""` an empty one; an unclosed quote runs to
// the end. Nothing else is special: no shell ever sees the text, so ; $ ` | &
// * \ and single quotes are plain characters.
std::vector<std::string> SplitCommandLine(std::string_view text);

}  // namespace poko
