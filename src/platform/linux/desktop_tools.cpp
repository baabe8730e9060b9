/*
 * Chooses the Linux program that plays a designed tool, and starts it. Designed file names, titles
 * and window classes are first turned into a tool number, 0 meaning none. For that number a
 * command line set by the user decides alone; otherwise the table's candidates are tried in order
 * and the first one installed wins. The ChosenTool that results carries the program and its
 * arguments, and also the classes and titles by which its windows are recognised later. Start
 * makes the choice anew on every call, so a changed command takes effect at the next start.
 */
#include "platform/linux/desktop_tools.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/desktop_tool_table.h"
#include "platform/linux/gio_library.h"
#include "platform/linux/program_launcher.h"

namespace poko::host {

namespace {

// The number InTerminal passes to Choose; it must stay the terminal's number in ToolKinds().
constexpr int kTerminal = 4;

struct GFreeText {
  void operator()(gchar* text) const noexcept { g_free(text); }
};

// Takes over a string GLib allocated and frees it after copying; null becomes "".
std::string Text(gchar* owned) {
  const std::unique_ptr<gchar, GFreeText> text(owned);
  return text ? std::string(text.get()) : std::string();
}

std::string BaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Leaves out names that differ from a known one only in ASCII case. An empty name must not get in
// either: Shows would match it with any window whose class or instance is empty.
void AddClass(ChosenTool& tool, std::string_view name) {
  if (name.empty()) return;
  const auto& classes = tool.window_classes;
  if (std::none_of(classes.begin(), classes.end(),
                   [&](const std::string& known) { return SameAsciiLetters(known, name); })) {
    tool.window_classes.emplace_back(name);
  }
}

// A variable that is set but empty counts as unset.
std::string Environment(const char* name, std::string_view otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : std::string(otherwise);
}

std::string HomeFolder() { return Environment("HOME", g_get_home_dir()); }

// The entry file of a desktop entry id, looked up as the desktop does: the
// user's data folder first, then the system's ones in their order.
std::string FindEntry(std::string_view id) {
  std::vector<std::string> folders{Environment("XDG_DATA_HOME", HomeFolder() + "/.local/share")};
  const std::string system = Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  // Splits at colons and skips empty pieces: "/a::/b" gives "/a" and "/b". Without a further
  // colon, end is the length of the text, and start = end + 1 then ends the loop.
  for (std::size_t start = 0; start <= system.size();) {
    const std::size_t end = std::min(system.find(':', start), system.size());
    if (end > start) folders.push_back(system.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& folder : folders) {
    const std::string path = folder + "/applications/" + std::string(id) + ".desktop";
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) return path;
  }
  return {};
}

// A desktop entry that is installed: GIO loads it (its TryExec is there), it
// is not hidden, and the program of its Exec is there.
struct Entry {
  std::string wm_class;  // StartupWMClass
  std::string program;   // the name or path in Exec
};

std::optional<Entry> LoadEntry(const std::string& path) {
  // An empty path is accepted and means no entry, so the results of FindEntry and DefaultEntryFor
  // can be passed in unchecked.
  const GioLibrary* gio = path.empty() ? nullptr : Gio();
  if (gio == nullptr) return std::nullopt;
  const auto info = gio->Own(gio->desktop_app_info_new_from_filename(path.c_str()));
  if (!info) return std::nullopt;
  // By the desktop entry rules, Hidden=true means the entry is to be treated as deleted.
  if (Text(gio->desktop_app_info_get_string(info.get(), "Hidden")) == "true") return std::nullopt;
  Entry entry{Text(gio->desktop_app_info_get_string(info.get(), "StartupWMClass")),
              ExecProgram(Text(gio->desktop_app_info_get_string(info.get(), "Exec")))};
  if (entry.program.empty() || ProgramOnPath(entry.program).empty()) return std::nullopt;
  return entry;
}

// The entry file of the default application for a content type; "" when
// there is none.
std::string DefaultEntryFor(const char* type) {
  const GioLibrary* gio = Gio();
  if (gio == nullptr) return {};
  const auto application = gio->Own(gio->app_info_get_default_for_type(type, FALSE));
  GDesktopAppInfo* entry = gio->AsDesktopEntry(application.get());
  // The path belongs to the entry, so it is copied out before application is released.
  const char* path = entry != nullptr ? gio->desktop_app_info_get_filename(entry) : nullptr;
  return path != nullptr ? path : "";
}

// The tool of a program, with what the table knows of a candidate of that
// name, whatever kind it is listed under.
ChosenTool ToolOf(std::string program, std::vector<std::string> arguments, std::string_view name) {
  ChosenTool tool{std::move(program), std::move(arguments), {}, {}};
  AddClass(tool, name);
  // For a program the table does not know, untitled_titles stays empty, and Shows then goes by the
  // window class alone.
  if (const ToolCandidate* known = KnownCandidate(name)) {
    for (const std::string_view window_class : known->classes) AddClass(tool, window_class);
    tool.untitled_titles.assign(known->untitled.begin(), known->untitled.end());
  }
  return tool;
}

// The tool's program is the entry file itself, not what its Exec names, so the launcher is given a
// ".desktop" path and the arguments are files to open. An empty name is replaced by the base name
// of the Exec program, which then also serves to look up the table.
std::optional<ChosenTool> EntryTool(const std::string& path, std::vector<std::string> files,
                                    std::string_view name) {
  const auto entry = LoadEntry(path);
  if (!entry) return std::nullopt;
  const std::string program = BaseName(entry->program);
  ChosenTool tool = ToolOf(path, std::move(files), name.empty() ? std::string_view(program) : name);
  AddClass(tool, entry->wm_class);
  AddClass(tool, program);
  return tool;
}

// The StartupWMClass of the installed entry of a program, found by its
// name or the entries the table knows for it.
void AddEntryClass(ChosenTool& tool, std::string_view name) {
  std::vector<std::string_view> ids{name};
  if (const ToolCandidate* known = KnownCandidate(name)) {
    ids.insert(ids.end(), known->entries.begin(), known->entries.end());
  }
  for (const std::string_view id : ids) {
    // The first entry that loads ends the search even when it has no StartupWMClass; AddClass
    // ignores the empty name.
    if (const auto entry = LoadEntry(FindEntry(id))) {
      AddClass(tool, entry->wm_class);
      return;
    }
  }
}

// The option before the command a terminal is to run: gnome-terminal takes
// the command after "--", xfce4-terminal's -e would want it in one word.
std::string CommandOption(const std::string& terminal) {
  const std::string name = BaseName(terminal);
  if (name == "gnome-terminal") return "--";
  if (name == "xfce4-terminal") return "-x";
  return "-e";
}

std::string QuotedName(std::string_view name) { return "「" + std::string(name) + "」"; }

bool IsDigit(char letter) { return letter >= '0' && letter <= '9'; }

// Whether title begins with form, where a run of digits in form stands for
// any run of digits; a leading "*" (unsaved changes) is passed over.
bool BeginsWithUntitled(std::string_view title, std::string_view form) {
  if (title.starts_with('*')) title.remove_prefix(1);
  std::size_t at = 0;
  // With the form "Untitled 1", the title "*Untitled 12 - Editor" matches: the letters agree one
  // by one, then 1 and 12 are each passed over as a whole run, and the rest of the title does not
  // matter. The title "Untitled" fails because it ends before the form does.
  for (std::size_t in_form = 0; in_form < form.size();) {
    if (at >= title.size()) return false;
    if (IsDigit(form[in_form])) {
      if (!IsDigit(title[at])) return false;
      while (in_form < form.size() && IsDigit(form[in_form])) ++in_form;
      while (at < title.size() && IsDigit(title[at])) ++at;
      continue;
    }
    if (title[at++] != form[in_form++]) return false;
  }
  return true;
}

// The user's command line for a tool of that kind.
ChosenTool FromCommand(std::string_view kind, const std::string& line) {
  // An odd number of quotation marks means one is left open; this is refused before the line is
  // split into words.
  if (std::count(line.begin(), line.end(), '"') % 2 != 0) {
    throw Failure(FailureKind::kInvalidProcedureCall,
                  std::string(kind) + "のコマンド ラインで引用符が閉じていません。");
  }
  std::vector<std::string> words = SplitCommandLine(line);
  if (words.empty()) {
    throw Failure(FailureKind::kFileNotFound, std::string(kind) + "のコマンド ラインが空です。");
  }
  // A copy, because the erase below shifts the words and a reference would then show the next one.
  const std::string first = words.front();
  words.erase(words.begin());
  // With a slash the word is the entry file's path; without one it is an id, and the 8 characters
  // of ".desktop" are cut off for the lookup. An entry that does not load goes on to the exception
  // at the end and is not tried as a program.
  if (first.ends_with(".desktop")) {
    const std::string path =
        first.find('/') != std::string::npos ? first : FindEntry(first.substr(0, first.size() - 8));
    if (auto entry = EntryTool(path, std::move(words), "")) return *std::move(entry);
  } else if (const std::string program = ProgramOnPath(first); !program.empty()) {
    ChosenTool chosen = ToolOf(program, std::move(words), BaseName(first));
    // A program started directly has not been through LoadEntry, so the class its entry declares
    // is looked up here.
    AddEntryClass(chosen, BaseName(first));
    return chosen;
  }
  throw Failure(FailureKind::kFileNotFound, QuotedName(first) + "が見つかりません。");
}

std::optional<ChosenTool> DefaultApplication(const ToolCandidate& candidate) {
  const std::string entry = DefaultEntryFor(std::string(candidate.default_for).c_str());
  std::vector<std::string> files;
  if (candidate.opens_home) files.push_back(HomeFolder());
  // Each start is to open a window of its own, as the arrangement expects.
  if (const auto loaded = LoadEntry(entry)) {
    const std::string name = BaseName(loaded->program);
    const ToolCandidate* known = KnownCandidate(name);
    const std::string program = ProgramOnPath(name);
    if (known != nullptr && !known->new_window.empty() && !program.empty()) {
      files.insert(files.begin(), std::string(known->new_window));
      ChosenTool tool = ToolOf(program, std::move(files), name);
      AddClass(tool, loaded->wm_class);
      return tool;
    }
  }
  return EntryTool(entry, std::move(files), "");
}

// A candidate on PATH, else through one of its desktop entries.
std::optional<ChosenTool> Installed(const ToolCandidate& candidate) {
  // argv must not be empty here. Choose sends candidates with default_for, whose argv may be
  // empty, to DefaultApplication instead.
  const std::string_view name = candidate.argv.front();
  std::vector<std::string> own(candidate.argv.begin() + 1, candidate.argv.end());
  if (const std::string program = ProgramOnPath(std::string(name)); !program.empty()) {
    return ToolOf(program, std::move(own), name);
  }
  std::vector<std::string_view> ids{name};
  ids.insert(ids.end(), candidate.entries.begin(), candidate.entries.end());
  for (const std::string_view id : ids) {
    // The candidate's own arguments are left out, since an entry would take them for files.
    // Passing name keeps the table's classes and titles in use even when Exec runs a wrapper such
    // as flatpak.
    if (auto chosen = EntryTool(FindEntry(id), {}, name)) return chosen;
  }
  return std::nullopt;
}

}  // namespace

// Folds A to Z alone and compares other bytes exactly, so neither the locale nor UTF-8 text
// affects the result. Texts of different length are unequal.
bool SameAsciiLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

bool ChosenTool::Shows(std::string_view window_class, std::string_view instance,
                       std::string_view title) const {
  const bool ours =
      std::any_of(window_classes.begin(), window_classes.end(), [&](const std::string& known) {
        return SameAsciiLetters(known, window_class) || SameAsciiLetters(known, instance);
      });
  if (!ours) return false;
  // Without untitled forms, a matching class or instance is enough. With them, the title must also
  // begin with one of the forms, so an editor window showing a named document is not taken for the
  // tool's.
  if (untitled_titles.empty()) return true;
  return std::any_of(untitled_titles.begin(), untitled_titles.end(),
                     [&](const std::string& form) { return BeginsWithUntitled(title, form); });
}

int DesktopTools::ToolOfFile(std::string_view file) {
  for (const ToolKind& kind : ToolKinds()) {
    for (const std::string_view designed : kind.files) {
      if (SameAsciiLetters(designed, file)) return kind.tool;
    }
  }
  return 0;
}

int DesktopTools::ToolOfTitle(std::string_view title) {
  for (const ToolKind& kind : ToolKinds()) {
    // Kinds that are only started have an empty title; without the first test, an untitled window
    // would be taken for the first of them.
    if (!kind.title.empty() && kind.title == title) return kind.tool;
  }
  return 0;
}

int DesktopTools::ToolOfClass(std::string_view window_class) {
  for (const ToolKind& kind : ToolKinds()) {
    if (!kind.window_class.empty() && SameAsciiLetters(kind.window_class, window_class)) {
      return kind.tool;
    }
  }
  return 0;
}

DesktopTools::DesktopTools(ProgramLauncher& launcher) : launcher_(launcher) {}

void DesktopTools::SetCommand(std::string_view designed_file, std::string command_line) {
  // A file name that belongs to no tool is ignored. The command line is stored unchecked, so its
  // errors come up as a Failure from Choose.
  if (const int tool = ToolOfFile(designed_file)) commands_[tool] = std::move(command_line);
}

ChosenTool DesktopTools::Choose(int tool) {
  const ToolKind& kind = KindOfTool(tool);
  if (const auto own = commands_.find(tool); own != commands_.end()) {
    // A command that fails throws from here and does not fall back to the candidates, so the user
    // learns that the setting does not work.
    return FromCommand(kind.name, own->second);
  }
  for (const ToolCandidate& candidate : kind.candidates) {
    // default_for is tested first because such a candidate may have no argv, which the other two
    // ways read without checking.
    std::optional<ChosenTool> chosen = !candidate.default_for.empty()
                                           ? DefaultApplication(candidate)
                                       : candidate.in_terminal ? InTerminal(candidate)
                                                               : Installed(candidate);
    if (chosen) return *std::move(chosen);
  }
  throw Failure(FailureKind::kFileNotFound, std::string(kind.name) + "が見つかりません。");
}

std::optional<ChosenTool> DesktopTools::InTerminal(const ToolCandidate& candidate) {
  const std::string program = ProgramOnPath(std::string(candidate.argv.front()));
  if (program.empty()) return std::nullopt;
  std::optional<ChosenTool> terminal;
  try {
    // Choosing the terminal like any other tool respects the user's own terminal command. The
    // terminal's candidates must not set in_terminal themselves, or this call could repeat without
    // end.
    terminal = Choose(kTerminal);
  } catch (const Failure&) {
    // Having no usable terminal only rules out this candidate; Choose goes on to the next one.
    return std::nullopt;
  }
  // A desktop entry takes files, not a command.
  if (terminal->program.ends_with(".desktop")) return std::nullopt;
  // The command comes after the terminal's own arguments: "xterm -bg black" becomes -bg, black,
  // -e, then the program and its arguments. The window classes stay the terminal's, as the window
  // is its own.
  terminal->arguments.push_back(CommandOption(terminal->program));
  terminal->arguments.push_back(program);
  terminal->arguments.insert(terminal->arguments.end(), candidate.argv.begin() + 1,
                             candidate.argv.end());
  return terminal;
}

void DesktopTools::Start(int tool, const std::vector<std::string>& args, int style) {
  ChosenTool chosen = Choose(tool);
  // The caller's arguments follow those of the choice, so files to open come after the tool's
  // options.
  chosen.arguments.insert(chosen.arguments.end(), args.begin(), args.end());
  const int result = launcher_.ShellExecute("", chosen.program, chosen.arguments, "", style);
  // As with the Windows call of this name, a result above 32 means success and lower values are
  // error codes.
  if (result > 32) return;
  if (result == ProgramLauncher::kAccessDenied) throw Failure(FailureKind::kPermissionDenied);
  throw Failure(FailureKind::kFileNotFound,
                std::string(KindOfTool(tool).name) + "を起動できません。");
}

}  // namespace poko::host
