// Draws the README's picture of the main window: the real program with a few
// entries on the X server this runs on (tests/harness/with_display.sh), its
// window's pixels saved as a PNG.
//
//   main_window_shot PROGRAM DATA_FOLDER OUT.png
#include <stdlib.h>

#include <QImage>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/program.h"
#include "harness/program_test.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace poko::test;

// Six entries with pictures of the program's own icon library.
std::vector<Row> Entries(const std::string& data_folder) {
  const char* names[] = {"メモ帳", "電卓", "端末", "ファイル", "お絵かき", "音楽"};
  std::vector<Row> rows;
  // Sections count from 1 but names and icons from 0: App1 takes names[0] and icon 0, App6 takes
  // names[5] and icon 5. A longer list needs the loop's bound raised with it.
  for (int n = 1; n <= 6; ++n) {
    const std::string section = "App" + std::to_string(n);
    rows.push_back({"POKOPOKO", section, "AppName", names[n - 1]});
    rows.push_back({"POKOPOKO", section, "ExeName", "/bin/true"});
    rows.push_back({"POKOPOKO", section, "IconFile", data_folder + "/system/cool.dll"});
    rows.push_back({"POKOPOKO", section, "IconNo", std::to_string(n - 1)});
  }
  return rows;
}

// The page label is the last thing start-up draws.
bool Drawn(const Shot& shot) {
  // Both bounds are inclusive, so this looks at 9 rows of 29 pixels; one pixel of exactly kGreen
  // is enough.
  for (int y = kStripY + 6; y <= kStripY + 14; ++y) {
    for (int x = kStripX + 362; x <= kStripX + 390; ++x) {
      if (shot.at(x, y) == kGreen) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: main_window_shot PROGRAM DATA_FOLDER OUT.png\n");
    return 2;
  }
  const XClient desktop;
  if (!desktop.connected()) {
    std::fprintf(stderr, "main_window_shot: no X display\n");
    return 1;
  }
  // mkdtemp overwrites the six X's in place, so from then on this string holds the real folder's
  // name.
  std::string folder = (std::filesystem::temp_directory_path() / "poko-shot.XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  const std::string settings = folder + "/settings.db";
  // The settings file and the variable naming it must both be in place before Program is
  // constructed below.
  WriteSettings(settings, Entries(argv[2]));
  setenv("POKOPOKO_SETTINGS", settings.c_str(), 1);

  // Stays 1 unless the PNG is saved, so a window that never appears or is never drawn also fails.
  int status = 1;
  {
    // Lives only in this block, so it is destroyed before the folder holding its settings is
    // removed.
    Program program(argv[1]);
    const XWindow window = desktop.AwaitWindow(
        program.pid(), [&](XWindow w) { return desktop.HasClass(w, "pokopoko95"); }, 20s);
    Shot shot;
    // A window of 0 skips the wait. Each try asks for the origin again and replaces shot, so the
    // pixels saved are the very ones Drawn accepted.
    if (window != 0 && WaitUntil(
                           [&] {
                             shot = desktop.Grab(desktop.Origin(window), kWindowWidth,
                                                 kWindowHeight);
                             return Drawn(shot);
                           },
                           10s)) {
      QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
      for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) image.setPixel(x, y, shot.at(x, y));
      }
      status = image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
    } else {
      std::fprintf(stderr, "main_window_shot: the main window was never drawn\n");
    }
  }
  std::filesystem::remove_all(folder);
  return status;
}
