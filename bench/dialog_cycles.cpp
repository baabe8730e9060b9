// Dialog cycles: opens and closes each dialog of ぽこぽこ95 (the entry
// editor, the page jump, the exchange dialog) over the real Qt back end, as
// a user would: from the main loop, shown modally, closed by its cancel
// button once its window is on screen. Prints the resident memory the
// cycles kept. Runs on an X server of its own (bench/run.sh starts one);
// never fails on a figure.
//
//   dialog_cycles [CYCLES]
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/open_settings.h"
#include "harness/settings_file.h"
#include "platform/qt/qt_application.h"
#include "settings/settings_store.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWarmUpCycles = 20;
constexpr long kTargetKb = 1024;
// A window the window manager has not shown by then is closed all the same.
constexpr auto kShowTimeout = 5s;

struct Dialog {
  const char* what;
  const char* cancel;  // the button that closes it unchanged
  std::function<void(poko::App&)> open;
};

// VmRSS of this process, after free heap pages went back to the system: the
// figure counts what is still held, not the allocator's spare pages.
long ResidentKb() {
  malloc_trim(0);
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Presses the cancel button of the modal dialog once its window is exposed,
// or when the window manager has not shown it in time.
class Closer {
 public:
  explicit Closer(const char* cancel) : cancel_(cancel), since_(std::chrono::steady_clock::now()) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(1);
  }

  bool timed_out() const { return timed_out_; }

 private:
  void Poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    const QWindow* window = dialog->windowHandle();
    if (window == nullptr || !window->isExposed()) {
      if (std::chrono::steady_clock::now() - since_ < kShowTimeout) return;
      timed_out_ = true;
    }
    auto* button = dialog->findChild<QPushButton*>(cancel_);
    if (button == nullptr) return;
    poll_.stop();
    button->click();
  }

  const char* cancel_;
  std::chrono::steady_clock::time_point since_;
  QTimer poll_;
  bool timed_out_ = false;
};

// Runs one cycle a main-loop turn, as clicks would: what a closed dialog
// left for deferred deletion goes between cycles as in the program. A
// dialog that fails to open or to show ends the run with status 1.
class Run {
 public:
  Run(poko::App& app, std::vector<Dialog> dialogs, int cycles)
      : app_(app), dialogs_(std::move(dialogs)), cycles_(cycles) {}

  void Start() { Next(); }

 private:
  void Next() {
    QTimer::singleShot(0, [this] { Step(); });
  }

  void Step() {
    const Dialog& dialog = dialogs_[current_];
    if (done_ == kWarmUpCycles) {
      before_kb_ = ResidentKb();
      started_ = std::chrono::steady_clock::now();
    }
    if (done_ < kWarmUpCycles + cycles_) {
      if (!Cycle(dialog)) {
        QCoreApplication::exit(1);
        return;
      }
      ++done_;
    } else {
      Report(dialog);
      done_ = 0;
      if (++current_ == dialogs_.size()) {
        QCoreApplication::exit(0);
        return;
      }
    }
    Next();
  }

  bool Cycle(const Dialog& dialog) {
    const Closer closer(dialog.cancel);
    try {
      dialog.open(app_);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "dialog_cycles: %s: %s\n", dialog.what, failure.what());
      return false;
    }
    if (!closer.timed_out()) return true;
    std::fprintf(stderr, "dialog_cycles: %s: the window was not shown\n", dialog.what);
    return false;
  }

  void Report(const Dialog& dialog) const {
    const long kept_kb = ResidentKb() - before_kb_;
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - started_;
    std::printf("  %-28s %+6ld KB, %.1f ms a cycle (target <= 1 MB, %s)\n", dialog.what, kept_kb,
                spent.count() / cycles_, kept_kb <= kTargetKb ? "met" : "missed");
  }

  poko::App& app_;
  std::vector<Dialog> dialogs_;
  int cycles_;
  std::size_t current_ = 0;
  int done_ = 0;
  long before_kb_ = 0;
  std::chrono::steady_clock::time_point started_;
};

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 1000;
  if (const std::string problem = poko::qt::DisplayProblem(); !problem.empty()) {
    std::fprintf(stderr, "dialog_cycles: %s\n", problem.c_str());
    return 1;
  }
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("dialog-cycles-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const std::string settings = (scratch / "settings.db").string();
  ::setenv("POKOPOKO_SETTINGS", settings.c_str(), 1);

  int status = 0;
  {
    poko::qt::Application application(argc, argv);
    poko::Platform& platform = application.platform();
    int escaped = 0;
    application.OnUnhandledFailure([&escaped](const std::exception& failure) {
      std::fprintf(stderr, "dialog_cycles: %s\n", failure.what());
      ++escaped;
    });
    // The entry the editor opens on, with an icon from our own library.
    poko::test::WriteSettings(settings, {{"POKOPOKO", "App1", "AppName", "ツール"},
                                         {"POKOPOKO", "App1", "ExeName", "/usr/bin/true"},
                                         {"POKOPOKO", "App1", "IconFile",
                                          platform.runtime.AppPath() + "/system/cool.dll"},
                                         {"POKOPOKO", "App1", "IconNo", "0"}});
    const auto store = poko::OpenSettings(poko::SettingsStore::DefaultPath(), platform.runtime);
    poko::App app(platform, *store);
    app.Start();
    app.shared.SelSlot = 1;

    Run run(app,
            {{"entry editor (FormSettei)", "CmdTyusi",
              [](poko::App& a) { a.entry_editor.OpenEntryEditor(); }},
             {"page jump (FormJump)", "CmdCan",
              [](poko::App& a) { a.forms.ShowModal(a.forms.jump()); }},
             {"exchange dialog (FormIdou)", "CmdCan",
              [](poko::App& a) { a.forms.ShowModal(a.forms.idou()); }}},
            cycles);
    std::printf(
        "Dialog cycles: resident memory kept over %d openings and closings each,\n"
        "after %d to warm up (VmRSS, Xvfb, openbox)\n",
        cycles, kWarmUpCycles);
    run.Start();
    status = application.Exec();
    if (escaped > 0) status = 1;
  }
  std::filesystem::remove_all(scratch);
  return status;
}
