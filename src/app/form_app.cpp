/*
 * Builds the frameless main window with its bars, hidden picture sources and mouse handlers, then
 * serves painting, stacking order, hiding, restoring and the program's end. The bars cut their
 * backgrounds out of a scheme's picture, which ShowScheme loads, so it has to run before
 * TakeBarBackgrounds. Switches in the shared state steer these routines, and both ways of ending
 * write that state through SaveOnExit.
 */
#include "app/form_app.h"

#include "app/app.h"
#include "app/error_handling.h"

namespace poko {

namespace {

// The bars' places once start-up has laid them out, in window pixels.
constexpr int kStripLeft = 8, kStripTop = 8;

}  // namespace

// App builds form_app before pages, tray and its other parts, so this body may use only platform,
// store and shared; the handlers it sets run later.
FormApp::FormApp(App& app) : Form("FormApp"), app_(app) {
  SetFramed(false);
  SetScale(Scale::kPixels);
  SetFont(Font{"ＭＳ ゴシック", 9.75, false});
  SetKeyPreview(true);

  // Their pictures are read when a scheme is shown.
  for (PictureBox* background : {&ImTopH, &ImTopB}) {
    background->Move(0, 0, 446, 101);
    background->SetVisible(false);
  }

  Picture2.Move(kStripLeft, kStripTop, 429, 20);
  Picture2.SetFont(Font{"ＭＳ Ｐゴシック", 9, true});
  TxtAppNo.Move(72, 0, 25, 18);
  TxtAppNo.SetVisible(false);
  TxtAppNo.SetAlignment(Alignment::kCenter);
  TxtAppNo.SetBackColor(kWhite);
  TxtAppNo.SetFont(Font{"ＭＳ Ｐゴシック", 9, false});

  MainBar.Move(0, 0, 380, 38);
  MenuBar.Move(0, 0, 40, 60);
  ToolBar.Move(0, 0, 380, 20);
  ToolBar.SetPicture(app_.OwnPicture("toolbar.png"));
  MenuBarSource.Move(0, 0, 72, 54);
  MenuBarSource.SetVisible(false);
  MenuBarSource.SetPicture(app_.OwnPicture("menubarsource.png"));
  ImMitoroku.Move(0, 0, 32, 32);
  ImMitoroku.SetVisible(false);
  ImMitoroku.SetPicture(app_.OwnPicture("immitoroku.png"));
  // Outside the visible area: only a focus target.
  LT.Move(164, 224, 60, 40);
  TMdatetime.SetInterval(ClockTick::kIntervalMs);
  TMdatetime.SetEnabled(false);

  for (PictureBox* background : {&ImTopH, &ImTopB}) {
    background->on_click = [this] { Refresh(); };
    background->on_mouse_move = [this](const MouseEvent&) { BackgroundMouseMove(); };
  }
}

void FormApp::ShowScheme(PictureBox& scheme) {
  // A picture already loaded is kept; an empty background means it still has to be read.
  if (scheme.surface().background().empty()) {
    scheme.SetPicture(app_.OwnPicture(&scheme == &ImTopH ? "imtoph.png" : "imtopb.png"));
  }
  scheme.SetVisible(true);
}

void FormApp::BackgroundMouseMove() {
  const Shared& shared = app_.shared;
  if (shared.LtSetFocus == 1 && shared.FocusFree == -1) LT.SetFocus();
  ClockShow = -1;
  LastHover = -1;
}

// Bar positions serve directly as picture positions because the schemes lie at (0, 0). The bars
// need their final places and sizes first: Picture2 at (8, 8) takes 429 x 20 pixels from there.
void FormApp::TakeBarBackgrounds(const PictureBox& scheme) {
  const Picture& picture = scheme.surface().background();
  for (PictureBox* bar : {&Picture2, &MainBar, &MenuBar}) {
    bar->SetPicture(picture.Crop(static_cast<int>(bar->left()), static_cast<int>(bar->top()),
                                 static_cast<int>(bar->width()),
                                 static_cast<int>(bar->height())));
  }
}

// The form measures in twips, SetWindowPos in pixels: 300 twips at 15 per pixel give 20.
// SWP_SHOWWINDOW also shows a hidden window.
void FormApp::SetTopmost(HWND insert_after) {
  const Shared& shared = app_.shared;
  app_.platform.user.SetWindowPos(hwnd(), insert_after, ToInt32(left() / shared.TwipsX),
                                  ToInt32(top() / shared.TwipsY),
                                  ToInt32(width() / shared.TwipsX),
                                  ToInt32(height() / shared.TwipsY), SWP_SHOWWINDOW);
}

void FormApp::AppTopmostOn() { SetTopmost(HWND_TOPMOST); }

void FormApp::AppTopmostOff() { SetTopmost(HWND_NOTOPMOST); }

// A topmost main window could cover the dialog, so it steps down until the matching DialogCloses.
void FormApp::DialogOpens() {
  if (app_.shared.Temae == 1) AppTopmostOff();
}

void FormApp::DialogCloses() {
  if (app_.shared.Temae == 1) AppTopmostOn();
}

void FormApp::MinimiseOrHide() {
  if (app_.shared.Kakurenbo == 1) {
    Hide();
  } else {
    SetWindowState(WindowState::kMinimized);
  }
}

void FormApp::RestoreAndFocus() {
  // Guarded one by one, so that a failed step does not keep the later ones from running.
  PassOverSilently([this] { SetWindowState(WindowState::kNormal); });
  PassOverSilently([this] { Show(); });
  PassOverSilently([this] { LT.SetFocus(); });
}

// The tens digit of cell is the column, the units digit the row, both from 1. Cell 21 pressed is
// painted at (21, 1) from (54, 0) in the source, where pressed pictures lie 36 pixels further
// right.
void FormApp::PaintMenuCell(int cell, bool pressed) {
  const int column = cell / 10, row = cell % 10;
  MenuBar.surface().PaintPicture(MenuBarSource.surface().background(), 20 * column - 19,
                                 20 * row - 19, 18 * column - 18 + (pressed ? 36 : 0),
                                 18 * row - 18, 18, 18);
}

void FormApp::AppExit() {
  Platform& platform = app_.platform;
  platform.user.MessageBeep(MB_ICONQUESTION);
  if (platform.runtime.MsgBox("<ぽこぽこ95> を終了しますか？", vbOKCancel | vbQuestion,
                              kAppTitle) != vbOK) {
    return;
  }
  try {
    SaveOnExit(app_.store, app_.shared);
  } catch (const std::exception& failure) {
    // A store that cannot be written must not keep the user from ending.
    ReportFailure(platform.runtime, failure);
    if (platform.runtime.MsgBox("設定を保存できませんでした。保存せずに終了しますか？",
                                vbYesNo | vbQuestion, kAppTitle) != vbYes) {
      return;
    }
  }
  // Closed once the end is sure: a user who goes on after failed writes
  // keeps them. The mascot keeps its place in memory only.
  if (app_.shared.Manbo == 1) app_.mascot.Close();
  if (app_.shared.Task == 1) app_.tray.Unload();
  platform.runtime.End();
}

// Unlike AppExit it asks nothing and shows no failure. While state_read_ is false, the store is
// left as it is.
void FormApp::SessionEnds() {
  if (!state_read_) return;
  PassOverSilently([this] { SaveOnExit(app_.store, app_.shared); });
}

}  // namespace poko
