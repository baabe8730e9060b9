/*
 * Takes a drop on the main bar from its paths to an action on one slot. DropOnMainBar fills
 * DropList, stores the slot in OnSlot and DragTag, and calls OpenDroppedFile. That reads the slot
 * back from DragTag and picks one of three helpers by the slot's ExeName: empty, a folder, or
 * something else. Step wraps work that may fail, so a failure is reported and the caller decides
 * whether to go on.
 */
#include "launcher/drops.h"

#include <cstdint>
#include <functional>
#include <string>

#include "app/app.h"
#include "platform/failure.h"

namespace poko {

namespace {

constexpr const char* kDragTagPrefix = "ImOnPD_";

// Runs a step of OpenDroppedFile; false when it failed (and was reported).
bool Step(App& app, const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const std::exception& failure) {
    // An exception that is not a Failure has no number of its own, so the box shows that of
    // kOutOfMemory.
    const Failure* known = dynamic_cast<const Failure*>(&failure);
    const int number = known ? known->number() : static_cast<int>(FailureKind::kOutOfMemory);
    app.platform.user.MessageBeep(MB_ICONWARNING);
    app.platform.runtime.MsgBox("エラー番号：" + std::to_string(number), vbOKOnly | vbCritical,
                                kAppTitle);
    return false;
  }
}

// A folder by its attributes: the directory bit set, the volume bit clear.
bool IsFolder(Runtime& runtime, const std::string& path) {
  if (!runtime.FileExists(path)) return false;
  // The remainder keeps the five lowest attribute bits, so archive (32) does not disturb the range
  // test: 48 leaves 16, a folder, while 24 also has the volume bit (8) and fails.
  const int attributes = runtime.GetAttr(path) % 32;
  return attributes >= 16 && attributes <= 23;
}

// The program that opens path: a program opens itself.
std::string ProgramFor(App& app, const std::string& path) {
  return app.platform.shell.IsProgram(path) ? path : app.launcher.FindAssoc(path);
}

void RegisterOnEmptySlot(App& app, std::int16_t slot) {
  Shared& shared = app.shared;
  shared.PassText = app.form_app.DropList.front();
  std::string program;
  if (!Step(app, [&] { program = ProgramFor(app, shared.PassText); })) return;
  if (program.empty()) {
    app.platform.runtime.MsgBox("関連付けされてません!!", vbOKOnly | vbExclamation, kAppTitle);
    return;
  }
  shared.SelSlot = slot;
  // Touching the editor loads it, and its load takes PassText.
  Step(app, [&] {
    FormSettei& editor = app.forms.settei();
    for (const char* size : {"標準", "最小化", "最大化"}) editor.CmbSize.AddItem(size);
    editor.CmbSize.SetListIndex(0);
  });
  Step(app, [&] { app.forms.ShowModal(app.forms.settei()); });
}

void CopyOrMoveIntoFolder(App& app, std::int16_t slot) {
  bool folder = false;
  if (!Step(app, [&] { folder = IsFolder(app.platform.runtime, app.form_app.DropList.front()); })) {
    return;
  }
  if (folder) {
    app.platform.runtime.MsgBox("ﾌｫﾙﾀﾞのｺﾋﾟｰ･移動はだめです", vbOKOnly | vbExclamation, kAppTitle);
    return;
  }
  app.shared.SelSlot = slot;
  // The dialog disables the main window until it closes.
  Step(app, [&] { app.forms.dir_sentaku().Show(); });
}

void OpenWithSlotProgram(App& app, std::int16_t slot, const AppSlot& entry) {
  Shared& shared = app.shared;
  FormApp& form = app.form_app;
  Runtime& runtime = app.platform.runtime;
  // Starts as yes, so the files open without a question when DrogDrop is not 1, when the programs
  // match, or when the lookup fails. Only the first path is compared. A No skips the launches but
  // not the minimising at the end.
  int answer = vbYes;
  Step(app, [&] {
    const std::string program = ProgramFor(app, form.DropList.front());
    if (shared.DrogDrop == 1 && UCase(program) != UCase(entry.ExeName)) {
      answer = runtime.MsgBox("このファイルは正常に\n読み込めないかもしれません\n続けますか？",
                              vbYesNo | vbQuestion, kAppTitle);
    }
  });
  if (answer == vbYes) {
    shared.SelSlot = slot;
    Step(app, [&] { app.recent.NoteRecentUse(slot); });
    if (!entry.WorkDir.empty()) {
      Step(app, [&] { runtime.ChDrive(entry.WorkDir.substr(0, 1)); });
      Step(app, [&] { runtime.ChDir(entry.WorkDir); });
    }
    // The show command is SizeFlag plus one: a stored "2" gives 3, which is maximised for the
    // shell.
    const std::int16_t show = ToInt16(Val(entry.SizeFlag) + 1);
    // Runs over a copy, so a DropList changed during a launch cannot upset the loop; a Step for
    // each item lets the rest open after one fails.
    for (const std::string& item : std::vector<std::string>(form.DropList)) {
      Step(app, [&] { app.launcher.LaunchFile(form.hwnd(), entry.ExeName, item, show); });
    }
  }
  Step(app, [&] {
    if (shared.IconKa == 1) form.MinimiseOrHide();
  });
}

}  // namespace

bool DroppedFromFiler(App& app, const DropEvent& drop) {
  // loaded() is asked first, so a drop while the filer is not loaded does not reach for its form.
  if (drop.source == nullptr || !app.forms.filer.loaded()) return false;
  const FrmFiler& filer = app.forms.filer();
  return drop.source == &filer.File1 || drop.source == &filer.Dir1;
}

void DropOnMainBar(App& app, const DropEvent& drop) {
  FormApp& form = app.form_app;
  if (!DroppedFromFiler(app, drop) && drop.non_local) {
    app.platform.user.MessageBeep(MB_ICONWARNING);
    return;
  }
  form.DropList.clear();
  if (!DroppedFromFiler(app, drop)) {
    form.DropList = drop.paths;
  } else if (form.DragSource == 0) {
    form.DropList.push_back(app.forms.filer().SelectedFilePath());
  } else {
    form.DropList.push_back(app.forms.filer().Dir1.selected_path());
  }
  if (form.DropList.empty()) return;
  app.shared.OnSlot = static_cast<std::int16_t>(SlotBar::SlotAt(drop.x));
  // Slot 3 gives "ImOnPD_3"; OpenDroppedFile cuts the same prefix off again, so both must use
  // kDragTagPrefix.
  form.DragTag = kDragTagPrefix + std::to_string(app.shared.OnSlot);
  OpenDroppedFile(app);
}

void OpenDroppedFile(App& app) {
  FormApp& form = app.form_app;
  // The recent-use view takes no drops.
  if (form.PageText == "0") return;
  std::int16_t slot = 0;
  AppSlot entry;
  bool folder = false;
  const bool known = Step(app, [&] {
    // A tag shorter than the prefix makes substr throw; Step reports it, known becomes false and
    // the drop ends there.
    slot = ToInt16(Val(form.DragTag.substr(std::string(kDragTagPrefix).size())));
    entry = app.shared.PageSlots(slot);
    folder = !entry.ExeName.empty() && IsFolder(app.platform.runtime, entry.ExeName);
  });
  if (!known || form.DropList.empty()) return;
  if (entry.ExeName.empty()) {
    RegisterOnEmptySlot(app, slot);
  } else if (folder) {
    CopyOrMoveIntoFolder(app, slot);
  } else {
    OpenWithSlotProgram(app, slot, entry);
  }
}

}  // namespace poko
