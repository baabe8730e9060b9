/*
 * The constructor lays out the whole window and wires its buttons, so it is complete before Load
 * centres it. Clicking an add-in button starts nothing here: it leaves a number in the shared
 * PassNo and unloads the window. One label under the panel serves all four buttons, its text
 * following the pointer.
 */
#include "bars/form_adin.h"

#include <array>

#include "app/app.h"
#include "app/dialog_style.h"

namespace poko {

namespace {

struct AddIn {
  const char* text;
  const char* picture;
};

// The position in this table is the button's index in CmdAdon and also decides the PassNo it hands
// back, so reordering the rows changes which number each text and picture stands for.
constexpr std::array<AddIn, 4> kAddIns = {{
    {"ぽこさいず：ﾃﾞｨﾚｸﾄﾘ調査", "adinsize.png"},
    {"ぽこさーち：時刻で検索", "adinsearch.png"},
    {"ぽこかべ：壁紙変更", "adinwallpaper.png"},
    {"ぽこびゅー：ビュアー", "adinviewer.png"},
}};

}  // namespace

// An index outside 0 to 3 throws std::out_of_range.
std::string FormAdin::AddInText(int i) { return kAddIns.at(static_cast<std::size_t>(i)).text; }

FormAdin::FormAdin(App& app) : Form("FormAdin"), app_(app) {
  SSPanel1.Move(60, 60, 3015, 3315);
  // An engraved oval round the pictures: the grey line a little right of
  // and below the white one.
  Shape1(0).Move(300, 240, 2415, 855);
  Shape1(0).SetBorderColor(kWhite);
  Shape1(1).Move(315, 270, 2415, 855);
  Shape1(1).SetBorderColor(kGrey);
  for (int i : {0, 1}) {
    Shape1(i).SetKind(Shape::Kind::kOval);
    Shape1(i).SetBorderWidth(2);
  }
  Image2(0).Move(600, 480, 1815, 180);
  Image2(0).SetPicture(app_.OwnPicture("adintitle.png"));
  Image3(1).Move(840, 720, 1380, 210);
  Image3(1).SetPicture(app_.OwnPicture("adinversion.png"));
  CmdBtn.Move(2400, 1140, 345, 345);
  CmdBtn.SetPicture(app_.OwnPicture("adinhelp.png"));
  LbAdin.Move(60, 3420, 3015, 255);
  LbAdin.SetAlignment(Alignment::kCenter);
  LbAdin.SetCaption(kAddInsText);
  for (int i = 0; i < 4; ++i) {
    CommandButton& button = CmdAdon(i);
    // The last button, i = 3, starts at 90 + 2340 = 2430 and ends at 3030, inside the designed
    // width of 3150.
    button.Move(90 + 780 * i, 3720, 600, 600);
    button.SetPicture(app_.OwnPicture(kAddIns[static_cast<std::size_t>(i)].picture));
    button.on_mouse_move = [this, i](const MouseEvent&) { LbAdin.SetCaption(AddInText(i)); };
    button.on_click = [this, i] {
      // Set before Unload; the buttons give 10 to 13, the third one 12.
      app_.shared.PassNo = static_cast<std::int16_t>(i + 10);
      Unload();
    };
  }
  // The designed size is the inside: with the frame counted in it, the
  // add-in buttons would lie outside the window.
  const DialogSize size = WithDesignedFrame(3150, 4395, app_.shared.TwipsX, app_.shared.TwipsY);
  SetFramed(true);
  SetFixedFrame(true);
  SetBackColor(kLightGrey);
  SetFont(kDialogFont);
  SetCaption("ﾊﾞｰｼﾞｮﾝ情報 ＆ ぽこあどいん");
  Move(left(), top(), size.width, size.height);
  LbAdin.SetFont(kDialogFont);

  // Puts the general text back once the pointer is over the form itself, since the buttons'
  // handlers only ever set their own.
  on_mouse_move = [this](const MouseEvent&) { LbAdin.SetCaption(kAddInsText); };
  CmdBtn.on_click = [this] { app_.platform.runtime.SendKeys("{F1}"); };
}

void FormAdin::Load() {
  const ScreenMetrics screen = app_.platform.toolkit.Screen();
  // Centring uses the size the toolkit reports, not the designed one.
  const WindowSize size = app_.platform.toolkit.SizeOnScreen(*this);
  Move((screen.width - size.width) / 2, (screen.height - size.height) / 2);
}

}  // namespace poko
