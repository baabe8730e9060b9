// Which log-out dialog plays the program manager: the user's command, the
// current desktop's own, the first installed, the KDE prompt only while its
// service answers, or none.
#include "platform/linux/session_end_dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launch_support.h"

namespace {

namespace fs = std::filesystem;
using poko::host::SessionEndDialog;
using poko::test::AwaitRecord;
using poko::test::kRecorder;
using poko::test::TempFolder;
using poko::test::WriteFile;
using Words = std::vector<std::string>;

// Arguments of the call that opens the KDE prompt, without the program itself; Argv puts that in
// front. dbus-send sends a signal unless the type says method_call, and the three int32 values are
// the method's parameters.
const Words kKdeLogout = {"--session",
                          "--type=method_call",
                          "--dest=org.kde.ksmserver",
                          "/KSMServer",
                          "org.kde.KSMServerInterface.logout",
                          "int32:1",
                          "int32:0",
                          "int32:0"};

// Each test gets a PATH of its own, and the environment back afterwards.
class SessionEndDialogTest : public ::testing::Test {
 protected:
  SessionEndDialogTest() {
    for (const char* name : {"PATH", "XDG_CURRENT_DESKTOP", "DBUS_SESSION_BUS_ADDRESS"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    // With bin_ as the whole PATH, a search there finds just what the test installs, whatever the
    // machine has.
    setenv("PATH", bin_.path().c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  ~SessionEndDialogTest() override {
    // An empty optional means the variable was unset before. POKO_RECORD is not among the saved
    // names, so a test that sets it has to clear it.
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  // The recorder under a dialog's name: it can be found and started like the dialog, and leaves a
  // record instead of ending the session.
  void Install(const std::string& name) { fs::create_symlink(kRecorder, bin_ / name); }

  // A dbus-send that answers the ping with status, and notes each call.
  void InstallDbusSend(int status) {
    // The script gets by with the shell's builtins, as PATH leads to no other tools. A second call
    // replaces the script, but the list of calls stays.
    WriteFile(bin_ / "dbus-send",
              "#!/bin/sh\necho \"$@\" >> " + (bin_ / "dbus-send.calls") + "\nexit " +
                  std::to_string(status) + "\n",
              0755);
  }
  bool DbusSendRan() const { return fs::exists(bin_ / "dbus-send.calls"); }

  // The program comes first as a full path, which is the form Command is expected to return.
  Words Argv(const std::string& name, Words tail = {}) const {
    tail.insert(tail.begin(), bin_ / name);
    return tail;
  }

  TempFolder bin_;
  SessionEndDialog dialog_;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SessionEndDialogTest, NoneInstalledMeansNoDialog) {
  EXPECT_EQ(dialog_.Command(), Words{});
  EXPECT_FALSE(dialog_.Available());
  EXPECT_FALSE(dialog_.Open());
}

TEST_F(SessionEndDialogTest, TheCurrentDesktopsDialogComesBeforeTheFirstInstalled) {
  for (const char* name :
       {"lxsession-logout", "mate-session-save", "gnome-session-quit", "lxqt-leave"}) {
    Install(name);
  }
  // lxqt-leave was installed last and still wins, so "first" means the dialog's own order of
  // preference, not the order of installation.
  EXPECT_EQ(dialog_.Command(), Argv("lxqt-leave"));
  struct Case {
    const char* desktop;
    Words want;
  };
  // The variable is a list separated by colons: in "ubuntu:GNOME" the first name leads to no
  // installed dialog, so GNOME decides. "mate" in small letters matches too.
  const Case cases[] = {
      {"GNOME", Argv("gnome-session-quit", {"--power-off"})},
      {"ubuntu:GNOME", Argv("gnome-session-quit", {"--power-off"})},
      {"mate", Argv("mate-session-save", {"--shutdown-dialog"})},
      {"LXDE", Argv("lxsession-logout")},
      {"XFCE", Argv("lxqt-leave")},  // not installed: the first that is
      {"Budgie:GNOME", Argv("gnome-session-quit", {"--power-off"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    // The same dialog_ serves all cases, so Command has to read the variable anew at each call.
    setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
    EXPECT_EQ(dialog_.Command(), c.want);
  }
}

TEST_F(SessionEndDialogTest, TheKdePromptOnlyWhileItsServiceAnswers) {
  InstallDbusSend(0);
  // Without a session bus dbus-send would start one: it is not even asked.
  EXPECT_EQ(dialog_.Command(), Words{});
  EXPECT_FALSE(DbusSendRan());

  // The address leads nowhere, which is enough: the script never connects, and its exit status
  // alone stands for the service's answer.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere", 1);
  SessionEndDialog answering;
  EXPECT_EQ(answering.Command(), Argv("dbus-send", kKdeLogout));
  EXPECT_TRUE(DbusSendRan());

  InstallDbusSend(1);
  // A new object for the new answer, so the result cannot rest on what the previous one learned.
  SessionEndDialog silent;
  EXPECT_EQ(silent.Command(), Words{});
}

TEST_F(SessionEndDialogTest, TheUsersCommandReplacesTheKnownDialogs) {
  // A known dialog is installed as well, so an empty result below proves that a bad command does
  // not fall back to it.
  Install("xfce4-session-logout");
  Install("my-logout");
  struct Case {
    std::string line;
    Words want;
  };
  // A command that is missing, has an open quote or holds a shell operator gives no dialog at all.
  // Only the blank line returns to the known ones.
  const Case cases[] = {
      {"my-logout --ask \"two words\"", Argv("my-logout", {"--ask", "two words"})},
      {"missing-logout", {}},
      {"\"my-logout", {}},
      {"my-logout; reboot", {}},
      {"  ", Argv("xfce4-session-logout")},  // blank: the known ones again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dialog_.SetCommand(c.line);
    EXPECT_EQ(dialog_.Command(), c.want);
    EXPECT_EQ(dialog_.Available(), !c.want.empty());
  }
}

TEST_F(SessionEndDialogTest, OpenStartsTheDialog) {
  Install("lxsession-logout");
  const std::string record = bin_ / "record";
  setenv("POKO_RECORD", record.c_str(), 1);
  ASSERT_TRUE(dialog_.Open());
  const auto started = AwaitRecord(record);
  // Cleared before the next ASSERT can leave the test, since the destructor does not restore this
  // variable.
  unsetenv("POKO_RECORD");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->argv, Argv("lxsession-logout"));
}

}  // namespace
