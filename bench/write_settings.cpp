// Writes a settings file of ぽこぽこ95 for the benchmarks, as a user's
// earlier runs would have left it:
//
//   write_settings PATH SECTION KEY VALUE [SECTION KEY VALUE...]
#include <cstdio>
#include <string>
#include <vector>

#include "harness/settings_file.h"

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: write_settings PATH SECTION KEY VALUE [SECTION KEY VALUE...]\n");
    return 2;
  }
  std::vector<poko::test::Row> rows;
  for (int i = 2; i + 2 < argc; i += 3)
    rows.push_back({"POKOPOKO", argv[i], argv[i + 1], argv[i + 2]});
  poko::test::WriteSettings(argv[1], rows);
  if (poko::test::ReadSettings(argv[1]).size() != rows.size()) {
    std::fprintf(stderr, "write_settings: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
