/*
 * Copies or moves the files listed in the main window's DropList into a slot's folder. Load works
 * out the target folder, sizes the window to its label and places it near the slot. Both buttons
 * go through ForEachNewDestination, which skips names already taken, and then through Transfer,
 * which turns an exception into a message box. A failure therefore costs one file and the loop
 * goes on with the next.
 */
#include "entries/form_dir_sentaku.h"

#include <new>
#include <vector>

#include "app/app.h"
#include "app/dialog_style.h"

namespace poko {

namespace {

constexpr double kHeight = 1400;
constexpr int kSlotPixels = 38;
// Bits of the attribute value from GetAttr, tested together before a move.
constexpr int kHidden = 2, kReadOnly = 1, kSystem = 4;

// The part of a path after its last "/".
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

FormDirSentaku::FormDirSentaku(App& app) : Form("FormDirSentaku"), app_(app) {
  CmdOK.Move(60, 60, 855, 315);
  CmdOK.SetCaption("コピー");
  CmdKido.Move(1020, 60, 855, 315);
  CmdKido.SetCaption("移動");
  CmdCansel.Move(1980, 60, 855, 315);
  CmdCansel.SetCaption("ｷｬﾝｾﾙ");
  // Its width comes with the folder it names, at load.
  StyleAsDialog(*this, "ﾌｧｲﾙをﾌｫﾙﾀﾞへ･･･", 0, kHeight);

  CmdOK.on_click = [this] {
    // Failures are reported inside the loop, so the dialog closes whether or not every file got
    // through.
    CopyFiles();
    Unload();
  };
  CmdKido.on_click = [this] {
    MoveFiles();
    Unload();
  };
  CmdCansel.on_click = [this] { Unload(); };
  on_unload = [this] {
    app_.form_app.SetEnabled(true);
    app_.form_app.DialogCloses();
  };
}

void FormDirSentaku::Load() {
  Shared& shared = app_.shared;
  const std::string& folder = shared.PageSlots(shared.SelSlot).ExeName;
  // Names are appended directly to target_, so it needs exactly one "/" at its end: "/data" and
  // "/data/" both become "/data/".
  target_ = folder.ends_with('/') ? folder : folder + "/";
  app_.form_app.SetEnabled(false);
  app_.form_app.DialogOpens();
  Lb.SetCaption("ﾌｧｲﾙのｺﾋﾟｰ･移動を行います。ｺﾋﾟｰ･移動先ﾌｫﾙﾀﾞは､\n  " + folder);
  const double label_width = app_.platform.toolkit.TextWidth(Lb.font(), Lb.caption());
  Lb.Move(120, 540, label_width, 555);
  // The label starts at 120, which leaves 285 - 120 = 165 twips to its right. The size must be set
  // before PlaceNearSlot, which measures the window to keep it on the screen.
  Move(left(), top(), label_width + 285, kHeight);
  PlaceNearSlot();
}

void FormDirSentaku::PlaceNearSlot() {
  const FormApp& main = app_.form_app;
  const Shared& shared = app_.shared;
  Toolkit& toolkit = app_.platform.toolkit;
  const ScreenMetrics screen = toolkit.Screen();
  // The window manager's frame, not the designed one, meets the screen's edge.
  const WindowSize size = toolkit.SizeOnScreen(*this);
  // The bar's height and left are its pixels, added to twips as they are.
  double top = main.top() + main.MainBar.height() + 450;
  // A window that would cross the bottom is put 100 twips above it; the right edge below is
  // treated the same way. With a height of 2000 on a screen of 12000, a top of 11000 becomes 9900.
  if (top + size.height > screen.height) top = screen.height - size.height - 100;
  double left = main.left() + main.MainBar.left() +
                (shared.OnSlot * kSlotPixels - kSlotPixels) * shared.TwipsX;
  if (left + size.width > screen.width) left = screen.width - size.width - 100;
  Move(ToInt32(left), ToInt32(top));
}

void FormDirSentaku::ForEachNewDestination(
    const std::function<void(const std::string& item, const std::string& destination)>& each) {
  // A copy: the boxes on the way let events run.
  const std::vector<std::string> items = app_.form_app.DropList;
  for (const std::string& item : items) {
    const std::string destination = target_ + NameOf(item);
    // Testing first keeps an existing file from being handed to the copy or move at all. A file
    // that appears after this test is caught in Transfer.
    if (app_.platform.runtime.FileExists(destination)) {
      ReportExisting(destination);
      continue;
    }
    each(item, destination);
  }
}

void FormDirSentaku::CopyFiles() {
  Runtime& runtime = app_.platform.runtime;
  ForEachNewDestination([&](const std::string& item, const std::string& destination) {
    Transfer([&] { runtime.FileCopy(item, destination); }, destination);
  });
}

void FormDirSentaku::MoveFiles() {
  Runtime& runtime = app_.platform.runtime;
  ForEachNewDestination([&](const std::string& item, const std::string& destination) {
    // Attributes are looked at for moves alone; a copy takes hidden, system and read-only files as
    // they are.
    int attributes = 0;
    try {
      attributes = runtime.GetAttr(item);
    } catch (const Failure& failure) {
      ReportFailure(failure, destination);
      // This leaves the callback for one item, not the loop: the remaining files are still tried.
      return;
    }
    // One of the three bits is enough to refuse: 33 has the read-only bit 1 set, while 32 has none
    // of them.
    if ((attributes & (kReadOnly | kHidden | kSystem)) != 0) {
      Warn("ｼｽﾃﾑ･隠し･読取専用ﾌｧｲﾙのいずれかです!!\n\n" + destination);
      return;
    }
    Transfer([&] { runtime.MoveFile(item, destination); }, destination);
  });
  app_.shared.PassText.clear();
}

void FormDirSentaku::Transfer(const std::function<void()>& transfer,
                              const std::string& destination) {
  try {
    transfer();
  } catch (const Failure& failure) {
    if (failure.kind() == FailureKind::kFileAlreadyExists) {
      ReportExisting(destination);
    } else {
      ReportFailure(failure, destination);
    }
  } catch (const std::bad_alloc&) {
    ReportFailure(Failure(FailureKind::kOutOfMemory), destination);
  }
}

void FormDirSentaku::ReportExisting(const std::string& destination) {
  Warn("既にファイルが存在します!!\n\n" + destination);
}

void FormDirSentaku::ReportFailure(const Failure& failure, const std::string& destination) {
  Warn("エラー番号＝" + std::to_string(failure.number()) + "\n" + failure.description() + "\n\n" +
       destination);
}

void FormDirSentaku::Warn(const std::string& message) {
  app_.platform.user.MessageBeep(MB_ICONWARNING);
  app_.platform.runtime.MsgBox(message, vbOKOnly + vbExclamation, kAppTitle);
}

}  // namespace poko
