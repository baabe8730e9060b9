// The desktop's own tools in place of the tools the windows were designed to
// start by file name ("notepad.exe", "calc.exe", ...): per tool bar button a
// kind of tool, played by the first of its Linux candidates installed here or
// by the user's own command line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace poko::host {

class ProgramLauncher;
struct ToolCandidate;

// Equal but for the case of ASCII letters, as designed file names and window
// classes compare.
bool SameAsciiLetters(std::string_view a, std::string_view b);

// The tool that plays a designed one now.
struct ChosenTool {
  // An executable's path or a desktop entry's, and what it always gets: the
  // program's own arguments, or the files an entry opens.
  std::string program;
  std::vector<std::string> arguments;
  // Its windows carry one of these in WM_CLASS (class or instance, in any
  // ASCII case).
  std::vector<std::string> window_classes;
  // The titles an editor's window begins with while it holds no document,
  // as the program shows them in English and in Japanese. A run of digits
  // stands for any number ("Untitled 1" is also "Untitled 2").
  std::vector<std::string> untitled_titles;

  // Whether a window of that class, instance and title is one the tool's
  // designed title finds: one of its windows, and for an editor one with no
  // document yet (unsaved changes aside). An editor whose untitled titles
  // are not known has all its windows found.
  bool Shows(std::string_view window_class, std::string_view instance,
             std::string_view title) const;
};

class DesktopTools {
 public:
  // The tool bar button (1 to 17) whose designed file, window title or
  // window class that is; 0 for none. Files and classes are compared without
  // regard to ASCII case, titles exactly.
  static int ToolOfFile(std::string_view file);
  static int ToolOfTitle(std::string_view title);
  static int ToolOfClass(std::string_view window_class);

  explicit DesktopTools(ProgramLauncher& launcher);

  // The user's command line for the tool of that designed file, from then on
  // in place of the candidates. Split as any command line, never by a shell.
  void SetCommand(std::string_view designed_file, std::string command_line);

  // The user's command for the tool, else its first candidate installed now:
  // an executable on PATH, or a desktop entry GIO can load. Throws Failure:
  // kFileNotFound naming the kind of tool when none is installed; for the
  // user's command, kFileNotFound when it is empty or its program is
  // missing, kInvalidProcedureCall when a quote is left open.
  ChosenTool Choose(int tool);

  // Starts the chosen tool with args after its own (a document to open), in
  // show command style. Throws as Choose does, and kFileNotFound or
  // kPermissionDenied when the start fails.
  void Start(int tool, const std::vector<std::string>& args, int style);

 private:
  // A candidate run in the terminal that plays the terminal tool.
  std::optional<ChosenTool> InTerminal(const ToolCandidate& candidate);

  ProgramLauncher& launcher_;
  std::map<int, std::string> commands_;  // the user's, by tool
};

}  // namespace poko::host
