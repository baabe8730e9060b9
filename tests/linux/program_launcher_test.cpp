/*
 * Drives ProgramLauncher against real processes and GIO, with a recorder program standing in for
 * whatever gets started. TestDesktop is set up once before the tests and supplies two desktop
 * entries and the defaults that point to them. A typical test calls NextRecord to name the output
 * file in the environment, starts something through the launcher, and then compares what
 * AwaitRecord reads back with the expected arguments, folder or descriptors. NextRecord has to
 * come before the start, because the child gets its environment at that moment. Tables of cases
 * cover result codes, lookups and command lines.
 */
#include "platform/linux/program_launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch_support.h"
#include "platform/failure.h"

namespace {

namespace fs = std::filesystem;
using poko::Failure;
using poko::FailureKind;
using poko::host::ProgramLauncher;
using poko::test::AwaitRecord;
using poko::test::Children;
using poko::test::Eventually;
using poko::test::Record;
using poko::test::TempFolder;
using poko::test::WriteFile;

constexpr int kNormal = 1;

// A desktop of the tests' own: GIO sees only these applications, with the
// system's MIME database (shared-mime-info). GIO reads the entries itself, no
// desktop database needed, but only once per process: this is in place
// before any test runs.
class TestDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    root_ = std::make_unique<TempFolder>();
    const std::string applications = *root_ / "data/applications";
    fs::create_directories(applications);
    fs::create_directories(*root_ / "system-data");
    fs::create_symlink("/usr/share/mime", *root_ / "system-data/mime");
    fs::create_directories(*root_ / "config");
    fs::create_directories(*root_ / "system-config");
    fs::create_directories(*root_ / "home");
    // Both entries run the recorder, so a record alone does not tell which one was used; tests
    // that care compare the entry's path from FindExecutable. %f passes a single file.
    for (const char* name : {"poko-test-viewer", "poko-test-files"}) {
      WriteFile(applications + "/" + name + ".desktop",
                "[Desktop Entry]\nType=Application\nName=" + std::string(name) +
                    "\nExec=" + poko::test::kRecorder + " %f\n");
    }
    // These two lines decide the defaults the tests rely on: the viewer for plain text, the files
    // entry for folders.
    WriteFile(*root_ / "config/mimeapps.list",
              "[Default Applications]\ntext/plain=poko-test-viewer.desktop\n"
              "inode/directory=poko-test-files.desktop\n");
    setenv("HOME", (*root_ / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (*root_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (*root_ / "system-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (*root_ / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (*root_ / "system-config").c_str(), 1);
    // With a current desktop named, GIO would look at that desktop's own list of defaults before
    // mimeapps.list.
    unsetenv("XDG_CURRENT_DESKTOP");
    unsetenv("DISPLAY");
  }
  // Removes the folder when the test program finishes its tests, so Entry may be called only
  // between SetUp and here.
  void TearDown() override { root_.reset(); }

  static std::string Entry(const std::string& name) {
    return *root_ / ("data/applications/" + name + ".desktop");
  }

 private:
  // Static so that Entry works from tests, which have no TestDesktop object at hand.
  static std::unique_ptr<TempFolder> root_;
};

// The registration below runs during static initialization, ahead of RUN_ALL_TESTS, and GoogleTest
// takes ownership of the object.
std::unique_ptr<TempFolder> TestDesktop::root_;
::testing::Environment* const kTestDesktop = ::testing::AddGlobalTestEnvironment(new TestDesktop);

// Each test records into a folder of its own, and may change PATH and the
// current folder for itself.
class ProgramLauncherTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the PATH and folder kept here are those from
  // before the test body, and the destructor restores them even when an ASSERT leaves the body
  // early.
  ProgramLauncherTest() : current_(fs::current_path()) {
    if (const char* path = std::getenv("PATH")) path_ = path;
  }
  ~ProgramLauncherTest() override {
    setenv("PATH", path_.c_str(), 1);
    // The current folder may be a TempFolder local to the test body, already removed by now; going
    // back by the stored absolute path does not depend on it.
    fs::current_path(current_);
  }

  // Where the next program started records itself.
  std::string NextRecord() {
    // A new name each time, record-1, record-2 and so on, keeps AwaitRecord from taking the record
    // of an earlier program for the one just started.
    const std::string path = folder_ / ("record-" + std::to_string(++records_));
    setenv("POKO_RECORD", path.c_str(), 1);
    return path;
  }

  std::string path_;
  const fs::path current_;
  TempFolder folder_;
  ProgramLauncher launcher_;
  int records_ = 0;
};

// The expected argv, with the program first: Argv({"a", "b"}) is {kRecorder, "a", "b"}. Pass
// program where the launcher is expected to hand over another argument 0, such as a bare name.
std::vector<std::string> Argv(std::initializer_list<std::string> tail,
                              const std::string& program = poko::test::kRecorder) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), tail);
  return argv;
}

