#include "bars/tool_bar.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "app/app.h"
#include "app/error_handling.h"
#include "launcher/drops.h"
#include "platform/failure.h"

namespace poko {

namespace {

constexpr int kButtonWidth = 20;
// The window style of the tools started: normal, with the focus.
constexpr int kNormalFocus = 1;
// Any type that is no icon's plays the plain beep.
constexpr std::uint32_t kPlainBeep = 0xFFFFFFFF;

// A button of the tool bar. A tool with a title is brought forward when its
// window is open and started otherwise; one without is always started.
struct Tool {
  const char* hover;
  const char* title;
  const char* window_class;
  const char* file;
};

// The windows' names of the tools: the back end finds this desktop's tool
// of the same kind and its windows by them.
constexpr std::array<Tool, ToolBar::kButtons> kTools = {{
    {"エクスプローラ", "", "", "Explorer.exe"},
    {"ﾌｧｲﾙﾏﾈｰｼﾞｬｰ", "", "", "winfile.exe"},
    {"ｺﾝﾄﾛｰﾙ ﾊﾟﾈﾙ", "", "", "control.exe"},
    {"MS-DOS ﾌﾟﾛﾝﾌﾟﾄ", "", "", "COMMAND.COM"},
    {"メモ帳", "無題 - ﾒﾓ帳", "Notepad", "notepad.exe"},
    {"ワードパッド", "文書 - ﾜｰﾄﾞﾊﾟｯﾄﾞ", "WordPadClass", "Wordpad.exe"},
    {"ペイント", "無題 - ﾍﾟｲﾝﾄ", "MSPaintApp", "Mspaint.exe"},
    {"電卓", "電卓", "SciCalc", "calc.exe"},
    {"ＣＤプレーヤー", "", "", "CDPLAYER.exe"},
    {"ｻｳﾝﾄﾞﾚｺｰﾀﾞｰ", "ｻｳﾝﾄﾞ - ｻｳﾝﾄﾞ ﾚｺｰﾀﾞｰ", "SoundRec", "SNDREC32.EXE"},
    {"ﾎﾞﾘｭｰﾑ ｺﾝﾄﾛｰﾙ", "", "", "SNDVOL32.EXE"},
    {"ﾒﾃﾞｨｱ ﾌﾟﾚｰﾔｰ", "ﾒﾃﾞｨｱ ﾌﾟﾚｰﾔｰ", "MPlayer", "MPLAYER.EXE"},
    {"スキャンディスク", "", "", "SCANDSKW.EXE"},
    {"デフラグ", "", "", "DEFRAG.EXE"},
    // No class finds the system monitor's window: it is found by its title.
    {"システムモニター", "ｼｽﾃﾑ ﾓﾆﾀｰ", "", "SYSMON.exe"},
    {"リソースメーター", "", "", "RSRCMTR.EXE"},
    {"タスクリスト", "", "", "TASKMAN.EXE"},
    {"ﾊﾞｰｼﾞｮﾝ情報 ＆ ぽこあどいん", "", "", ""},
    {"各種設定", "", "", ""},
}};

// The add-in programs beside this one, by the choice of the version window.
std::string AddInFile(std::int16_t choice) {
  switch (choice) {
    case 10:
      return "/POKSI32.EXE";
    case 11:
      return "/POKSE32.EXE";
    case 12:
      return "/POKKA32.EXE";
    default:
      return "/ZOVOZ32.EXE";
  }
}

bool IsAddInChoice(std::int16_t choice) { return choice >= 10 && choice <= 13; }

}  // namespace

ToolBar::ToolBar(App& app) : app_(app) {
  PictureBox& bar = app_.form_app.ToolBar;
  bar.on_mouse_down = [this](const MouseEvent& event) { MouseDown(event); };
  bar.on_mouse_move = [this](const MouseEvent& event) { MouseMove(event); };
  bar.on_mouse_up = [this](const MouseEvent& event) { MouseUp(event); };
  bar.on_drag_drop = [this](const DropEvent& drop) { DragDrop(drop); };
}

int ToolBar::ButtonAt(float x) { return static_cast<int>(std::floor(x / kButtonWidth)) + 1; }

std::string ToolBar::HoverText(int button) {
  if (button < 1 || button > kButtons) return "";
  return kTools[static_cast<std::size_t>(button - 1)].hover;
}

std::string ToolBar::DropTargetFile(int button) {
  switch (button) {
    case 5:
      return "notepad.exe";
    case 6:
      return "Wordpad.exe";
    case 7:
      return "Mspaint.exe";
    case 10:
      return "SNDREC32.exe";
    case 12:
      return "MPLAYER.exe";
    default:
      return "";
  }
}

std::string ToolBar::DesignedFile(int button) {
  if (button < 1 || button > kButtons) return "";
  return kTools[static_cast<std::size_t>(button - 1)].file;
}

void ToolBar::MouseDown(const MouseEvent& event) {
  ToolPress = static_cast<std::int16_t>(ButtonAt(event.x));
  Surface& surface = app_.form_app.ToolBar.surface();
  const int b = kButtonWidth * ToolPress - kButtonWidth;
  surface.Line(b + 1, 1, b + 17, 1, kGrey);
  surface.Line(b + 1, 1, b + 1, 17, kGrey);
  surface.Line(b + 2, 18, b + 18, 18, kWhite);
  surface.Line(b + 18, 1, b + 18, 18, kWhite);
}

// The hover text follows the pointer while a button is held, too.
void ToolBar::MouseMove(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  Shared& shared = app_.shared;
  if (shared.LtSetFocus == 1 && shared.FocusFree == -1) form.LT.SetFocus();
  shared.OnTool = static_cast<std::int16_t>(ButtonAt(event.x));
  if (shared.OnTool == form.LastHover) return;
  form.LastHover = shared.OnTool;
  app_.title_strip.DrawStripText(HoverText(shared.OnTool), kYellow);
  form.ClockShow = 0;
}

void ToolBar::MouseUp(const MouseEvent& event) {
  app_.form_app.ToolBar.Cls();
  if (ButtonAt(event.x) != ToolPress || event.y < 0 || event.y > 19) return;
  try {
    if (ToolPress == 19 && event.button == 2) {
      app_.forms.filer().Show();
    } else if (ToolPress == 19) {
      app_.forms.kakusyu_settei().Show();
    } else if (ToolPress != 1) {
      StartTool(ToolPress);
    } else if (event.shift == 0) {
      StartExplorer();
      // The right or the middle button opens a second folder window.
      if (event.button != 1) StartExplorer();
    } else if (event.shift == 1) {
      app_.desktop_windows.CloseExplorers();
    }
  } catch (const std::exception&) {
    app_.platform.user.MessageBeep(MB_ICONERROR);
  }
}

// A drop from the filer brings its file list's file, whichever list the
// drag began in; one from another program each of its files.
void ToolBar::DragDrop(const DropEvent& drop) {
  User& user = app_.platform.user;
  std::vector<std::string> paths = drop.paths;
  if (DroppedFromFiler(app_, drop)) {
    paths = {app_.forms.filer().SelectedFilePath()};
  } else if (drop.non_local || paths.empty()) {
    user.MessageBeep(MB_ICONWARNING);
    return;
  }
  app_.shared.OnTool = static_cast<std::int16_t>(ButtonAt(drop.x));
  const std::string file = DropTargetFile(app_.shared.OnTool);
  if (file.empty()) {
    user.MessageBeep(kPlainBeep);
    return;
  }
  for (const std::string& path : paths) {
    app_.launcher.LaunchFile(app_.form_app.hwnd(), file, path, kNormalFocus);
  }
}

void ToolBar::StartExplorer() {
  DesktopWindows& desktop = app_.desktop_windows;
  const std::size_t before = desktop.FolderWindows(false).size();
  app_.platform.runtime.Shell(DesignedFile(1), kNormalFocus);
  desktop.AwaitFolderWindow(before);
  // Twice: a window that was still coming up at the first count is laid
  // out with the others at the second.
  desktop.ArrangeExplorers(app_.shared.ExpFG);
  desktop.ArrangeExplorers(app_.shared.ExpFG);
}

void ToolBar::ReportCannotStart(const std::exception& failure) {
  Platform& platform = app_.platform;
  platform.user.MessageBeep(MB_ICONWARNING);
  platform.runtime.MsgBox("実行不可!!\n" + Failure::DescriptionOf(failure), vbOKOnly | vbCritical,
                          kAppTitle);
}

void ToolBar::Step(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& failure) {
    ReportCannotStart(failure);
  }
}

