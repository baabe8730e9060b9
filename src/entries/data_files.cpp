/*
 * Builds the open-file request for a slot, runs the dialog modally and acts on the picks that come
 * back in the same DialogRequest. In template mode the picked name goes on through PassText to the
 * template dialog; otherwise the picks are launched one after the other. An empty Folder after the
 * dialog is the sign of a cancel.
 */
#include "entries/data_files.h"

#include "app/app.h"
#include "app/error_handling.h"
#include "settings/values.h"

namespace poko {

std::string DataFiles::DataFileFilter(const std::string& extensions,
                                      const std::function<void()>& yield) {
  std::string filter;
  std::string rest = extensions;
  // "TXT;DOC" becomes "*.TXT|*.TXT|*.DOC|*.DOC". A list ending in ";" leaves a final "|", which
  // FilterPairs accepts.
  for (;;) {
    yield();
    const auto separator = rest.find(';');
    if (separator == std::string::npos) break;
    const std::string extension = rest.substr(0, separator);
    filter += "*." + extension + "|*." + extension + "|";
    rest = rest.substr(separator + 1);
  }
  if (!rest.empty()) filter += "*." + rest + "|*." + rest;
  return filter;
}

std::string DataFiles::TemplateFolder(const std::string& hina_dir) {
  const std::string folder =
      hina_dir.ends_with('/') ? hina_dir.substr(0, hina_dir.size() - 1) : hina_dir;
  return folder + "/";
}

void DataFiles::OpenDataFile(std::int16_t slot_number, const std::string& mode) {
  Platform& platform = app_.platform;
  Shared& shared = app_.shared;
  Forms& forms = app_.forms;
  auto step = [&platform](const std::function<void()>& body) { BeepAndGoOn(platform.user, body); };
  // A copy: the dialogs on the way let events run, and they may reload the page.
  const AppSlot slot = shared.PageSlots(slot_number);

  std::string filter;
  step([&] {
    filter = DataFileFilter(slot.SorceKaku, [&platform] { platform.runtime.DoEvents(); });
  });
  DialogRequest& request = forms.dialog_request;
  // A cancel does not touch Folder, so a value left from an earlier pick would pass for a new one.
  request.Folder.clear();
  const bool template_mode = mode == "H";
  request.Title = template_mode ? "[ひな形モード]    " + slot.AppName : slot.AppName;
  request.InitDir = template_mode ? slot.HinaDir : slot.SorceDir;
  request.Filter = filter;
  request.FilterIndex = 1;
  request.Mode = template_mode ? 1 : 2;
  // The window runs the dialog while it loads.
  step([&] { forms.ShowModal(forms.file_dialog); });
  // This comes before the cancel test, so the working folder changes even when nothing was picked.
  // Drive and folder are separate steps: a failing ChDrive does not keep ChDir from running.
  if (!slot.WorkDir.empty()) {
    step([&] { platform.runtime.ChDrive(slot.WorkDir.substr(0, 1)); });
    step([&] { platform.runtime.ChDir(slot.WorkDir); });
  }
  if (request.Folder.empty()) return;

  if (template_mode) {
    // The template dialog reads this name when it loads, so it must be set before ShowModal.
    shared.PassText = request.File(1);
    // Folders keep their case on Linux: only the very folder is the template folder.
    if (request.Folder == TemplateFolder(slot.HinaDir)) {
      step([&] { forms.ShowModal(forms.hina_input); });
      return;
    }
    platform.user.MessageBeep(MB_ICONWARNING);
    platform.runtime.MsgBox("ひな形格納ﾌｫﾙﾀﾞ内のﾌｧｲﾙではありません!!", vbOKOnly | vbExclamation,
                            kAppTitle);
    shared.PassText.clear();
    return;
  }
  const HWND owner = app_.form_app.hwnd();
  const std::string folder = request.Folder;
  const std::vector<std::string> files = request.Files;
  for (const std::string& file : files) {
    step([&] {
      // The size flag counts from 0 and the launch argument from 1: "0", "1" and "2" go out as 1,
      // 2 and 3. With one step per file, a failed launch does not stop the rest.
      app_.launcher.LaunchFile(owner, slot.ExeName, folder + file, ToInt16(Val(slot.SizeFlag) + 1));
    });
  }
  step([&] {
    if (shared.IconKa == 1) app_.form_app.MinimiseOrHide();
  });
}

}  // namespace poko
