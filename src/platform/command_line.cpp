/*
 * Splits a command line in one pass, with quoted deciding whether a space ends the argument.
 */
#include "platform/command_line.h"

namespace poko {

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> arguments;
  std::string current;
  bool in_argument = false;  // an empty quoted part still makes an argument
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      in_argument = true;
    } else if (c == ' ' && !quoted) {
      // Of several spaces in a row, the first ends the argument and the others find in_argument
      // already false.
      if (in_argument) arguments.push_back(std::move(current));
      current.clear();
      in_argument = false;
    } else {
      current += c;
      in_argument = true;
    }
  }
  if (in_argument) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace poko
