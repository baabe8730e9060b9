// Which Linux tools may play each designed tool, in the order they are
// tried: the data behind DesktopTools.
#pragma once

#include <string_view>
#include <vector>

namespace poko::host {

struct ToolCandidate {
  // The program's name and its own arguments; empty for a default
  // application.
  std::vector<std::string_view> argv;
  // Or the default application for this content type, given the home folder
  // to open when opens_home is set.
  std::string_view default_for = {};
  bool opens_home = false;
  // Run in the terminal that plays the terminal tool.
  bool in_terminal = false;
  // Ids of desktop entries that install it (flatpaks, renamed entries),
  // tried after the program's own name.
  std::vector<std::string_view> entries = {};
  // WM_CLASS names its windows carry besides the program's name.
  std::vector<std::string_view> classes = {};
  // For an editor: see ChosenTool::untitled_titles.
  std::vector<std::string_view> untitled = {};
  // For a file manager that shows a folder it was asked for again in the
  // window it has: the option that opens a window of its own.
  std::string_view new_window = {};
};

struct ToolKind {
  int tool;                             // the tool bar button
  std::string_view name;                // the kind, as messages name it
  std::vector<std::string_view> files;  // the designed file names
  std::string_view title;               // the designed window title; "" when only started
  std::string_view window_class;        // the designed window class
  std::vector<ToolCandidate> candidates;
};

// Tools 1 to 17, in that order.
const std::vector<ToolKind>& ToolKinds();
// tool must be 1 to 17.
const ToolKind& KindOfTool(int tool);
// The first candidate of any kind whose program has that name; null for none.
const ToolCandidate* KnownCandidate(std::string_view program);

}  // namespace poko::host
