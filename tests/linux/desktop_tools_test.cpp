// Which desktop tool plays a designed one: the first candidate installed,
// the user's own command, and what a missing tool or a bad command tells.
#include "platform/linux/desktop_tools.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch_support.h"
#include "platform/failure.h"
#include "platform/linux/program_launcher.h"

namespace {

namespace fs = std::filesystem;
using poko::Failure;
using poko::FailureKind;
using poko::host::ChosenTool;
using poko::host::DesktopTools;
using poko::host::ProgramLauncher;
using poko::test::AwaitRecord;
using poko::test::kRecorder;
using poko::test::OwnDesktop;
using poko::test::TempFolder;
using Words = std::vector<std::string>;

constexpr int kNormal = 1;

// Type, Name and the group header are what a valid entry needs besides the lines under test, which
// may be several joined by newlines.
std::string Entry(const std::string& lines) {
  return "[Desktop Entry]\nType=Application\nName=Test\n" + lines + "\n";
}

// GIO reads the desktop once per process: every entry the tests need is in
// place before the first question. Programs named in entries live in a
// folder of their own, off the PATH the tests choose.
class ToolDesktop : public ::testing::Environment {
 public:
  // The programs come first because the entries below contain their paths. The link is named
  // mousepad so that the default text editor's entry leads to a program name the tool table knows,
  // while the recorder is what really runs.
  void SetUp() override {
    programs_ = std::make_unique<TempFolder>();
    fs::create_symlink(kRecorder, *programs_ / "mousepad");
    // Nothing is ever created at this path; entries that name it in TryExec or Exec count as not
    // installed.
    const std::string missing = *programs_ / "missing";
    // The entries for folders and plain text are the defaults for their types. The calculator and
    // poko-mine carry a window class that differs from their id, and the three disk tools are each
    // unusable in a different way: TryExec missing, Hidden set, Exec missing.
    desktop_ = std::make_unique<OwnDesktop>(
        std::vector<OwnDesktop::Application>{
            {"poko-files", Entry("Exec=" + kRecorder + " %U"), {"inode/directory"}},
            {"poko-text",
             Entry("Exec=" + (*programs_ / "mousepad") + " %F\nStartupWMClass=PokoText"),
             {"text/plain"}},
            {"org.gnome.Calculator",
             Entry("Exec=" + kRecorder + "\nStartupWMClass=gnome-calc"),
             {}},
            {"org.gnome.DiskUtility", Entry("TryExec=" + missing + "\nExec=" + kRecorder), {}},
            {"gparted", Entry("Exec=" + kRecorder + "\nHidden=true"), {}},
            {"org.kde.partitionmanager", Entry("Exec=" + missing), {}},
            {"poko-mine", Entry("Exec=" + kRecorder + "\nStartupWMClass=MineWindows"), {}},
        },
        std::vector<OwnDesktop::FileType>{}, true);
  }
  void TearDown() override {
    // The reverse of the order of creation, so the entries go before the programs they name.
    desktop_.reset();
    programs_.reset();
  }

  // Usable only between the environment's SetUp and TearDown; outside them desktop_ is null.
  static std::string EntryPath(const std::string& id) { return desktop_->EntryPath(id); }
  static const std::string& error() { return desktop_->error(); }

 private:
  static inline std::unique_ptr<TempFolder> programs_;
  static inline std::unique_ptr<OwnDesktop> desktop_;
};

::testing::Environment* const kToolDesktop = ::testing::AddGlobalTestEnvironment(new ToolDesktop);

// Gives each test a launcher and a tool table of its own, so a command set in one test is not seen
// by the next. PATH belongs to the whole process, so it is saved on construction and put back at
// the end.
class DesktopToolsTest : public ::testing::Test {
 protected:
  DesktopToolsTest() {
    // Copied into a string, because a later setenv may invalidate the pointer.
    if (const char* path = std::getenv("PATH")) path_ = path;
  }
  ~DesktopToolsTest() override {
    setenv("PATH", path_.c_str(), 1);
    unsetenv("POKO_RECORD");
  }

