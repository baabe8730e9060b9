// The association lookup behind FindAssoc: a document's content type and its
// default application, cold (the first lookup of the process) and warm.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/linux/program_launcher.h"

namespace {

// A desktop of our own: a viewer that is the default for plain text. Set up
// before the first GIO call, which reads the environment once.
std::filesystem::path MakeDesktop() {
  const auto root = std::filesystem::temp_directory_path() / ("assoc-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "data/applications");
  std::filesystem::create_directories(root / "config");
  std::ofstream(root / "data/applications/poko-bench-viewer.desktop")
      << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=/bin/true %f\nMimeType=text/plain;\n";
  std::ofstream(root / "config/mimeapps.list")
      << "[Default Applications]\ntext/plain=poko-bench-viewer.desktop\n";
  std::ofstream(root / "note.txt") << "a plain text\n";
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const auto root = MakeDesktop();
  const std::string document = (root / "note.txt").string();
  poko::host::ProgramLauncher launcher;

  std::string program;
  const auto start = std::chrono::steady_clock::now();
  const int code = launcher.FindExecutable(document, "", program);
  const double cold_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("FindAssoc cold (first lookup): %.3f ms, result %d %s\n", cold_ms, code,
              program.c_str());

  benchmark::RegisterBenchmark("FindAssoc/warm", [&](benchmark::State& state) {
    for (auto _ : state) {
      std::string found;
      benchmark::DoNotOptimize(launcher.FindExecutable(document, "", found));
    }
    state.SetLabel("target <= 1 ms");
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
