#include "bars/form_jump.h"

#include "app/app.h"
#include "app/dialog_style.h"
#include "bars/under_main_window.h"

namespace poko {

FormJump::FormJump(App& app) : Form("FormJump"), app_(app) {
  Txt1.Move(120, 120, 615, 315);
  StyleAsNumberBox(Txt1, 3);
  HS.Move(120, 420, 615, 195);
  HS.SetRange(1, 999);
  HS.SetChanges(1, 10);
  HS.SetValue(1);
  Label& label = Label1(0);
  label.Move(840, 180, 1635, 195);
  label.SetCaption("ページへジャンプ");
  CmdOk.Move(600, 720, 855, 315);
  CmdOk.SetCaption("ＯＫ");
  CmdCan.Move(1560, 720, 855, 315);
  CmdCan.SetCaption("ｷｬﾝｾﾙ");
  // The designed size is the inside: with the frame counted in it, the
  // buttons would lie outside the window.
  const DialogSize size =
      WithDesignedFrame(2520, 1095, app_.shared.TwipsX, app_.shared.TwipsY);
  StyleAsDialog(*this, "ページ ジャンプ", size.width, size.height);

  HS.on_change = [this] { Txt1.SetText(std::to_string(HS.value())); };
  Txt1.on_key_press = [this](std::int16_t& key_ascii) { Txt1KeyPress(key_ascii); };
  CmdOk.on_click = [this] {
    if (Val(Txt1.text()) > 0) app_.shared.PassText = Txt1.text();
    Unload();
  };
  CmdCan.on_click = [this] { Unload(); };
  on_unload = [this] { app_.form_app.DialogCloses(); };
}

void FormJump::Load() {
  app_.form_app.DialogOpens();
  PlaceUnderMainWindow(app_, *this);
}

void FormJump::Txt1KeyPress(std::int16_t& key_ascii) {
  if (key_ascii == 8) return;
  // Enter moves on to OK; the key itself goes like any other non-digit.
  if (key_ascii == 13) CmdOk.SetFocus();
  if (key_ascii < '0' || key_ascii > '9') key_ascii = 0;
}

}  // namespace poko
