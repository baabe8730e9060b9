#include "bars/frm_filer.h"

#include <array>

#include "app/app.h"
#include "app/dialog_style.h"
#include "platform/failure.h"

namespace poko {

namespace {

constexpr double kWidth = 7650;
constexpr double kHeight = 4650;
constexpr double kTop = 2025;
constexpr Color kPurple{0x00800080};

// The legend: each text in white, then in its colour one pixel right and
// down, which gives it a shadow.
struct LegendText {
  const char* text;
  int x, y;
  Color color;
};

constexpr std::array<LegendText, 6> kLegend = {{
    {"本体にﾄﾞﾗｯｸﾞﾄﾞﾛｯﾌﾟ", 275, 246, kNavy},
    {"→", 414, 246, kBlack},
    {"ｱﾌﾟﾘ設定", 428, 246, kPurple},
    {"ﾀﾞﾌﾞﾙｸﾘｯｸ", 314, 264, kNavy},
    {"→", 380, 264, kBlack},
    {"直接起動", 394, 264, kPurple},
}};

// A folder without its final "/": the root gives "", so that folder + "/"
// + name stays single-slashed.
std::string WithoutFinalSlash(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

FrmFiler::FrmFiler(App& app) : Form("FrmFiler"), app_(app) {
  SetFramed(true);
  SetControlBox(true);
  SetFixedFrame(true);
  SetBackColor(kLightGrey);
  SetFont(kDialogFont);
  SetCaption("登録・起動用ファイラー");
  for (Control* control : controls()) control->SetFont(kDialogFont);

  const Shared& shared = app_.shared;
  Backdrop.Move(0, 0, kWidth, kHeight);
  Backdrop.SetSurfaceSize(static_cast<int>(kWidth / shared.TwipsX),
                          static_cast<int>(kHeight / shared.TwipsY));
  Backdrop.SetBackColor(kLightGrey);
  Backdrop.SetForeColor(kWhite);
  Backdrop.SetFont(kDialogFont);
  Drive1.Move(15, 30, 3750, 315);
  Dir1.Move(15, 375, 3750, 3855);
  Combo1.Move(3795, 30, 3750, 315);
  File1.Move(3795, 375, 3750, 3180);
  // Hidden files are listed too, and special files (the system ones) always are.
  File1.SetHiddenShown(true);
  File1.SetProgramTest(
      [&shell = app_.platform.shell](const std::string& path) { return shell.IsProgram(path); });

  Drive1.on_change = [this] { ChangeDrive(); };
  Dir1.on_change = [this] { File1.SetPath(Dir1.path()); };
  Combo1.on_click = [this] { TakePattern(); };
  Combo1.on_change = [this] { TakePattern(); };
  File1.on_mouse_down = [this](const MouseEvent&) {
    app_.form_app.DragSource = 0;
    File1.Drag();
  };
  Dir1.on_mouse_down = [this](const MouseEvent&) {
    app_.form_app.DragSource = 1;
    Dir1.Drag();
  };
  File1.on_dbl_click = [this] { StartSelectedFile(); };
}

void FrmFiler::Load() {
  Toolkit& toolkit = app_.platform.toolkit;
  Move(left(), top(), kWidth, kHeight);
  const ScreenMetrics screen = toolkit.Screen();
  Move((screen.width - toolkit.SizeOnScreen(*this).width) / 2, kTop);
  Show();
  Combo1.AddItem("*.EXE");
  Combo1.AddItem("*.*");
  Combo1.SetListIndex(0);
  DrawLegend();
  Refresh();
}

void FrmFiler::DrawLegend() {
  Surface& surface = Backdrop.surface();
  User& user = app_.platform.user;
  const auto draw = [&](const LegendText& text, int offset, Color color) {
    surface.fore_color = color;
    // No alignment: the text's top left corner at the point, as TextOut puts it.
    RECT at{text.x + offset, text.y + offset, surface.width(), surface.height()};
    user.DrawTextA(Backdrop.hdc(), text.text, -1, &at, 0);
  };
  for (const LegendText& text : kLegend) draw(text, 0, kWhite);
  for (const Color color : {kNavy, kPurple, kBlack}) {
    for (const LegendText& text : kLegend) {
      if (text.color == color) draw(text, 1, color);
    }
  }
  surface.fore_color = kWhite;
}

void FrmFiler::ChangeDrive() {
  try {
    Dir1.SetPath(Drive1.drive());
  } catch (const std::exception& failure) {
    app_.platform.runtime.MsgBox(Failure::DescriptionOf(failure), vbCritical, kFilerTitle);
  }
}

void FrmFiler::TakePattern() {
  try {
    File1.SetPattern(Combo1.text());
  } catch (const Failure&) {
    // A pattern half typed (empty, say) keeps the list as it was.
  }
}

std::string FrmFiler::SelectedFilePath() const {
  return WithoutFinalSlash(File1.path()) + "/" + File1.file_name();
}

void FrmFiler::StartSelectedFile() {
  Platform& platform = app_.platform;
  const std::string folder = WithoutFinalSlash(File1.path());
  const std::string file = SelectedFilePath();
  try {
    const int result = platform.shell.ShellExecuteA(hwnd(), "", file, {},
                                                    folder.empty() ? "/" : folder, SW_SHOWNORMAL);
    if (result == SE_ERR_FNF) platform.runtime.Shell("", {file}, SW_SHOWNORMAL);
  } catch (const std::exception& failure) {
    // Neither the shell nor the plain start could start it (gone since it
    // was listed, say).
    platform.runtime.MsgBox(Failure::DescriptionOf(failure), vbCritical, kFilerTitle);
  }
}

}  // namespace poko
