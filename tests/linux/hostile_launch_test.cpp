// Launches with names no shell could take (bytes that are no UTF-8, line
// feeds, command substitutions, leading dashes) as the program, its
// parameter, the document and the working folder; and desktop entries' Exec
// lines, field codes and quoting, for an entry started as a program and as a
// document's default application. The recorder must get exactly the argv and
// the working folder asked for: nothing expanded, nothing split, nothing
// taken as an option.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch_support.h"
#include "platform/linux/program_launcher.h"

namespace {

namespace fs = std::filesystem;
using poko::host::ProgramLauncher;
using poko::test::AwaitRecord;
using poko::test::kRecorder;
using poko::test::OwnDesktop;
using poko::test::Record;
using poko::test::TempFolder;
using poko::test::WriteFile;

constexpr int kNormal = 1;

struct HostileName {
  const char* label;
  std::string name;
};

const HostileName kHostileNames[] = {
    {"bytes that are no UTF-8", "bad \xff\xfe\xc3( bytes"},
    {"a line feed", "two\nlines"},
    {"command substitutions", "$(touch x) `id` ${HOME}"},
    {"a leading dash", "--help -n"},
};

// Placeholders of an expected argv: the document (nothing when none is
// given) and the entry file's own path.
const std::string kTheFile = "<the file>";
const std::string kTheEntry = "<the entry>";

// An Exec line of a desktop entry and the argv it must give. Entries are
// read as key files first, so "\\" in the file is one backslash of the line.
struct ExecCase {
  const char* label;
  std::string keys;  // Exec and what else the entry sets besides Type and Name
  std::vector<std::string> argv;
  bool file_as_url;  // %u and %U may pass a local file as a file: URL
};

constexpr const char* kEntryName = "ぽこ Tool";

// The cases' entries are installed, each the default application of a file
// type of its own; tools_folder holds a recorder under a name to be quoted.
std::vector<ExecCase> ExecCases(const std::string& tools_folder) {
  const std::string& r = kRecorder;
  return {
      {"%f: the file's path", "Exec=" + r + " %f\n", {r, kTheFile}, false},
      {"%F: the files' paths", "Exec=" + r + " %F\n", {r, kTheFile}, false},
      {"%u: the file, as a path or a file: URL", "Exec=" + r + " %u\n", {r, kTheFile}, true},
      {"%U: the files, as paths or file: URLs", "Exec=" + r + " %U\n", {r, kTheFile}, true},
      {"%i, %c and %k: the icon, the name and the entry",
       "Icon=poko-test-icon\nExec=" + r + " %i %c %k %U\n",
       {r, "--icon", "poko-test-icon", kEntryName, kTheEntry, kTheFile},
       true},
      {"%i without an icon is nothing", "Exec=" + r + " %i %f\n", {r, kTheFile}, false},
      // Inside double quotes \" \` \$ and \\ escape; %% is a percent sign.
      {"double-quoted arguments and their escapes",
       "Exec=" + r + R"( "a b" "\\"q\\"" "\\$HOME" "\\`id\\`" "back\\\\slash" 100%% %F)" + "\n",
       {r, "a b", "\"q\"", "$HOME", "`id`", "back\\slash", "100%", kTheFile},
       false},
      // Reserved characters outside double quotes leave the format's rules;
      // GIO reads them as a shell would, as the other desktops do.
      {"single quotes and a backslash outside double quotes",
       "Exec=" + r + R"( "a b" 'c d' e\\ f %U)" + "\n",
       {r, "a b", "c d", "e f", kTheFile},
       true},
      {"a quoted program name",
       "Exec=\"" + tools_folder + R"(/the \\$recorder" %f)" + "\n",
       {tools_folder + "/the $recorder", kTheFile},
       false},
  };
}

std::string CaseType(std::size_t index) {
  return "application/x-poko-case-" + std::to_string(index);
}
std::string CaseExtension(std::size_t index) { return ".poko-case-" + std::to_string(index); }
std::string CaseEntry(std::size_t index) { return "poko-case-" + std::to_string(index); }

// The tests' desktop, made before GIO's first question: text files and
// folders open in the recorder, each Exec case's file type in that case's
// entry.
class HostileDesktop : public ::testing::Environment {
 public:
  void SetUp() override {
    tools_ = std::make_unique<TempFolder>();
    fs::create_symlink(kRecorder, *tools_ / "the $recorder");
    std::vector<OwnDesktop::Application> applications = {{"poko-test-viewer",
                                                          Entry("Exec=" + kRecorder + " %f\n"),
                                                          {"text/plain", "inode/directory"}}};
    std::vector<OwnDesktop::FileType> types;
    const std::vector<ExecCase> cases = ExecCases(tools_->path());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      applications.push_back({CaseEntry(i), Entry(cases[i].keys), {CaseType(i)}});
      types.push_back({CaseType(i), "*" + CaseExtension(i)});
    }
    desktop_ = std::make_unique<OwnDesktop>(applications, types, true);
    ASSERT_EQ(desktop_->error(), "");
  }
  void TearDown() override {
    desktop_.reset();
    tools_.reset();
  }

  static std::string Entry(const std::string& keys) {
    return "[Desktop Entry]\nType=Application\nName=" + std::string(kEntryName) + "\n" + keys;
  }
  static const OwnDesktop& desktop() { return *desktop_; }
  static const std::string& tools() { return tools_->path(); }

 private:
  static std::unique_ptr<TempFolder> tools_;
  static std::unique_ptr<OwnDesktop> desktop_;
};

