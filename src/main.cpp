// ぽこぽこ95: wires the Linux back ends to the application and runs it.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/app.h"
#include "app/error_handling.h"
#include "app/open_settings.h"
#include "platform/qt/qt_application.h"

namespace {

constexpr const char* kUsage =
    "使い方: pokopoko95 [--help] [--version]\n"
    "Usage: pokopoko95 [--help] [--version]\n"
    "\n"
    "A small always-available application launcher.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/pokopoko95/settings.db (POKOPOKO_SETTINGS overrides).\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "pokopoko95 " << POKO_VERSION << "\n";
      return 0;
    }
    std::cerr << "pokopoko95: unknown option '" << argv[i] << "'\n" << kUsage;
    return 2;
  }
  // Without a display, says why and ends.
  poko::qt::Application application(argc, argv);
  poko::Platform& platform = application.platform();
  // A failure no handler took (a save on exit to a store that cannot be
  // written, say) is shown, and the program keeps running.
  application.OnUnhandledFailure(
      [&platform](const std::exception& failure) { poko::ReportFailure(platform.runtime, failure); });
  const auto store = poko::OpenSettings(poko::SettingsStore::DefaultPath(), platform.runtime);
  poko::App app(platform, *store);
  app.Start();
  return application.Exec();
}