  // A fatal failure here keeps the test body from running on a desktop that was not set up.
  void SetUp() override { ASSERT_EQ(ToolDesktop::error(), ""); }

  // PATH becomes a fresh folder holding programs of these names (each the
  // recorder); returns that folder.
  std::string Installed(const Words& names) {
    // Folders stay in bins_ until the test ends, so paths from an earlier call remain valid even
    // after PATH has moved on.
    bins_.push_back(std::make_unique<TempFolder>());
    const std::string& folder = bins_.back()->path();
    for (const std::string& name : names) fs::create_symlink(kRecorder, folder + "/" + name);
    // PATH is replaced, not extended: programs of the real system cannot be found and change which
    // candidate wins.
    setenv("PATH", folder.c_str(), 1);
    return folder;
  }

  std::string NextRecord() {
    // The number gives each start a path of its own, so a record left by an earlier start is never
    // taken for the new one. The started program inherits the path through the environment.
    const std::string path = records_ / ("record-" + std::to_string(++record_count_));
    setenv("POKO_RECORD", path.c_str(), 1);
    return path;
  }

  std::string path_;
  std::vector<std::unique_ptr<TempFolder>> bins_;
  TempFolder records_;
  int record_count_ = 0;
  ProgramLauncher launcher_;
  // Declared after launcher_, which it is built with, so it is also destroyed before it.
  DesktopTools tools_{launcher_};
};

bool Lists(const Words& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Each text goes through all three lookups, so a row also shows which ones must not know it; 0
// means no tool. Case is ignored, but the kind of name matters: "notepad" is a window class yet no
// file name, as it lacks ".exe", and "calc" is neither. An untitled document's name without the
// program's part names no tool either.
TEST(DesktopToolsLookup, DesignedFilesTitlesAndClassesNameTheirTool) {
  struct Case {
    std::string text;
    int by_file, by_title, by_class;
  };
  const Case cases[] = {
      {"notepad.exe", 5, 0, 0},   {"NOTEPAD.EXE", 5, 0, 0},   {"Explorer.exe", 1, 0, 0},
      {"COMMAND.COM", 4, 0, 0},   {"SNDREC32.exe", 10, 0, 0}, {"MPLAYER.exe", 12, 0, 0},
      {"TASKMAN.EXE", 17, 0, 0},  {"無題 - ﾒﾓ帳", 0, 5, 0},   {"文書 - ﾜｰﾄﾞﾊﾟｯﾄﾞ", 0, 6, 0},
      {"無題 - ﾍﾟｲﾝﾄ", 0, 7, 0},  {"電卓", 0, 8, 0},          {"ｻｳﾝﾄﾞ - ｻｳﾝﾄﾞ ﾚｺｰﾀﾞｰ", 0, 10, 0},
      {"ﾒﾃﾞｨｱ ﾌﾟﾚｰﾔｰ", 0, 12, 0}, {"ｼｽﾃﾑ ﾓﾆﾀｰ", 0, 15, 0},    {"Notepad", 0, 0, 5},
      {"wordpadclass", 0, 0, 6},  {"MSPaintApp", 0, 0, 7},    {"SciCalc", 0, 0, 8},
      {"SoundRec", 0, 0, 10},     {"MPlayer", 0, 0, 12},      {"無題", 0, 0, 0},
      {"notepad", 0, 0, 5},       {"calc", 0, 0, 0},          {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DesktopTools::ToolOfFile(c.text), c.by_file);
    EXPECT_EQ(DesktopTools::ToolOfTitle(c.text), c.by_title);
    EXPECT_EQ(DesktopTools::ToolOfClass(c.text), c.by_class);
  }
}

// The order of the candidates decides, not the order of installing: for tool 8 both xcalc and
// galculator are present, and galculator wins though the case lists it second. A tool that needs a
// terminal has to find both the program and a terminal, and each terminal has its own way of
// taking the command.
TEST_F(DesktopToolsTest, TheFirstInstalledCandidateWins) {
  struct Case {
    const char* label;
    int tool;
    Words installed;
    std::string program;  // in the PATH folder, or a desktop entry's id with "entry:"
    Words arguments;      // "@" stands for the PATH folder
  };
  const Case cases[] = {
      {"the first of two", 8, {"xcalc", "galculator"}, "galculator", {}},
      {"the last", 12, {"smplayer"}, "smplayer", {}},
      {"an entry before a later program", 8, {"xcalc"}, "entry:org.gnome.Calculator", {}},
      {"its own arguments", 17, {"lxtask", "rofi"}, "rofi", {"-show", "window"}},
      {"a word processor", 6, {"abiword", "libreoffice"}, "libreoffice", {"--writer"}},
      {"the default application first", 5, {"gedit"}, "entry:poko-text", {}},
      {"in the terminal", 11, {"alsamixer", "xterm"}, "xterm", {"-e", "@/alsamixer"}},
      {"a window program before the terminal",
       11,
       {"alsamixer", "xterm", "pavucontrol-qt"},
       "pavucontrol-qt",
       {}},
      {"gnome-terminal takes the command after --",
       16,
       {"top", "gnome-terminal"},
       "gnome-terminal",
       {"--", "@/top"}},
      {"xfce4-terminal with -x",
       14,
       {"ncdu", "xfce4-terminal", "xterm"},
       "xfce4-terminal",
       {"-x", "@/ncdu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a new PATH, while the desktop entries stay the same for all of them. That is
    // why an entry can win in a case that installs only a later program.
    const std::string bin = Installed(c.installed);
    const ChosenTool chosen = tools_.Choose(c.tool);
    // "entry:poko-text" loses its 6 characters of prefix and becomes the path of that entry's
    // file; other names are looked for in the PATH folder.
    const std::string want = c.program.starts_with("entry:")
                                 ? ToolDesktop::EntryPath(c.program.substr(6))
                                 : bin + "/" + c.program;
    EXPECT_EQ(chosen.program, want);
    Words arguments;
    for (const std::string& argument : c.arguments) {
      // "@/top" becomes the PATH folder followed by "/top": the terminal is given the full path of
      // the program.
      arguments.push_back(argument.starts_with("@") ? bin + argument.substr(1) : argument);
    }
    EXPECT_EQ(chosen.arguments, arguments);
  }
}

TEST_F(DesktopToolsTest, TheChosenToolKnowsItsWindows) {
  // gedit is on the PATH only as a rival: the default application's entry still comes first for
  // tool 5.
  Installed({"gedit", "galculator"});
  // The default editor's entry: its StartupWMClass, and what the table knows
  // of the program its Exec names.
  const ChosenTool editor = tools_.Choose(5);
  EXPECT_TRUE(Lists(editor.window_classes, "PokoText"));
  EXPECT_TRUE(Lists(editor.window_classes, "mousepad"));
  EXPECT_TRUE(Lists(editor.untitled_titles, "無題 1 - Mousepad"));
  const ChosenTool calculator = tools_.Choose(8);
  // Compared as a whole list: the class of the installed calculator entry must not slip in when
  // the program from the PATH is chosen.
  EXPECT_EQ(calculator.window_classes, Words{"galculator"});
  EXPECT_TRUE(calculator.untitled_titles.empty());
  // The file manager opens the home folder.
  EXPECT_EQ(tools_.Choose(1).program, ToolDesktop::EntryPath("poko-files"));
  EXPECT_EQ(tools_.Choose(1).arguments, Words{std::getenv("HOME")});
}

// Choose throws when nothing fits, and the message names the kind of tool rather than a program.
// The cases include a terminal tool without a terminal, a terminal without the tool, and a program
// whose name is no candidate. Tool 2 fails although a default application for folders exists,
// which serves tool 1.
TEST_F(DesktopToolsTest, AMissingToolNamesItsKind) {
  struct Case {
    int tool;
    Words installed;
    std::string description;
  };
  const Case cases[] = {
      // Entries of the kind that are not installed: TryExec missing, hidden,
      // their program missing.
      {13, {}, "ディスク ユーティリティが見つかりません。"},
      {11, {"alsamixer"}, "音量調節ツールが見つかりません。"},  // no terminal to run it in
      {16, {"xterm"}, "リソース メーターが見つかりません。"},
      {7, {"paint"}, "ペイント ツールが見つかりません。"},
      {2, {}, "ファイル マネージャーが見つかりません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Installed(c.installed);
    try {
      tools_.Choose(c.tool);
      // Reached only when Choose returns; it records the failure without throwing, so the handler
      // below does not run.
      ADD_FAILURE() << "a tool was chosen";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::kFileNotFound);
      EXPECT_EQ(failure.description(), c.description);
    }
  }
}

// Commands are stored under a designed file name in either case: "CALC.EXE" and "calc.exe" set the
// same tool, and a later call replaces the earlier command. galculator stays on the PATH
// throughout the calculator cases, so falling back to the candidates would show.
TEST_F(DesktopToolsTest, TheUsersCommandReplacesTheCandidates) {
  const std::string bin = Installed({"galculator", "qalculate-gtk", "poko-mine", "featherpad"});
  tools_.SetCommand("CALC.EXE", "qalculate-gtk \"two words\" $(id) ;");
  ChosenTool chosen = tools_.Choose(8);
  EXPECT_EQ(chosen.program, bin + "/qalculate-gtk");
  // Quotes group words, but no shell is involved: "$(id)" and ";" arrive as plain arguments.
  EXPECT_EQ(chosen.arguments, (Words{"two words", "$(id)", ";"}));

  // An entry of the program's name gives its class.
  tools_.SetCommand("calc.exe", "poko-mine");
  chosen = tools_.Choose(8);
  // The class list holds both the program's name and the StartupWMClass of the entry with that id.
  EXPECT_TRUE(Lists(chosen.window_classes, "poko-mine"));
  EXPECT_TRUE(Lists(chosen.window_classes, "MineWindows"));

  // A known editor keeps its untitled titles.
  tools_.SetCommand("notepad.exe", "featherpad --standalone");
  chosen = tools_.Choose(5);
  EXPECT_EQ(chosen.arguments, Words{"--standalone"});
  EXPECT_TRUE(Lists(chosen.untitled_titles, "無題"));

  // A desktop entry by its id.
  tools_.SetCommand("calc.exe", "org.gnome.Calculator.desktop");
  chosen = tools_.Choose(8);
  EXPECT_EQ(chosen.program, ToolDesktop::EntryPath("org.gnome.Calculator"));
  EXPECT_TRUE(Lists(chosen.window_classes, "gnome-calc"));

  // The user's terminal runs the terminal tools.
  Installed({"myterm", "ncdu"});
  tools_.SetCommand("COMMAND.COM", "myterm --hold");
  // The command was set for the terminal, yet it changes tool 14, which runs inside it. The user's
  // own arguments come first, then "-e" and the program's full path, since myterm is not a
  // terminal with a special form.
  chosen = tools_.Choose(14);
  // The second Installed call made a new folder, so the path comes from the last one in bins_, not
  // from bin.
  EXPECT_EQ(chosen.arguments, (Words{"--hold", "-e", bins_.back()->path() + "/ncdu"}));
}

// A stored command that cannot be used is an error even though galculator, a valid candidate, is
// installed: there is no fallback. Start is called instead of Choose to show that the failure
// comes before a program runs.
TEST_F(DesktopToolsTest, ABadStoredCommandFailsWithoutStartingAnything) {
  Installed({"galculator"});
  struct Case {
    std::string line;
    FailureKind kind;
    std::string description;
  };
  // A blank line has no words and gets a message of its own, while a pair of quotes is one empty
  // word and is reported as a program with an empty name. A semicolon touching the name is part of
  // it. An unclosed quote is refused with another kind of failure, wherever in the line it opens.
  const Case cases[] = {
      {"", FailureKind::kFileNotFound, "電卓のコマンド ラインが空です。"},
      {"   ", FailureKind::kFileNotFound, "電卓のコマンド ラインが空です。"},
      {"\"\"", FailureKind::kFileNotFound, "「」が見つかりません。"},
      {"no-such-calculator --x", FailureKind::kFileNotFound,
       "「no-such-calculator」が見つかりません。"},
      {"galculator;", FailureKind::kFileNotFound, "「galculator;」が見つかりません。"},
      {"missing.desktop", FailureKind::kFileNotFound, "「missing.desktop」が見つかりません。"},
      {"\"galculator", FailureKind::kInvalidProcedureCall,
       "電卓のコマンド ラインで引用符が閉じていません。"},
      {"galculator \"a\" \"b", FailureKind::kInvalidProcedureCall,
       "電卓のコマンド ラインで引用符が閉じていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tools_.SetCommand("calc.exe", c.line);
    // Set before the start, so that a recorder started by mistake would write to this path.
    const std::string record = NextRecord();
    try {
      tools_.Start(8, {}, kNormal);
      ADD_FAILURE() << "started";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), c.kind);
      EXPECT_EQ(failure.description(), c.description);
    }
    EXPECT_FALSE(fs::exists(record));
  }
}

TEST_F(DesktopToolsTest, StartHandsTheDocumentToTheTool) {
  const std::string bin = Installed({"galculator", "mousepad"});
  std::string record = NextRecord();
  // The document's path contains a space and must still arrive as a single argument.
  tools_.Start(8, {"/tmp/a b.txt"}, kNormal);
  std::optional<poko::test::Record> started = AwaitRecord(record);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->argv, (Words{bin + "/galculator", "/tmp/a b.txt"}));

  // Through a desktop entry: the home folder as the file manager's file.
  record = NextRecord();
  tools_.Start(1, {}, kNormal);
  started = AwaitRecord(record);
  ASSERT_TRUE(started);
  // Exactly the program and one argument: without a document, the home folder is handed over once.
  ASSERT_EQ(started->argv.size(), 2u);
  EXPECT_TRUE(started->argv[1].ends_with(std::getenv("HOME"))) << started->argv[1];
}

// A window counts when its class or its instance matches in any case and, for a tool with untitled
// titles, its title is one of those. The number in such a title may be any: "Untitled 1 -
// Mousepad" also covers 12, and a leading "*" for unsaved changes is ignored. A title lacking the
// number or the program's name does not match.
TEST(ChosenToolWindows, AnEditorCountsOnlyAWindowWithoutADocument) {
  const ChosenTool mousepad{
      "/usr/bin/mousepad", {}, {"mousepad"}, {"Untitled 1 - Mousepad", "無題 1 - Mousepad"}};
  // With no untitled titles given, any title will do, even an empty one.
  const ChosenTool calculator{"/usr/bin/xcalc", {}, {"xcalc"}, {}};
  struct Case {
    // A reference, so both tools have to be declared before the table and outlive it.
    const ChosenTool& tool;
    std::string window_class, instance, title;
    bool shows;
  };
  const Case cases[] = {
      {mousepad, "Mousepad", "mousepad", "Untitled 1 - Mousepad", true},
      {mousepad, "Mousepad", "mousepad", "Untitled 12 - Mousepad", true},
      {mousepad, "Mousepad", "mousepad", "*Untitled 2 - Mousepad", true},
      {mousepad, "Mousepad", "mousepad", "無題 3 - Mousepad", true},
      {mousepad, "Mousepad", "mousepad", "notes.txt - Mousepad", false},
      {mousepad, "Mousepad", "mousepad", "Untitled - Mousepad", false},
      {mousepad, "Mousepad", "mousepad", "Untitled 1", false},
      {mousepad, "Gedit", "gedit", "Untitled 1 - Mousepad", false},
      {calculator, "XCalc", "xcalc", "Calculator", true},
      {calculator, "Other", "XCALC", "", true},
      {calculator, "Other", "other", "Calculator", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.tool.Shows(c.window_class, c.instance, c.title), c.shows);
  }
}

}  // namespace
