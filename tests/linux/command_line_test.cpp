/*
 * Checks the splitting of a command line into arguments with a table of texts and the words each
 * must give.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using poko::SplitCommandLine;

TEST(CommandLine, SplitsAsTheLauncherDoes) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  };
  // Only spaces separate words and only double quotes group them; tabs, single quotes, backslashes
  // and shell signs stay as text. Quotes may open inside a word, an empty pair makes an empty
  // argument, and an unclosed quote runs to the end.
  const Case cases[] = {
      {"/usr/bin/app --flag file", {"/usr/bin/app", "--flag", "file"}},
      {"  app   a    b  ", {"app", "a", "b"}},
      {"app \"/home/me/My Documents/a b.txt\" x", {"app", "/home/me/My Documents/a b.txt", "x"}},
      {"app ; $HOME `id` | & * 'a b' \\n",
       {"app", ";", "$HOME", "`id`", "|", "&", "*", "'a", "b'", "\\n"}},
      {"app x\"y z\"w", {"app", "xy zw"}},
      {"app \"\" b", {"app", "", "b"}},
      {"app \"open to  the end ", {"app", "open to  the end "}},
      {"app\tb", {"app\tb"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.text), c.arguments) << "[" << c.text << "]";
  }
}

}  // namespace