TEST_F(ProgramLauncherTest, AProgramGetsItsArgumentsByteForByte) {
  // A shell on the way would split, expand or run several of these, and a careless join would lose
  // the empty one. The line feed survives the record because arguments there end with NUL.
  const std::vector<std::string> args = {"two words", "\"quoted\"", "$HOME",    ";",     "*",
                                         "a\nb",      "",           "'single'", "`id`|&"};
  const std::string record = NextRecord();
  ASSERT_EQ(launcher_.ShellExecute("Open", poko::test::kRecorder, args, "", kNormal),
            ProgramLauncher::kSuccess);
  const std::optional<Record> started = AwaitRecord(record);
  ASSERT_TRUE(started);
  std::vector<std::string> argv{poko::test::kRecorder};
  argv.insert(argv.end(), args.begin(), args.end());
  EXPECT_EQ(started->argv, argv);
}

TEST_F(ProgramLauncherTest, AProgramRunsInTheWorkingFolder) {
  const TempFolder given, current;
  // Differs from given, so the recorded folder shows whether dir or the current folder was used.
  fs::current_path(current.path());
  const fs::path recorder(poko::test::kRecorder);
  struct Case {
    const char* label;
    std::string file, dir, folder;
  };
  // In the last case the current folder holds no recorder, so the bare file name has to be
  // resolved against dir, which is also where the program must then run.
  const Case cases[] = {
      {"dir given", recorder, given.path(), given.path()},
      {"no dir: the current folder", recorder, "", current.path()},
      {"a relative name counts from dir", recorder.filename(), recorder.parent_path(),
       recorder.parent_path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string record = NextRecord();
    ASSERT_EQ(launcher_.ShellExecute("", c.file, {}, c.dir, kNormal), ProgramLauncher::kSuccess);
    const std::optional<Record> started = AwaitRecord(record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->folder, c.folder);
  }
}

TEST_F(ProgramLauncherTest, AProgramInheritsNoDescriptorButTheStandardOnes) {
  const int open_file = open((folder_ / "open").c_str(), O_WRONLY | O_CREAT, 0644);  // no O_CLOEXEC
  // With a standard stream closed, open could return 0, 1 or 2, and the check at the end would
  // pass without proving anything.
  ASSERT_GE(open_file, 3);
  const std::string record = NextRecord();
  ASSERT_EQ(launcher_.ShellExecute("Open", poko::test::kRecorder, {}, "", kNormal),
            ProgramLauncher::kSuccess);
  const std::optional<Record> started = AwaitRecord(record);
  // The file stays open until the record is there, so it was certainly open when the program
  // started.
  close(open_file);
  ASSERT_TRUE(started);
  for (const int descriptor : started->descriptors) EXPECT_LT(descriptor, 3);
}

TEST_F(ProgramLauncherTest, AnEndedProgramIsReaped) {
  // Children counts running processes as well as zombies, so what earlier tests started must be
  // gone before the count means anything.
  ASSERT_TRUE(Eventually([] { return Children().empty(); })) << "children of earlier tests";
  for (int i = 0; i < 3; ++i) {
    const std::string record = NextRecord();
    ASSERT_EQ(launcher_.ShellExecute("Open", poko::test::kRecorder, {}, "", kNormal),
              ProgramLauncher::kSuccess);
    // The record proves that this child really ran; an empty list afterwards then means that it
    // was reaped, not that it never started.
    ASSERT_TRUE(AwaitRecord(record));
  }
  // A child not reaped stays a zombie, listed for good.
  EXPECT_TRUE(Eventually([] { return Children().empty(); }))
      << Children().size() << " children left";
}

TEST_F(ProgramLauncherTest, FailuresGiveTheDesignedCodes) {
  // The modes carry the cases. 0000 denies the owner reading. 0010 gives execution to the group
  // alone, and an owner is judged by the owner bits only, so it is denied even to a member of that
  // group. 0755 makes "garbage" executable by its bits, but without a "#!" line or a binary format
  // the kernel refuses to run it.
  WriteFile(folder_ / "data.pokonone", std::string("\x01\x02\x03\x04", 4), 0644);
  WriteFile(folder_ / "secret.txt", "text", 0000);
  WriteFile(folder_ / "not ours.sh", "#!/bin/sh\n", 0010);
  WriteFile(folder_ / "garbage", "no program at all\n", 0755);
  WriteFile(folder_ / "broken.desktop", "no entry\n", 0644);
  struct Case {
    const char* label;
    std::string verb, file, dir;
    int result;
    bool needs_permission_checks;  // root passes them
  };
  // The file is one name, never a command line: with " --flag" appended, the recorder's path no
  // longer exists. A missing dir has a code of its own, apart from that of a missing file.
  const Case cases[] = {
      {"missing file", "Open", folder_ / "missing", "", ProgramLauncher::kFileNotFound, false},
      {"a program with its arguments", "Open", poko::test::kRecorder + " --flag", "",
       ProgramLauncher::kFileNotFound, false},
      {"no file", "Open", "", "", ProgramLauncher::kFileNotFound, false},
      {"missing dir", "Open", poko::test::kRecorder, folder_ / "missing",
       ProgramLauncher::kPathNotFound, false},
      {"a document without application", "Open", folder_ / "data.pokonone", "",
       ProgramLauncher::kNoAssociation, false},
      {"another verb", "Print", poko::test::kRecorder, "", ProgramLauncher::kNoAssociation, false},
      {"a desktop entry GIO cannot load", "", folder_ / "broken.desktop", "",
       ProgramLauncher::kNoAssociation, false},
      {"an executable that is no program", "", folder_ / "garbage", "",
       ProgramLauncher::kOtherFailure, false},
      {"an unreadable document", "Open", folder_ / "secret.txt", "", ProgramLauncher::kAccessDenied,
       true},
      {"a program only others may run", "Open", folder_ / "not ours.sh", "",
       ProgramLauncher::kAccessDenied, true},
  };
  const bool root = geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.needs_permission_checks && root) {
      // GTEST_SKIP would leave the whole test, so the two cases that depend on permissions are
      // passed over one by one with a printed note.
      std::cout << "[ SKIPPED  ] " << c.label << ": root passes permission checks\n";
      continue;
    }
    EXPECT_EQ(launcher_.ShellExecute(c.verb, c.file, {}, c.dir, kNormal), c.result);
  }
}

