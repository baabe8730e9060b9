// GIO is opened by the first question that needs it (gio_library.h), and
// its absence reads as a desktop that knows nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "launch_support.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/help_viewer.h"
#include "platform/linux/program_launcher.h"

namespace {

using poko::host::ContentTypeIconNames;
using poko::host::ContentTypeOf;
using poko::host::DefaultApplicationIcon;
using poko::host::DesktopEntryIcon;
using poko::host::ExecProgram;
using poko::host::InstalledPrograms;
using poko::host::OpenInHtmlViewer;
using poko::host::ProgramLauncher;
using poko::test::OwnDesktop;
using poko::test::TempFolder;
using poko::test::WriteFile;

constexpr const char* kViewer = "poko-test-viewer";

// The libraries GIO brings that nothing else of ours loads.
std::vector<std::string> GioMapped() {
  std::vector<std::string> mapped;
  std::ifstream maps("/proc/self/maps");
  const std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  for (const char* library : {"/libgio-2.0.so", "/libgobject-2.0.so"}) {
    if (text.find(library) != std::string::npos) mapped.emplace_back(library);
  }
  return mapped;
}

// A desktop where text files and folders open in a viewer with an icon, and
// the files to ask about.
struct Desktop {
  Desktop()
      : own({{kViewer,
              "[Desktop Entry]\nType=Application\nName=Viewer\nIcon=poko-viewer\nExec=" +
                  poko::test::kRecorder + " %f\n",
              {"text/plain", "inode/directory"}}},
            {}, true) {
    WriteFile(note, "text\n");
    WriteFile(help, "<html></html>\n");
  }

  OwnDesktop own;
  TempFolder files;
  const std::string note = files / "note.txt";
  const std::string help = files / "help.html";
};

// Exits with 0 when all is well, else with 1 and what went wrong on stderr.
// The desktop and its files are gone by then.
[[noreturn]] void ExitWith(const std::function<std::string(const Desktop&)>& check) {
  std::string problems;
  {
    const Desktop desktop;
    problems = desktop.own.error().empty() ? check(desktop) : desktop.own.error();
  }
  std::cerr << problems;
  std::exit(problems.empty() ? 0 : 1);
}

std::string Mapped(const std::vector<std::string>& libraries) {
  std::string names;
  for (const std::string& library : libraries) names += " " + library;
  return names;
}

struct FirstQuestion {
  const char* name;
  // Whether GIO gave the right answer.
  std::function<bool(const Desktop&)> answered;
};

// What a start does needs GLib alone; then the question needs GIO.
std::string AskedFirst(const FirstQuestion& question, const Desktop& desktop) {
  if (const auto mapped = GioMapped(); !mapped.empty()) return "mapped at start:" + Mapped(mapped);
  ProgramLauncher launcher;
  const bool program = launcher.IsProgram(poko::test::kRecorder);
  const std::string exec = ExecProgram("viewer --new %U");
  const std::string icon = DesktopEntryIcon(desktop.own.EntryPath(kViewer));
  if (const auto mapped = GioMapped(); !mapped.empty()) {
    return "mapped by GLib calls:" + Mapped(mapped);
  }
  if (!program || exec != "viewer" || icon != "poko-viewer") return "GLib calls answered wrong";
  if (!question.answered(desktop)) return "wrong answer";
  if (GioMapped().size() != 2) return "GIO not mapped after the question";
  return "";
}

// Each question starts a fresh process, so that it is the first.
TEST(GioLibrary, LoadedByTheFirstQuestionThatNeedsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<FirstQuestion> questions = {
      {"association",
       [](const Desktop& desktop) {
         std::string found;
         return ProgramLauncher().FindExecutable(desktop.note, "", found) ==
                    ProgramLauncher::kSuccess &&
                found == desktop.own.EntryPath(kViewer);
       }},
      {"file manager",
       [](const Desktop& desktop) {
         return ProgramLauncher().IsFileManager(desktop.own.EntryPath(kViewer));
       }},
      {"installed entries",
       [](const Desktop&) {
         return InstalledPrograms().IconOf(poko::test::kRecorder) == "poko-viewer";
       }},
      {"document icon",
       [](const Desktop& desktop) {
         return DefaultApplicationIcon(ContentTypeOf(desktop.note)) == "poko-viewer";
       }},
      {"help without a viewer",
       [](const Desktop& desktop) { return !OpenInHtmlViewer(desktop.help); }},
  };
  for (const FirstQuestion& question : questions) {
    SCOPED_TRACE(question.name);
    EXPECT_EXIT(ExitWith(std::bind_front(AskedFirst, question)), testing::ExitedWithCode(0), "");
  }
}

// The answers of a desktop that knows nothing of the file; GLib's stay.
std::string AskedWithoutGio(const Desktop& desktop) {
  std::string problems;
  const auto expect = [&problems](bool right, const char* what) {
    if (!right) problems += std::string(what) + "\n";
  };
  ProgramLauncher launcher;
  const std::string entry = desktop.own.EntryPath(kViewer);
  std::string found = "unchanged";
  expect(launcher.FindExecutable(desktop.note, "", found) == ProgramLauncher::kNoAssociation &&
             found.empty(),
         "association");
  expect(launcher.ShellExecute("Open", desktop.note, {}, "", 1) == ProgramLauncher::kNoAssociation,
         "open document");
  expect(launcher.ShellExecute("Open", entry, {}, "", 1) == ProgramLauncher::kNoAssociation,
         "open desktop entry");
  expect(!launcher.IsFileManager(entry), "file manager");
  expect(!OpenInHtmlViewer(desktop.help), "help");
  expect(ContentTypeOf(desktop.note).empty(), "content type");
  expect(ContentTypeIconNames("text/plain").empty(), "type icons");
  expect(DefaultApplicationIcon("text/plain").empty(), "application icon");
  expect(InstalledPrograms().IconOf(poko::test::kRecorder).empty(), "entries");
  expect(DesktopEntryIcon(entry) == "poko-viewer", "desktop entry icon");
  expect(launcher.IsProgram(entry), "entry is a program");
  expect(GioMapped().empty(), "GIO mapped");
  return problems;
}

// Where libgio cannot be opened nothing breaks.
TEST(GioLibrary, MissingLibraryAnswersNone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The loader reads the variable when the child starts.
  const char* before = std::getenv("LD_LIBRARY_PATH");
  const std::optional<std::string> saved =
      before != nullptr ? std::optional<std::string>(before) : std::nullopt;
  setenv("LD_LIBRARY_PATH", POKO_WITHOUT_GIO, 1);
  EXPECT_EXIT(ExitWith(AskedWithoutGio), testing::ExitedWithCode(0), "");
  if (saved) {
    setenv("LD_LIBRARY_PATH", saved->c_str(), 1);
  } else {
    unsetenv("LD_LIBRARY_PATH");
  }
}

}  // namespace
