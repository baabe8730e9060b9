/*
 * Chooses the argv that opens a session dialog, and starts it. Command takes the user's line if
 * one is set, otherwise it walks the table of known dialogs and looks each candidate up on PATH.
 * Open passes the result to StartProcess and does not wait for it. The KDE entry must also pass a
 * ping, which Succeeds runs to its end; that answer is kept, while the choice itself is made anew
 * at each call.
 */
#include "platform/linux/session_end_dialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/command_line.h"
#include "platform/linux/desktop_tools.h"
#include "platform/linux/process_start.h"
#include "platform/linux/program_launcher.h"

extern char** environ;

namespace poko::host {

namespace {

// The session managers' own dialogs, each with the desktop it belongs to,
// as XDG_CURRENT_DESKTOP names it. Every one asks the user first: none of
// them is started with an option that skips its question.
struct KnownDialog {
  std::string_view desktop;
  std::vector<std::string_view> argv;
};

constexpr std::string_view kKde = "KDE";

// The order counts: when no entry of the current desktop is usable, the first usable one in this
// list is taken.
const std::vector<KnownDialog>& KnownDialogs() {
  static const std::vector<KnownDialog> dialogs{
      {"XFCE", {"xfce4-session-logout"}},
      {"LXQt", {"lxqt-leave"}},
      {"GNOME", {"gnome-session-quit", "--power-off"}},
      {"MATE", {"mate-session-save", "--shutdown-dialog"}},
      {"LXDE", {"lxsession-logout"}},
      // Confirm 1: the log-out prompt, whatever the user's settings say.
      {kKde,
       {"dbus-send", "--session", "--type=method_call", "--dest=org.kde.ksmserver", "/KSMServer",
        "org.kde.KSMServerInterface.logout", "int32:1", "int32:0", "int32:0"}},
  };
  return dialogs;
}

bool IsCurrentDesktop(std::string_view desktop) {
  const char* current = std::getenv("XDG_CURRENT_DESKTOP");
  if (current == nullptr) return false;
  const std::string_view names(current);
  for (std::size_t start = 0; start <= names.size();) {
    // The variable is a list with colons. For "ubuntu:GNOME" the first pass compares "ubuntu" and
    // moves start to 7, the second compares "GNOME". With no further colon, end is the text's
    // size, so start passes it and the loop stops.
    const std::size_t end = std::min(names.find(':', start), names.size());
    if (SameAsciiLetters(names.substr(start, end - start), desktop)) return true;
    start = end + 1;
  }
  return false;
}

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Runs the program to its end, with nothing to read and nowhere to write;
// whether it ended with status 0.
bool Succeeds(const std::string& program, const std::vector<std::string>& argv) {
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
  // Actions run in the order added: descriptor 1 must be open on /dev/null before 2 becomes its
  // copy.
  posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), actions.get(), nullptr, args.data(), environ) != 0) {
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // The exit status means something only after a normal exit; a child ended by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void SessionEndDialog::SetCommand(std::string command_line) {
  // A stored command therefore has at least one word, which Command relies on when it takes
  // argv.front().
  if (SplitCommandLine(command_line).empty()) {
    command_.reset();
  } else {
    command_ = std::move(command_line);
  }
}

std::vector<std::string> SessionEndDialog::Command() {
  if (command_) {
    // An odd number of quotes means one is left open. The result is then empty, with no fall back
    // to the known dialogs.
    if (std::count(command_->begin(), command_->end(), '"') % 2 != 0) return {};
    std::vector<std::string> argv = SplitCommandLine(*command_);
    const std::string program = ProgramOnPath(argv.front());
    if (program.empty()) return {};
    argv.front() = program;
    return argv;
  }
  std::vector<std::string> first;
  for (const KnownDialog& dialog : KnownDialogs()) {
    const bool current = IsCurrentDesktop(dialog.desktop);
    // Once a fallback is held, only the current desktop's entry can replace it. On MATE with the
    // XFCE and MATE tools installed, the XFCE one is held, LXQt and GNOME are skipped, and MATE's
    // is returned.
    if (!first.empty() && !current) continue;
    const std::string program = ProgramOnPath(std::string(dialog.argv.front()));
    if (program.empty()) continue;
    if (dialog.desktop == kKde && !KdeSessionAnswers(program)) continue;
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), dialog.argv.begin() + 1, dialog.argv.end());
    if (current) return argv;
    first = std::move(argv);
  }
  return first;
}

bool SessionEndDialog::Open() {
  const std::vector<std::string> argv = Command();
  return !argv.empty() && StartProcess(argv.front(), argv, "").error == 0;
}

bool SessionEndDialog::KdeSessionAnswers(const std::string& dbus_send) {
  // A no is kept like a yes, so the wait for a reply, limited to 1000 milliseconds, comes at most
  // once per object.
  if (!kde_answers_) {
    // Without an address dbus-send would start a bus of its own.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    kde_answers_ = bus != nullptr && *bus != '\0' &&
                   Succeeds(dbus_send, {dbus_send, "--session", "--print-reply",
                                        "--reply-timeout=1000", "--dest=org.kde.ksmserver",
                                        "/KSMServer", "org.freedesktop.DBus.Peer.Ping"});
  }
  return *kde_answers_;
}

}  // namespace poko::host