std::unique_ptr<TempFolder> HostileDesktop::tools_;
std::unique_ptr<OwnDesktop> HostileDesktop::desktop_;
::testing::Environment* const kDesktop = ::testing::AddGlobalTestEnvironment(new HostileDesktop);

// A file: URL as the path it names, anything else as it is.
std::string AsPath(const std::string& word) {
  constexpr std::string_view kScheme = "file://";
  if (!word.starts_with(kScheme)) return word;
  std::string path;
  for (std::size_t i = kScheme.size(); i < word.size(); ++i) {
    if (word[i] == '%' && i + 2 < word.size()) {
      path += static_cast<char>(std::stoi(word.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      path += word[i];
    }
  }
  return path;
}

// Each launch records into a file of its own; the current folder is a fresh
// one, apart from the folders the launches name.
class HostileLaunchTest : public ::testing::Test {
 protected:
  HostileLaunchTest() : before_(fs::current_path()) { fs::current_path(current_.path()); }
  ~HostileLaunchTest() override { fs::current_path(before_); }

  // Launches and returns what the started program recorded.
  std::optional<Record> Launch(const std::string& file, const std::vector<std::string>& args,
                               const std::string& dir) {
    const std::string record = records_ / ("record-" + std::to_string(++launches_));
    setenv("POKO_RECORD", record.c_str(), 1);
    const int result = launcher_.ShellExecute("Open", file, args, dir, kNormal);
    EXPECT_EQ(result, ProgramLauncher::kSuccess);
    if (result != ProgramLauncher::kSuccess) return std::nullopt;
    return AwaitRecord(record);
  }

  const fs::path before_;
  TempFolder current_, records_;
  ProgramLauncher launcher_;
  int launches_ = 0;
};

// What a hostile name stands for in a launch, and what that launch must give.
struct Call {
  std::string file;
  std::vector<std::string> args;
  std::string dir;
  std::vector<std::string> argv;
  std::string folder;
};

struct Places {
  std::string box;      // a fresh folder for the files a role makes
  std::string current;  // the current folder
};

struct Role {
  const char* label;
  Call (*make)(const std::string& name, const Places& places);
};

std::string Viewer() { return HostileDesktop::desktop().EntryPath("poko-test-viewer"); }

std::string Document(const std::string& path) {
  WriteFile(path, "a note\n");
  return path;
}

const Role kRoles[] = {
    {"the program, by its path",
     [](const std::string& name, const Places& at) {
       fs::create_symlink(kRecorder, at.box + "/" + name);
       return Call{at.box + "/" + name, {}, "", {at.box + "/" + name}, at.current};
     }},
    {"the program, by its name in the working folder",
     [](const std::string& name, const Places& at) {
       fs::create_symlink(kRecorder, at.box + "/" + name);
       return Call{name, {}, at.box, {name}, at.box};
     }},
    {"a desktop entry, by its path",
     [](const std::string& name, const Places& at) {
       const std::string entry = at.box + "/" + name + ".desktop";
       WriteFile(entry, HostileDesktop::Entry("Exec=" + kRecorder + " %k\n"));
       return Call{entry, {}, "", {kRecorder, entry}, at.current};
     }},
    {"a desktop entry, by its name in the working folder",
     [](const std::string& name, const Places& at) {
       const std::string entry = at.box + "/" + name + ".desktop";
       WriteFile(entry, HostileDesktop::Entry("Exec=" + kRecorder + " %k\n"));
       return Call{name + ".desktop", {}, at.box, {kRecorder, entry}, at.box};
     }},
    {"a parameter of the program",
     [](const std::string& name, const Places& at) {
       return Call{kRecorder, {name}, "", {kRecorder, name}, at.current};
     }},
    {"a document given to its application, by its name in the working folder",
     [](const std::string& name, const Places& at) {
       const std::string document = Document(at.box + "/" + name + ".txt");
       return Call{Viewer(), {name + ".txt"}, at.box, {kRecorder, document}, at.box};
     }},
    {"a document opened through its association, by its path",
     [](const std::string& name, const Places& at) {
       const std::string document = Document(at.box + "/" + name + ".txt");
       return Call{document, {}, "", {kRecorder, document}, at.current};
     }},
    {"a document opened through its association, by its name in the working folder",
     [](const std::string& name, const Places& at) {
       const std::string document = Document(at.box + "/" + name + ".txt");
       return Call{name + ".txt", {}, at.box, {kRecorder, document}, at.box};
     }},
    {"a folder opened through its association",
     [](const std::string& name, const Places& at) {
       fs::create_directory(at.box + "/" + name);
       return Call{at.box + "/" + name, {}, "", {kRecorder, at.box + "/" + name}, at.current};
     }},
    {"the working folder of a program",
     [](const std::string& name, const Places& at) {
       fs::create_directory(at.box + "/" + name);
       return Call{kRecorder, {}, at.box + "/" + name, {kRecorder}, at.box + "/" + name};
     }},
    {"the working folder of a desktop entry",
     [](const std::string& name, const Places& at) {
       fs::create_directory(at.box + "/" + name);
       return Call{Viewer(), {}, at.box + "/" + name, {kRecorder}, at.box + "/" + name};
     }},
    {"the working folder of a document",
     [](const std::string& name, const Places& at) {
       const std::string document = Document(at.box + "/note.txt");
       fs::create_directory(at.box + "/" + name);
       return Call{document, {}, at.box + "/" + name, {kRecorder, document}, at.box + "/" + name};
     }},
    {"the working folder, by its name in the current one",
     [](const std::string& name, const Places& at) {
       fs::create_directory(at.current + "/" + name);
       return Call{kRecorder, {}, name, {kRecorder}, at.current + "/" + name};
     }},
};

TEST_F(HostileLaunchTest, HostileNamesReachTheProgramByteForByte) {
  for (const HostileName& hostile : kHostileNames) {
    for (const Role& role : kRoles) {
      SCOPED_TRACE(std::string(hostile.label) + " in " + role.label);
      const TempFolder box;
      const Call call = role.make(hostile.name, {box.path(), current_.path()});
      const std::optional<Record> started = Launch(call.file, call.args, call.dir);
      ASSERT_TRUE(started) << "nothing started";
      EXPECT_EQ(started->argv, call.argv);
      EXPECT_EQ(started->folder, call.folder);
      fs::remove_all(current_.path() + "/" + hostile.name);
    }
  }
}

// The argv an Exec case must give, with or without the file.
std::vector<std::string> Expected(const ExecCase& exec, const std::optional<std::string>& file,
                                  const std::string& entry) {
  std::vector<std::string> argv;
  for (const std::string& word : exec.argv) {
    if (word == kTheFile) {
      if (file) argv.push_back(*file);
    } else {
      argv.push_back(word == kTheEntry ? entry : word);
    }
  }
  return argv;
}

TEST_F(HostileLaunchTest, DesktopEntriesGetTheArgvTheirExecLineDefines) {
  const std::vector<ExecCase> cases = ExecCases(HostileDesktop::tools());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ExecCase& exec = cases[i];
    SCOPED_TRACE(exec.label);
    const std::string entry = HostileDesktop::desktop().EntryPath(CaseEntry(i));
    const TempFolder work;
    const std::string document = Document(work.path() + "/-my \xff\n$(doc)" + CaseExtension(i));

    std::string found;
    EXPECT_EQ(launcher_.FindExecutable(document, "", found), ProgramLauncher::kSuccess);
    EXPECT_EQ(found, entry) << "not the default application of " << CaseType(i);

    struct Way {
      const char* label;
      std::string file;
      std::vector<std::string> args;
      std::optional<std::string> expected_file;
    };
    const Way ways[] = {
        {"started as a program", entry, {}, std::nullopt},
        {"given the document, as the launcher passes a document", entry, {document}, document},
        {"the document opened, by its default application", document, {}, document},
    };
    for (const Way& way : ways) {
      SCOPED_TRACE(way.label);
      std::optional<Record> started = Launch(way.file, way.args, work.path());
      ASSERT_TRUE(started) << "nothing started";
      if (exec.file_as_url) {
        for (std::string& word : started->argv) word = AsPath(word);
      }
      EXPECT_EQ(started->argv, Expected(exec, way.expected_file, entry));
      EXPECT_EQ(started->folder, work.path());
    }
  }
}

// A program found but not started must not be reported as not found: the
// launcher would then run its name as a command line, here "tool" with
// "$(touch" and "x).sh" as arguments.
TEST_F(HostileLaunchTest, AProgramThatCannotStartIsNotReportedAsMissing) {
  const TempFolder box;
  fs::create_symlink(kRecorder, box / "tool");
  WriteFile(box / "tool $(touch x).sh", "#!/no/such/interpreter\n", 0755);
  EXPECT_EQ(launcher_.ShellExecute("Open", box / "tool $(touch x).sh", {}, "", kNormal),
            ProgramLauncher::kOtherFailure);
}

}  // namespace