TEST_F(ProgramLauncherTest, DocumentsAndFoldersOpenWithTheirDefaultApplication) {
  // The spaces, quotes, dollar sign and semicolon must come through the entry's Exec line as one
  // argument.
  const std::string document = folder_ / "a \"b\" $c;d.txt";
  WriteFile(document, "plain text\n");
  const std::string folder = folder_ / "a folder";
  fs::create_directory(folder);
  struct Case {
    const char* label;
    std::string file, entry;
  };
  const Case cases[] = {
      {"document", document, TestDesktop::Entry("poko-test-viewer")},
      {"folder", folder, TestDesktop::Entry("poko-test-files")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A value that is no valid answer shows that FindExecutable really writes its result.
    std::string found = "stale";
    EXPECT_EQ(launcher_.FindExecutable(c.file, "", found), ProgramLauncher::kSuccess);
    // For a document or folder the result is the path of the desktop entry, not of the program in
    // its Exec line.
    EXPECT_EQ(found, c.entry);

    const std::string record = NextRecord();
    ASSERT_EQ(launcher_.ShellExecute("Open", c.file, {}, "", kNormal), ProgramLauncher::kSuccess);
    const std::optional<Record> started = AwaitRecord(record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->argv, Argv({c.file}));
  }
  // GIO reaps what it starts itself.
  EXPECT_TRUE(Eventually([] { return Children().empty(); }));
}

TEST_F(ProgramLauncherTest, FindExecutableWithoutApplication) {
  WriteFile(folder_ / "data.pokonone", std::string("\x01\x02\x03\x04", 4));
  struct Case {
    const char* label;
    std::string file, dir;
    int result;
  };
  // The dir is judged first: "a.txt" in a missing folder gives kPathNotFound, not kFileNotFound.
  // In the last case, ignoring dir would look for data.pokonone in the current folder and report
  // kFileNotFound instead of kNoAssociation.
  const Case cases[] = {
      {"missing", folder_ / "missing.txt", "", ProgramLauncher::kFileNotFound},
      {"missing dir", "a.txt", folder_ / "missing", ProgramLauncher::kPathNotFound},
      {"no default", folder_ / "data.pokonone", "", ProgramLauncher::kNoAssociation},
      {"no default, relative to dir", "data.pokonone", folder_.path(),
       ProgramLauncher::kNoAssociation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string found = "stale";
    EXPECT_EQ(launcher_.FindExecutable(c.file, c.dir, found), c.result);
    // A failure must clear the output, so that a caller cannot take an old value for an answer.
    EXPECT_EQ(found, "");
  }
}

TEST_F(ProgramLauncherTest, TheFileManagerIsTheDefaultApplicationForFolders) {
  // The answer follows the inode/directory default in TestDesktop's mimeapps.list; being an
  // installed application is not enough, as the viewer shows.
  EXPECT_TRUE(launcher_.IsFileManager(TestDesktop::Entry("poko-test-files")));
  EXPECT_FALSE(launcher_.IsFileManager(TestDesktop::Entry("poko-test-viewer")));
  EXPECT_FALSE(launcher_.IsFileManager(""));
}

TEST_F(ProgramLauncherTest, ADesktopEntryTakesItsArgumentsAsFilesInTheWorkingFolder) {
  const TempFolder given, own;
  const std::string viewer = TestDesktop::Entry("poko-test-viewer");
  const std::string with_path = folder_ / "with-path.desktop";
  // %F takes all files at once, unlike the %f of the installed entries, so two arguments reach a
  // single program. The Path key names the entry's own working folder.
  WriteFile(with_path, "[Desktop Entry]\nType=Application\nName=With path\nExec=" +
                           poko::test::kRecorder + " %F\nPath=" + own.path() + "\n");
  struct Case {
    const char* label;
    std::string entry;
    std::vector<std::string> args;
    std::string dir;
    std::vector<std::string> argv;
    std::string folder;
  };
  // A relative argument becomes absolute against dir: "my doc.txt" arrives as given's path plus
  // "/my doc.txt", though no such file exists. In the last case the absolute names stay as they
  // are and Path overrides dir.
  const Case cases[] = {
      {"no file", viewer, {}, "", Argv({}), fs::current_path()},
      {"a file relative to dir",
       viewer,
       {"my doc.txt"},
       given.path(),
       Argv({given / "my doc.txt"}),
       given.path()},
      {"the entry's own folder wins",
       with_path,
       {"/a b", "/c"},
       given.path(),
       Argv({"/a b", "/c"}),
       own.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string record = NextRecord();
    ASSERT_EQ(launcher_.ShellExecute("Open", c.entry, c.args, c.dir, kNormal),
              ProgramLauncher::kSuccess);
    const std::optional<Record> started = AwaitRecord(record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->argv, c.argv);
    EXPECT_EQ(started->folder, c.folder);
  }
}

TEST_F(ProgramLauncherTest, WhatCountsAsAProgram) {
  const fs::path recorder(poko::test::kRecorder);
  // PATH is the recorder's folder alone, so its bare file name is found and "no-such-program" is
  // not. The fixture's destructor restores PATH.
  setenv("PATH", recorder.parent_path().c_str(), 1);
  const std::string text = folder_ / "notes.txt";
  WriteFile(text, "text\n", 0644);
  struct Case {
    std::string file;
    bool program;
  };
  // Text after the program's name does not matter, so "/bin/echo hello" counts by its first word.
  // A desktop entry counts although its file has no execute bit, while /tmp does not, although
  // folders carry such bits.
  const Case cases[] = {
      {recorder, true},
      {TestDesktop::Entry("poko-test-viewer"), true},
      {"/bin/echo hello", true},
      {recorder.filename().string() + " on PATH", true},
      {text, false},
      {text + " arg", false},
      {"/no/such/program", false},
      {"no-such-program arg", false},
      {"/tmp", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher_.IsProgram(c.file), c.program) << c.file;
}

TEST_F(ProgramLauncherTest, StartCommandLineRunsProgramsWithTheirArguments) {
  const fs::path recorder(poko::test::kRecorder);
  // The first folder does not exist, so the search has to go on to the second one.
  setenv("PATH", ("/no/such/folder:" + recorder.parent_path().string()).c_str(), 1);
  struct Case {
    std::string command_line;
    std::vector<std::string> argv;
  };
  // Runs of spaces separate like one, so "a  b" gives two arguments and no empty one. Quotes join
  // "y z", and "$HOME;" stays literal because no shell is involved. Argument 0 is the name as
  // typed, not the path found for it.
  const Case cases[] = {
      {poko::test::kRecorder + " a  b", Argv({"a", "b"})},
      {recorder.filename().string() + " x \"y z\" $HOME;",
       Argv({"x", "y z", "$HOME;"}, recorder.filename())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command_line);
    const std::string record = NextRecord();
    // There is no result to check: a failure is thrown and would end the test, and success shows
    // in the record.
    launcher_.StartCommandLine(c.command_line, kNormal);
    const std::optional<Record> started = AwaitRecord(record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->argv, c.argv);
  }
}

TEST_F(ProgramLauncherTest, StartCommandLineFailures) {
  // The name holds spaces, so the command line below has to quote it. Unquoted, the program would
  // be the part up to "not", which does not exist, and the failure would be kFileNotFound instead
  // of kPermissionDenied.
  WriteFile(folder_ / "not a program", "#!/bin/sh\n", 0644);
  struct Case {
    std::string command_line;
    FailureKind kind;
  };
  // No execute bit stops root as well.
  const Case cases[] = {
      {folder_ / "missing arg", FailureKind::kFileNotFound},
      {"no-such-program-anywhere arg", FailureKind::kFileNotFound},
      {"", FailureKind::kFileNotFound},
      {"\"" + (folder_ / "not a program") + "\" arg", FailureKind::kPermissionDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command_line);
    try {
      // Returning at all is the error here. ADD_FAILURE notes it without leaving the loop, so the
      // remaining cases still run.
      launcher_.StartCommandLine(c.command_line, kNormal);
      ADD_FAILURE() << "started";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), c.kind);
      EXPECT_EQ(failure.description(), Failure::StandardDescription(c.kind));
    }
  }
}

}  // namespace
