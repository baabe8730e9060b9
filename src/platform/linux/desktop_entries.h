// Desktop entries and file types, read through GLib: which icon an entry
// names, which installed entry starts a program, and the icons of a file's
// type and of the application that opens it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace poko::host {

// The program of a desktop entry's Exec value: its first word, unquoted as
// GLib reads the value, that is not a field code (%f, %U, ...); "" when the
// value does not parse or has no such word. The field codes themselves GIO
// expands when it starts the entry.
std::string ExecProgram(const std::string& exec);

// The Icon key of the desktop entry file at path: an absolute image path or
// an icon theme name; "" when it names none or is no desktop entry.
std::string DesktopEntryIcon(const std::string& path);

// The content type of the file at path as GIO tells it (by its name, else by
// its first bytes); "" when the file cannot be read.
std::string ContentTypeOf(const std::string& path);
// The icon theme names of a content type, the type's own before its generic
// one ("text-plain", then "text-x-generic"); symbolic names left out.
std::vector<std::string> ContentTypeIconNames(const std::string& type);
// The Icon key of the default application for a content type; "" when no
// application opens it or its entry names no icon.
std::string DefaultApplicationIcon(const std::string& type);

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
