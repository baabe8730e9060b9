// SplitCommandLine: the arguments keep every character but the quotes and
// the spaces that separate, only spaces and quotes are special, and what it
// returns, written back as a command line, splits to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "require.h"

namespace {

using poko::SplitCommandLine;
using poko::fuzz::Require;
using Arguments = std::vector<std::string>;

// The text less its quotes and the spaces outside them: a space is outside
// when an even number of quotes stands before it.
std::string KeptCharacters(std::string_view text) {
  std::string kept;
  std::size_t quotes = 0;
  for (const char c : text) {
    if (c == '"') {
      ++quotes;
    } else if (c != ' ' || quotes % 2 == 1) {
      kept += c;
    }
  }
  return kept;
}

std::size_t Words(std::string_view text) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    words += text[i] != ' ' && (i == 0 || text[i - 1] == ' ');
  }
  return words;
}

// The arguments as a command line: quoted when they must be, or always.
std::string Written(const Arguments& arguments, bool always_quoted) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool quoted =
        always_quoted || argument.empty() || argument.find(' ') != std::string::npos;
    line += (i == 0 ? "" : " ") + (quoted ? '"' + argument + '"' : argument);
  }
  return line;
}

// Every character but spaces and quotes as one and the same letter.
std::string Masked(std::string_view text) {
  std::string masked(text);
  for (char& c : masked) {
    if (c != ' ' && c != '"') c = 'x';
  }
  return masked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Arguments arguments = SplitCommandLine(text);

  std::string joined;
  for (const std::string& argument : arguments) {
    Require(argument.find('"') == std::string::npos, "no argument keeps a quote");
    joined += argument;
  }
  Require(joined == KeptCharacters(text),
          "the arguments hold every character but the quotes and the spaces outside them");
  if (text.find('"') == std::string_view::npos) {
    Require(arguments.size() == Words(text),
            "without quotes, each run of non-spaces is one argument");
  }

  Arguments masked_arguments;
  for (const std::string& argument : arguments) masked_arguments.push_back(Masked(argument));
  Require(SplitCommandLine(Masked(text)) == masked_arguments, "only spaces and quotes are special");

  Require(SplitCommandLine(Written(arguments, false)) == arguments,
          "the arguments, quoted where they must be, split to themselves");
  Require(SplitCommandLine(Written(arguments, true)) == arguments,
          "the arguments, each quoted, split to themselves");
  return 0;
}
