// The hidden window that runs the open-file dialog for the data-file
// dialog: the request goes in through DialogRequest, the picks come back there.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"

namespace poko {

struct App;

// Filled by the caller before FormDialog is touched, read back after.
struct DialogRequest {
  std::string Title;
  std::string InitDir;
  // Description and pattern pairs, every part followed by "|" but the last,
  // which may be.
  std::string Filter;
  std::int16_t FilterIndex = 1;  // counted from 1
  std::int16_t Mode = 1;         // 1 one file, 2 several
  // The picked files' folder ending in one "/"; left as the caller left it
  // (empty) when the dialog is cancelled.
  std::string Folder;
  // The picked names without folder, in the dialog's order, numbered from
  // FilesLower: 1 after a pick; after a cancel the one empty entry 0.
  std::vector<std::string> Files;
  std::int16_t FilesLower = 1;
  const std::string& File(int number) const { return Files.at(number - FilesLower); }
};

// Touching it runs the dialog: it moves under the slot OnSlot, runs the
// dialog and unloads itself before the touch returns. It is never shown.
class FormDialog : public Form {
 public:
  explicit FormDialog(App& app);
  void Load();

  // The flags of the dialog for each Mode.
  static constexpr std::uint32_t kOneFileFlags = 0x381004;
  static constexpr std::uint32_t kSeveralFilesFlags = 0x381204;

 private:
  void RunFileDialog();

  App& app_;
};

// The request's filter as the dialog's pairs; a description without a
// pattern after it is left out.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter);

// Folder and Files of request from the dialog's picked paths (none: a cancel).
void SetDialogResults(DialogRequest& request, const std::vector<std::string>& paths);

}  // namespace poko
