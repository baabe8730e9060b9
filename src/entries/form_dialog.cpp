/*
 * Runs the open-file dialog from within a window's Load, so that loading the window is the whole
 * operation. The shared DialogRequest is translated into the toolkit's dialog, and the chosen
 * paths are split back into its folder and names. Placement comes first, since the dialog takes
 * its position from the window.
 */
#include "entries/form_dialog.h"

#include "app/app.h"

namespace poko {

namespace {
constexpr int kSlotPixels = 38;
constexpr double kBelowSlot = 450;
}  // namespace

std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // "*.TXT|*.TXT|" gives two parts: the last "|" ends a part and starts none, as the test after
  // the loop adds a rest only when it has characters.
  for (std::size_t bar = filter.find('|'); bar != std::string::npos;
       bar = filter.find('|', start)) {
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  if (start < filter.size()) parts.push_back(filter.substr(start));
  std::vector<std::pair<std::string, std::string>> pairs;
  // Stepping by two with i + 1 in range drops an unpaired last part: three parts make one pair.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) pairs.emplace_back(parts[i], parts[i + 1]);
  return pairs;
}

void SetDialogResults(DialogRequest& request, const std::vector<std::string>& paths) {
  request.Files.clear();
  if (paths.empty()) {
    request.FilesLower = 0;
    // The one empty entry keeps File(0) valid after a cancel, while Folder stays as the caller set
    // it.
    request.Files.emplace_back();
    return;
  }
  // The dialog picks in one folder: the first path's is every file's.
  const std::string& first = paths.front();
  // The "/" stays on the folder, so folder and name can simply be joined: "/data/a.txt" gives
  // "/data/" and "a.txt". A path without "/" gives an empty folder, because npos + 1 wraps to 0.
  request.Folder = first.substr(0, first.find_last_of('/') + 1);
  request.FilesLower = 1;
  for (const std::string& path : paths)
    request.Files.push_back(path.substr(path.find_last_of('/') + 1));
}

FormDialog::FormDialog(App& app) : Form("FormDialog"), app_(app) {
  SetFramed(false);
  Move(0, 0, 0, 0);
}

void FormDialog::Load() {
  const FormApp& main = app_.form_app;
  const Shared& shared = app_.shared;
  // The bar's left, top and height are its pixels, added to twips as they are.
  const double left = main.left() + main.MainBar.left() +
                      (shared.OnSlot * kSlotPixels - kSlotPixels) * shared.TwipsX;
  const double top =
      main.top() + main.MainBar.top() + main.MainBar.height() * shared.TwipsX + kBelowSlot;
  Move(left, top);
  RunFileDialog();
}

void FormDialog::RunFileDialog() {
  DialogRequest& request = app_.forms.dialog_request;
  OpenFileDialog dialog;
  dialog.title = request.Title;
  dialog.initial_folder = request.InitDir;
  dialog.filters = FilterPairs(request.Filter);
  dialog.filter_index = request.FilterIndex;
  // Any other Mode leaves a fresh dialog's flags: none.
  if (request.Mode == 1) dialog.flags = kOneFileFlags;
  if (request.Mode == 2) dialog.flags = kSeveralFilesFlags;
  dialog.left = left();
  dialog.top = top();
  SetDialogResults(request, app_.platform.toolkit.GetOpenFileNames(dialog));
  // Unloading here means that the next touch loads the window again and so runs a new dialog.
  Unload();
}

}  // namespace poko
