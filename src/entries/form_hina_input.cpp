/*
 * Asks for a folder and a name, copies the picked template there and starts the copy in the slot's
 * program. Load takes the template's name from PassText and keeps its extension and full path in
 * members, which the OK click later joins with the user's input. The OK click closes the dialog
 * only on success; a refused name, a declined question or a failure leaves it open for another
 * try. Unloading clears PassText, so Load must be finished with it first.
 */
#include "entries/form_hina_input.h"

#include "app/app.h"
#include "app/dialog_style.h"
#include "app/error_handling.h"
#include "bars/under_main_window.h"
#include "entries/data_files.h"
#include "entries/drive_change.h"
#include "settings/values.h"

namespace poko {

namespace {
constexpr const char* kHinaTitle = "ひな形モード";
constexpr Color kBlue{0x00FF0000};
}  // namespace

FormHinaInput::FormHinaInput(App& app) : Form("FormHinaInput"), app_(app) {
  Label1(1).Move(60, 120, 2775, 435);
  Label1(1).SetCaption("ファイルを格納するフォルダを指定して下さい。 ");
  Label1(0).Move(3060, 120, 2955, 435);
  Label1(0).SetCaption("新ファイル名を入力して下さい。 (拡張子を除く)");
  // Two lines each: the captions are longer than the labels are wide.
  for (const int index : {0, 1}) {
    Label1(index).SetForeColor(kBlue);
    Label1(index).SetWordWrap(true);
  }
  Drive1.Move(120, 600, 2655, 315);
  Dir1.Move(120, 900, 2655, 1155);
  // Both boxes are handled through their common base to give them the same background.
  for (Control* list : {static_cast<Control*>(&Drive1), static_cast<Control*>(&Dir1)}) {
    list->SetBackColor(kLightGrey);
  }
  TxtNewFile.Move(3120, 600, 2775, 315);
  TxtNewFile.SetBackColor(kLightGrey);
  TxtNewFile.SetFramed(true);
  TxtNewFile.SetForeColor(kBlack);
  CmdKido.Move(3960, 1680, 915, 375);
  CmdKido.SetCaption("ＯＫ");
  CmdCancel.Move(4980, 1680, 915, 375);
  CmdCancel.SetCaption("ｷｬﾝｾﾙ");
  // The designed size is the inside: the buttons reach below the frame's.
  const DialogSize size = WithDesignedFrame(6060, 2160, app_.shared.TwipsX, app_.shared.TwipsY);
  StyleAsDialog(*this, "データファイル作成 (ひな形モード)", size.width, size.height);

  Drive1.on_change = [this] { DriveChanged(); };
  // One click opens the folder.
  Dir1.on_click = [this] {
    // Opening a folder that cannot be read beeps and leaves the dialog usable.
    BeepAndGoOn(app_.platform.user, [this] { Dir1.SetPath(Dir1.selected_path()); });
  };
  TxtNewFile.on_key_press = [this](std::int16_t& key_ascii) {
    // Enter moves the focus to the OK button and does not start the copy, so a second key press or
    // a click is needed.
    if (key_ascii == 13) CmdKido.SetFocus();
  };
  CmdKido.on_click = [this] { CmdKidoClick(); };
  CmdCancel.on_click = [this] { Unload(); };
  on_unload = [this] {
    app_.shared.PassText.clear();
    app_.form_app.DialogCloses();
  };
}

void FormHinaInput::Load() {
  Shared& shared = app_.shared;
  Runtime& runtime = app_.platform.runtime;
  const AppSlot& slot = shared.PageSlots(shared.SelSlot);
  const std::string& name = shared.PassText;
  const auto dot = name.find_last_of('.');
  // The extension runs from the last ".": "plan.v2.TXT" gives ".TXT". The user types a name
  // without it, and it is added again when the new path is built.
  template_ext_ = dot == std::string::npos ? "" : name.substr(dot);
  // Runs one step and tells whether it got through. Each step has its own guard, so failing to
  // place the window does not keep the folder from being opened.
  auto report = [&runtime](const std::function<void()>& body) {
    try {
      body();
      return true;
    } catch (const std::exception&) {
      runtime.MsgBox("ﾃﾞｰﾀﾌｧｲﾙﾌｫﾙﾀﾞｰが存在しません", vbOKOnly | vbExclamation, kHinaTitle);
      return false;
    }
  };
  report([this] { app_.form_app.DialogOpens(); });
  report([this] { PlaceUnderMainWindow(app_, *this); });
  // Only this result decides whether the dialog stays: without the data-file folder there is
  // nowhere to start from.
  const bool folder_open = report([&] {
    Drive1.SetDriveQuietly(Drive1.DriveOf(slot.SorceDir));
    Dir1.SetPath(slot.SorceDir);
  });
  template_path_ = DataFiles::TemplateFolder(slot.HinaDir) + name;
  // This has to come last: unloading clears PassText, and name is a reference to it.
  if (!folder_open) Unload();
}

void FormHinaInput::DriveChanged() {
  FollowDriveChange(app_.platform, Drive1, Dir1);
}

void FormHinaInput::CmdKidoClick() {
  Platform& platform = app_.platform;
  Shared& shared = app_.shared;
  const std::string& name = TxtNewFile.text();
  if (name.empty()) return;
  // A "/" would put the file in another folder than the one picked.
  if (name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    Warn("ファイル名に \"/\" は使えません!!");
    return;
  }
  // A copy, so that the program and folder used after the question box are those read before it.
  const AppSlot slot = shared.PageSlots(shared.SelSlot);
  try {
    const std::string& folder = Dir1.selected_path();
    // With the folder "/data", the name "memo" and the extension ".TXT" this gives
    // "/data/memo.TXT"; the root "/" gets no second slash.
    new_path_ = (folder.ends_with('/') ? folder : folder + "/") + name + template_ext_;
    if (platform.runtime.FileExists(new_path_)) {
      Warn("すでにファイルが存在しています!!");
      return;
    }
    if (platform.runtime.MsgBox(
            template_path_ + " を\n\n" + new_path_ + " へコピーして起動します\n\nよろしいですか？",
            vbYesNo | vbQuestion, kHinaTitle) != vbYes) {
      return;
    }
    // From here on the new file exists, so the steps that use it follow: entering the working
    // folder, then launching.
    platform.runtime.FileCopy(template_path_, new_path_);
    if (!slot.WorkDir.empty()) {
      platform.runtime.ChDrive(slot.WorkDir.substr(0, 1));
      platform.runtime.ChDir(slot.WorkDir);
    }
    app_.launcher.LaunchFile(hwnd(), slot.ExeName, new_path_, ToInt16(Val(slot.SizeFlag) + 1));
    // Template mode is switched off only once copy and launch have returned; every earlier way out
    // leaves it on.
    shared.HinaMode = 0;
    app_.form_app.PaintMenuCell(11, false);
    Unload();
  } catch (const Failure& failure) {
    // The name was free when tested but taken by the time of the copy.
    if (failure.kind() == FailureKind::kFileAlreadyExists) {
      Warn("すでにファイルが存在しています!!");
      return;
    }
    platform.runtime.MsgBox(
        "エラー番号＝" + std::to_string(failure.number()) + "\n" + failure.description(),
        vbOKOnly | vbExclamation, kHinaTitle);
  } catch (const std::exception& failure) {
    platform.runtime.MsgBox(Failure::DescriptionOf(failure), vbOKOnly | vbExclamation, kHinaTitle);
  }
}

void FormHinaInput::Warn(const std::string& message) {
  app_.platform.user.MessageBeep(MB_ICONWARNING);
  app_.platform.runtime.MsgBox(message, vbOKOnly | vbExclamation, kHinaTitle);
}

}  // namespace poko
