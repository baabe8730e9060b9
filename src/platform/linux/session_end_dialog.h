// The desktop session's own log-out and shut-down dialog: what closing the
// program manager window opens here. We only ever open the dialog; the
// session ends, or not, by the user's choice in it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace poko::host {

class SessionEndDialog {
 public:
  // The user's command line for the dialog, in place of the known ones; a
  // blank line puts the known ones back. Split as any command line, never
  // by a shell.
  void SetCommand(std::string command_line);

  // The argv that opens the dialog now, its program's path first: the user's
  // command when its program is there (none when it is not, or a quote is
  // left open); else the first installed of the session managers' own
  // dialogs, the current desktop's (XDG_CURRENT_DESKTOP) before the others,
  // the KDE log-out prompt only while its service answers on the session
  // bus. Empty when none is available.
  std::vector<std::string> Command();
  bool Available() { return !Command().empty(); }

  // Starts the dialog; false when there is none or it did not start.
  bool Open();

 private:
  bool KdeSessionAnswers(const std::string& dbus_send);

  std::optional<std::string> command_;
  std::optional<bool> kde_answers_;  // asked once: the session keeps its manager
};

}  // namespace poko::host