void ToolBar::StartTool(std::int16_t button) {
  if (button == 18) {
    StartAddIn();
    return;
  }
  if (button < 2 || button > kToolButtons) return;
  const Tool& tool = kTools[static_cast<std::size_t>(button - 1)];
  Step([&] {
    if (*tool.title == '\0') {
      app_.platform.runtime.Shell(tool.file, kNormalFocus);
    } else {
      ActivateOrStart(tool.title, tool.window_class, tool.file);
    }
  });
  Step([&] {
    if (app_.shared.IconKa == 1) app_.form_app.MinimiseOrHide();
  });
}

void ToolBar::StartAddIn() {
  Shared& shared = app_.shared;
  Runtime& runtime = app_.platform.runtime;
  std::int16_t started = 0;
  Step([&] {
    shared.PassNo = 0;
    app_.forms.ShowModal(app_.forms.adin());
  });
  Step([&] {
    if (!IsAddInChoice(shared.PassNo)) return;
    started = app_.launcher.LaunchFile(app_.form_app.hwnd(),
                                       runtime.AppPath() + AddInFile(shared.PassNo), "", 1);
  });
  Step([&] {
    if (!IsAddInChoice(shared.PassNo) || started != 0) return;
    runtime.MsgBox("実行ファイルがぽこぽこ95と\n同じディレクトリにありません!!",
                   vbOKOnly | vbExclamation, kAppTitle);
  });
  shared.PassNo = 0;
}

void ToolBar::ActivateOrStart(const std::string& title, const std::string& window_class,
                              const std::string& file) {
  bool found = true;
  try {
    app_.platform.runtime.AppActivate(title);
  } catch (const Failure& failure) {
    if (failure.kind() == FailureKind::kInvalidProcedureCall) found = false;
  } catch (const std::exception&) {
    // Any other failure to activate is passed over.
  }
  if (!found) {
    app_.launcher.LaunchFile(app_.form_app.hwnd(), file, "", kNormalFocus);
    return;
  }
  // A minimised tool window comes back.
  PassOverSilently([&] {
    User& user = app_.platform.user;
    const HWND window =
        window_class.empty() ? user.FindWindowA("", title) : user.FindWindowA(window_class, "");
    user.ShowWindow(window, SW_SHOWNORMAL);
  });
}

}  // namespace poko
