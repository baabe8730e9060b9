// Desktop entries, read through GLib: which icon an entry names, and which
// installed entry starts a program.
#pragma once

#include <string>
#include <unordered_map>

namespace poko::host {

// The program of a desktop entry's Exec value: its first word, unquoted as
// GLib reads the value, that is not a field code (%f, %U, ...); "" when the
// value does not parse or has no such word. The field codes themselves GIO
// expands when it starts the entry.
std::string ExecProgram(const std::string& exec);

// The Icon key of the desktop entry file at path: an absolute image path or
// an icon theme name; "" when it names none or is no desktop entry.
std::string DesktopEntryIcon(const std::string& path);

// The installed desktop entries by the program they start. The list is read
// from GIO on the first question and kept for the life of the object:
// questions come at every redraw of the bar.
class InstalledPrograms {
 public:
  // The Icon key of the first installed entry whose program (the first word
  // of Exec, field codes aside) or TryExec is the executable at path, given
  // absolute. A bare name in an entry stands for the file it finds on PATH.
  // Links are followed on both sides. "" when no entry starts it.
  std::string IconOf(const std::string& path);

 private:
  void Load();

  bool loaded_ = false;
  std::unordered_map<std::string, std::string> icon_by_program_;
};

}  // namespace poko::host
