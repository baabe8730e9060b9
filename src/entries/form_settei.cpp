/*
 * Edits one slot: title, program, folders, extensions, icon and start size. The fields are filled
 * by the caller, from a path waiting in PassText, or through the browse panel, whose clicks go to
 * the field named by BrowseTarget. The icon lives in two places, its file in the shared IconPath
 * and its number in HS, and a change of HS redraws the preview from both. Set writes the fields to
 * the slot, paints the main bar and saves; an empty program name deletes the slot instead. The
 * window's place is kept in Shared between openings.
 */
#include "entries/form_settei.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "app/app.h"
#include "app/dialog_style.h"
#include "app/error_handling.h"
#include "app/monitor_place.h"
#include "entries/drive_change.h"
#include "platform/failure.h"

namespace poko {

namespace {

constexpr double kWidth = 5895;
constexpr double kHeight = 3480;
// Used both as the string's length and as the size told to the system call; the two must agree.
constexpr int kSystemFolderBuffer = 144;

// Where the browse panel unfolds for browse buttons 1 to 6, and what it shows.
struct BrowseLayout {
  int button;
  bool files;
  double list_width;
  double panel_top;
  double dialog_height;
};

// Buttons that pick files get narrow lists, 60 + 2835 = 2895 wide at their right edge, which
// leaves room for the file list at 2940; buttons that pick folders use the full width.
// OpenBrowsePanel uses its search result unchecked, so each button sent there needs a row here.
constexpr std::array<BrowseLayout, 6> kBrowseLayouts = {{
    {1, true, 2835, 750, 2970},
    {5, false, 4815, 1160, 3375},
    {2, false, 4815, 1550, 3810},
    {6, false, 4815, 1940, 4215},
    {3, true, 2835, 2330, 4605},
    {4, true, 2835, 3020, 5280},
}};

// A name up to its first "." (all of it when it has none).
std::string Stem(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

FormSettei::FormSettei(App& app) : Form("FormSettei"), app_(app) {
  Label& title = Lb(0);
  title.Move(60, 120, 1635, 195);
  title.SetCaption("タイトル");
  title.SetAlignment(Alignment::kCenter);
  TxtApp.Move(1740, 60, 2535, 315);
  CmdSakujo.Move(4500, 60, 735, 315);
  CmdSakujo.SetCaption("削除");
  CmdHelp.Move(5400, 60, 315, 315);
  CmdHelp.SetCaption("？");

  struct Row {
    int button;
    const char* caption;
    double top;
    double width;
  };
  static constexpr std::array<Row, 8> kButtons = {{{1, "実行ファイル名", 450, 1635},
                                                   {5, "作業ﾌｫﾙﾀﾞ", 840, 1635},
                                                   {2, "ﾃﾞｰﾀﾌｧｲﾙﾌｫﾙﾀﾞ", 1230, 1635},
                                                   {6, "ひな形格納ﾌｫﾙﾀﾞ", 1620, 1635},
                                                   {3, "ﾃﾞｰﾀﾌｧｲﾙ拡張子", 2010, 1635},
                                                   {4, "表示アイコン", 2400, 1635},
                                                   {7, "標準ｱｲｺﾝ", 2700, 1035},
                                                   {8, "Plus!", 2700, 615}}};
  for (const Row& row : kButtons) {
    CommandButton& button = CmdSansyo(row.button);
    button.Move(row.button == 8 ? 1080 : 60, row.top, row.width, 315);
    button.SetCaption(row.caption);
    // The number is captured by value because row ends with the loop, long before a click.
    button.on_click = [this, number = row.button] {
      if (number == 7) {
        PickIconLibrary("shell32.dll");
      } else if (number == 8) {
        PickIconLibrary("cool.dll");
      } else {
        OpenBrowsePanel(number);
      }
    };
  }
  TxtJikou.Move(1740, 450, 3975, 315);
  TxtWork.Move(1740, 840, 3975, 315);
  TxtSource.Move(1740, 1230, 3975, 315);
  TxtHina.Move(1740, 1620, 3975, 315);
  Label& size_label = Lb(1);
  size_label.Move(3900, 1980, 1755, 195);
  size_label.SetCaption("実行時の大きさ");
  size_label.SetAlignment(Alignment::kCenter);
  TxtKaku.Move(1740, 2010, 2010, 315);
  CmbSize.Move(3900, 2220, 1815, 315);
  PD(8).Move(1740, 2400, 615, 615);
  PicIm.Move(60, 60, 480, 480);
  // The surface has the 32 by 32 pixels of a standard icon, which is drawn at its corner 0, 0.
  PicIm.SetSurfaceSize(32, 32);
  PicIm.surface().SetBackColor(kLightGrey);
  PicIm.Cls();
  PdLb.Move(2400, 2400, 1395, 615);
  PdLb.SetCaption("1個め");
  HS.Move(60, 300, 1275, 270);
  // Icon numbers count from 0 here, so the bar reaches 101 icons.
  HS.SetRange(0, 100);
  HS.SetChanges(1, 10);
  CmdSetei.Move(3900, 2640, 735, 375);
  CmdSetei.SetCaption("設定");
  CmdTyusi.Move(4920, 2640, 735, 375);
  CmdTyusi.SetCaption("中止");
  SSpDriveDir.Move(60, 3120, 5655, 1815);
  SSpDriveDir.SetVisible(false);
  DriveAM.Move(60, 60, 2835, 315);
  DirAM.Move(60, 360, 2835, 1380);
  Cmb.Move(2940, 60, 1935, 300);
  Cmb.SetText("*.*");
  FileAM.Move(2940, 420, 2655, 1320);
  CmdExit.Move(4920, 60, 645, 315);
  CmdExit.SetCaption("OK");
  StyleAsDialog(*this, "アプリケーション設定", kWidth, kHeight);
  SetKeyPreview(true);
  title.SetFont({kDialogFont.name, kDialogFont.size, true});
  CmdSakujo.SetFont({kDialogFont.name, 9, true});
  CmdHelp.SetFont({kDialogFont.name, 11.25, true});
  PdLb.SetFont({kDialogFont.name, 12, false});
  CmdSetei.SetFont({kDialogFont.name, 7.5, true});
  CmdTyusi.SetFont({kDialogFont.name, 7.5, true});

  // This also runs when code moves the bar and marks the icon as picked by hand. Code that moves
  // HS for a program's own icon must therefore call IconBelongsTo afterwards.
  HS.on_change = [this] {
    ShowIconNumber();
    DrawIconPreview(HS.value());
    icon_picked_ = true;
  };
  DriveAM.on_change = [this] { DriveChanged(); };
  // Opening a folder or changing the drive arrives here, so the file list follows both.
  DirAM.on_change = [this] { FileAM.SetPath(DirAM.path()); };
  DirAM.on_click = [this] { FolderClicked(); };
  FileAM.on_click = [this] { FileClicked(); };
  Cmb.on_click = [this] { PatternChosen(); };
  Cmb.on_key_press = [this](std::int16_t& key_ascii) {
    if (key_ascii == 13) PatternChosen();
  };
  CmdExit.on_click = [this] { CloseBrowsePanel(); };
  CmdSetei.on_click = [this] { Set(); };
  CmdSakujo.on_click = [this] {
    // An empty program name is what Set takes as the order to delete the slot.
    TxtJikou.SetText("");
    Set();
  };
  CmdTyusi.on_click = [this] { Unload(); };
  CmdHelp.on_click = [this] { app_.platform.runtime.SendKeys("{F1}"); };
  // Key preview, set above, lets the window see Esc (27) first, whichever field has the focus.
  on_key_press = [this](std::int16_t& key_ascii) {
    if (key_ascii == 27) Unload();
  };
  on_unload = [this] {
    Shared& shared = app_.shared;
    app_.form_app.DialogCloses();
    // Load reads these back as the next opening's place.
    shared.SetteiTop = ToInt32(top());
    shared.SetteiLeft = ToInt32(left());
  };
}

void FormSettei::Load() {
  Shared& shared = app_.shared;
  app_.form_app.DialogOpens();
  // The remembered place may lie on a monitor that is gone, so it is first fitted to those
  // present.
  const WindowPlace place = OnNearestMonitor(shared.SetteiLeft, shared.SetteiTop, kWidth, kHeight,
                                             app_.platform.toolkit.Screen().monitors);
  Move(place.left, place.top, kWidth, kHeight);
  for (const char* pattern : {"*.EXE", "*.ICO", "*.BMP", "*.DLL", "*.*"}) Cmb.AddItem(pattern);
  if (shared.PassText.empty()) return;
  PrefillFrom(shared.PassText);
  // Used once: a path left here would fill the fields again at the next opening.
  shared.PassText.clear();
}

// Fills the fields from a path: "/opt/edit/edit.sh" gives the title "edit" and "/opt/edit" as
// working and data folder. The icon comes from the file itself if it is a program, from the
// system's library if it is a folder, and otherwise from the associated program.
void FormSettei::PrefillFrom(const std::string& path) {
  Shared& shared = app_.shared;
  TxtJikou.SetText(path);
  const auto slash = path.find_last_of('/');
  if (slash != std::string::npos) {
    const std::string folder = path.substr(0, slash);
    TxtApp.SetText(Stem(path.substr(slash + 1)));
    TxtWork.SetText(folder);
    TxtSource.SetText(folder);
  }
  if (app_.platform.shell.IsProgram(path)) {
    shared.IconPath = path;
    DrawIconPreview(0);
  } else {
    const std::string program = app_.launcher.FindAssoc(path);
    Runtime& runtime = app_.platform.runtime;
    // The remainder by 32 keeps the five lowest attribute bits, among them 16 for a folder. Values
    // 16 to 23 are a folder with or without the bits 1, 2 and 4: 48 leaves 16 and counts, 33
    // leaves 1 and does not. A missing path gives 0 and is treated as a file.
    const int attributes = runtime.FileExists(path) ? runtime.GetAttr(path) % 32 : 0;
    if (attributes >= 16 && attributes <= 23) {
      const std::string library = SystemFolder() + "/shell32.dll";
      if (runtime.FileExists(library)) {
        shared.IconPath = library;
        DrawIconPreview(0);
      }
    } else {
      shared.IconPath = program;
      DrawIconPreview(0);
    }
  }
  ShowIconNumber();
  IconBelongsTo(path);
}

// Shows the program's first icon, or the one of its associated program when it has none of its
// own. IconPath is set before HS moves, since the bar's handler draws from it.
void FormSettei::TakeIconFrom(const std::string& program) {
  Shared& shared = app_.shared;
  shared.IconPath = program;
  HS.SetValue(0);
  // Drawn directly as well, for a bar that already stood at 0.
  DrawIconPreview(0);
  // DrawIconPreview empties IconPath when the file holds no icon, which is the signal to try the
  // association.
  if (shared.IconPath.empty()) {
    const std::string associated = app_.launcher.FindAssoc(program);
    if (!associated.empty()) {
      shared.IconPath = associated;
      DrawIconPreview(0);
    }
  }
  IconBelongsTo(program);
}

// Notes which program the shown icon came from and that nobody picked it by hand. Set compares
// both to decide whether a newly typed program brings its own icon, so this must follow all moves
// of HS.
void FormSettei::IconBelongsTo(const std::string& program) {
  icon_program_ = program;
  icon_picked_ = false;
}

void FormSettei::DrawIconPreview(int n) {
  Shared& shared = app_.shared;
  Platform& platform = app_.platform;
  PicIm.Cls();
  // Index -1 asks for the number of icons in the file instead of an icon.
  const HICON count = platform.shell.ExtractIconA(0, shared.IconPath, -1);
  if (count.value == 0) {
    // Callers read this as "no icon found". Set then stores an empty IconFile, and the next
    // opening of the editor takes the icon from the program again.
    shared.IconPath.clear();
    return;
  }
  const HICON icon = platform.shell.ExtractIconA(0, shared.IconPath, n);
  platform.user.DrawIcon(PicIm.hdc(), 0, 0, icon);
  // The extracted icon belongs to the caller; without this, each move of the bar would leave one
  // handle behind.
  platform.user.DestroyIcon(icon);
  PicIm.Refresh();
}

// The label counts from 1 and the bar from 0: value 0 is shown as the first icon.
void FormSettei::ShowIconNumber() { PdLb.SetCaption(std::to_string(HS.value() + 1) + "個め"); }

void FormSettei::OpenBrowsePanel(int button) {
  const auto layout = std::find_if(kBrowseLayouts.begin(), kBrowseLayouts.end(),
                                   [button](const BrowseLayout& l) { return l.button == button; });
  // Remembered for the clicks that follow: FolderClicked and FileClicked choose the field to fill
  // by this number.
  app_.shared.BrowseTarget = static_cast<std::int16_t>(button);
  DriveAM.SetVisible(true);
  DirAM.SetVisible(true);
  FileAM.SetVisible(layout->files);
  Cmb.SetVisible(layout->files);
  DriveAM.Move(DriveAM.left(), DriveAM.top(), layout->list_width, DriveAM.height());
  DirAM.Move(DirAM.left(), DirAM.top(), layout->list_width, DirAM.height());
  SSpDriveDir.Move(SSpDriveDir.left(), layout->panel_top);
  // The window's height changes with the panel's place; CloseBrowsePanel sets it back to kHeight.
  Move(left(), top(), width(), layout->dialog_height);
  SSpDriveDir.SetVisible(true);
}

void FormSettei::PickIconLibrary(const std::string& library) {
  const std::string path = SystemFolder() + "/" + library;
  // A library that is not there leaves the present icon alone, but the panel closes either way.
  if (app_.platform.runtime.FileExists(path)) {
    app_.shared.IconPath = path;
    HS.SetValue(0);
    DrawIconPreview(0);
    // Set by hand because HS may not have moved; otherwise Set could replace this choice with the
    // program's icon.
    icon_picked_ = true;
  }
  CloseBrowsePanel();
}

std::string FormSettei::SystemFolder() {
  std::string system(kSystemFolderBuffer, '\0');
  app_.platform.kernel.GetSystemDirectoryA(system, kSystemFolderBuffer);
  // The buffer is longer than the answer, so the text is cut at its first NUL.
  return Trim(Launcher::CutAtNul(system));
}

void FormSettei::CloseBrowsePanel() {
  SSpDriveDir.SetVisible(false);
  Move(left(), top(), width(), kHeight);
}

void FormSettei::DriveChanged() {
  FollowDriveChange(app_.platform, DriveAM, DirAM);
}

std::string FormSettei::FolderText() const {
  std::string folder = DirAM.selected_path();
  // "/data/" becomes "/data", and the root "/" becomes empty, so joining with "/" and a name gives
  // "/name" and not "//name".
  if (folder.ends_with('/')) folder.pop_back();
  return folder;
}

void FormSettei::FolderClicked() {
  FileAM.SetPath(DirAM.selected_path());
  const std::string folder = FolderText();
  // For the targets that pick files, the click only moves the file list; the folder fields stay as
  // they are.
  switch (app_.shared.BrowseTarget) {
    case 2: TxtSource.SetText(folder); break;
    case 5: TxtWork.SetText(folder); break;
    case 6: TxtHina.SetText(folder); break;
    default: break;
  }
}

void FormSettei::FileClicked() {
  Shared& shared = app_.shared;
  const std::string folder = FolderText();
  const std::string name = FileAM.file_name();
  const std::string path = folder + "/" + name;
  switch (shared.BrowseTarget) {
    // A new program refills the other fields too: "/opt/edit.exe" gives the title "EDIT" and the
    // folder "/opt", and the extensions are emptied.
    case 1: {
      TxtJikou.SetText(path);
      TxtSource.SetText(folder);
      TxtWork.SetText(folder);
      TxtApp.SetText(UCase(Stem(name)));
      TxtKaku.SetText("");
      HS.SetValue(0);
      shared.IconPath.clear();
      if (app_.platform.shell.IsProgram(path)) {
        shared.IconPath = path;
      } else {
        const std::string program = app_.launcher.FindAssoc(path);
        // Without an associated program the file itself is tried for an icon; if it has none, the
        // preview empties IconPath.
        shared.IconPath = program.empty() ? path : program;
      }
      DrawIconPreview(0);
      ShowIconNumber();
      // Comes after HS was set to 0, which may have marked the icon as picked.
      IconBelongsTo(path);
      break;
    }
    // Each click adds one extension and a ";", the separator DataFileFilter splits at, so several
    // can be gathered in a row.
    case 3: TxtKaku.SetText(TxtKaku.text() + Launcher::GetExt(name) + ";"); break;
    case 4:
      // The bar goes back to 0 before the path changes, so the old number is not applied to the
      // new file.
      HS.SetValue(0);
      shared.IconPath = path;
      DrawIconPreview(0);
      ShowIconNumber();
      icon_picked_ = true;
      break;
    default: break;
  }
}

void FormSettei::PatternChosen() {
  try {
    FileAM.SetPattern(Cmb.text());
  } catch (const Failure&) {
    // A pattern the list refuses is ignored.
  }
}

// Runs as a row of guarded steps: a failing one is reported and the next still runs, and the
// dialog closes at the end in either case.
void FormSettei::Set() {
  Shared& shared = app_.shared;
  Runtime& runtime = app_.platform.runtime;
  // The icon's left edge on the bar in pixels: slot 1 gives 3, slot 2 gives 41, one slot being 38
  // wide.
  const int x = shared.SelSlot * 38 - 35;
  AppSlot& slot = shared.PageSlots(shared.SelSlot);
  auto step = [&runtime](const std::function<void()>& body) { ReportAndGoOn(runtime, body); };
  if (TxtJikou.text().empty()) {
    step([&] {
      slot = AppSlot{};
      slot.SizeFlag = "0";
    });
    // Entries are numbered across pages: with PageTop 11, slot 3 is entry 11 + 3 - 1 = 13.
    // SaveEntry uses the same sum.
    step([&] { app_.store.DeleteSection(EntrySection(shared.PageTop + shared.SelSlot - 1)); });
    step([&] { app_.slot_bar.DrawEmptySlot(shared.SelSlot); });
  } else {
    // A program typed over the one the icon came from brings its own icon.
    if (!icon_picked_ && TxtJikou.text() != icon_program_) {
      step([&] { TakeIconFrom(TxtJikou.text()); });
    }
    step([&] {
      slot.AppName = TxtApp.text();
      slot.ExeName = TxtJikou.text();
      slot.SorceDir = TxtSource.text();
      slot.SorceKaku = TxtKaku.text();
      slot.WorkDir = TxtWork.text();
      slot.HinaDir = TxtHina.text();
      slot.IconFile = shared.IconPath;
      slot.IconNo = std::to_string(HS.value());
      // The list's order is the stored meaning: 0 normal, 1 minimised, 2 maximised, as the entry
      // editor reads it back.
      slot.SizeFlag = std::to_string(CmbSize.list_index());
    });
    step([&] {
      // The bar gets the preview's pixels as they stand, so the preview must be up to date by now.
      app_.form_app.MainBar.surface().PaintPicture(PicIm.surface().ToPicture(), x, 3);
    });
    // Must follow the filling step, since SaveEntry reads the slot and not the fields.
    step([&] { SaveEntry(); });
  }
  Unload();
}

void FormSettei::SaveEntry() {
  const Shared& shared = app_.shared;
  std::vector<SettingsStore::Setting> settings;
  AddEntrySettings(settings, shared.PageTop + shared.SelSlot - 1, shared.PageSlots(shared.SelSlot));
  // The entry's settings are collected first and handed to the store in one call.
  app_.store.SaveTogether(settings);
}

}  // namespace poko
