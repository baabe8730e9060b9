#include "bars/form_idou.h"

#include "app/app.h"
#include "app/dialog_style.h"
#include "app/error_handling.h"
#include "bars/under_main_window.h"

namespace poko {

namespace {

struct ModeTexts {
  const char* caption;
  const char* mode_button;
  const char* labels[3];
};

constexpr ModeTexts kExchange{"アプリケーション移動", "ｺﾋﾟｰﾓｰﾄﾞへ",
                              {"番目と", "番目を交換", "交換後、メニューの"}};
constexpr ModeTexts kCopy{"アプリケーションコピー", "移動ﾓｰﾄﾞへ",
                          {"番目を", "番目にｺﾋﾟｰ", "ｺﾋﾟｰ後、メニューの"}};

constexpr Color kBlue{0x00FF0000};

// Digits and backspace only; Enter moves the focus on and is dropped.
void DigitsOnly(std::int16_t& key_ascii, Control& next) {
  if (key_ascii == 8) return;
  if (key_ascii == 13) next.SetFocus();
  if (key_ascii < '0' || key_ascii > '9') key_ascii = 0;
}

// The page arrows of the menu bar, resting, side by side.
Picture PageArrows(const Picture& menu_cells) {
  Surface arrows;
  arrows.Resize(70, 22);
  arrows.SetBackColor(kLightGrey);
  arrows.Clear();
  arrows.PaintPicture(menu_cells, 12, 2, 0, 36, 18, 18);
  arrows.PaintPicture(menu_cells, 40, 2, 18, 36, 18, 18);
  return arrows.ToPicture();
}

}  // namespace

FormIdou::FormIdou(App& app) : Form("FormIdou"), app_(app) {
  Txt1.Move(120, 120, 615, 315);
  StyleAsNumberBox(Txt1, 3);
  Lb(0).Move(780, 180, 615, 195);
  CmdOk.Move(2280, 120, 855, 315);
  CmdOk.SetCaption("ＯＫ");
  Txt2.Move(120, 540, 615, 315);
  StyleAsNumberBox(Txt2, 3);
  Lb(1).Move(780, 600, 1455, 195);
  CmdCan.Move(2280, 540, 855, 315);
  CmdCan.SetCaption("ｷｬﾝｾﾙ");
  Lb(2).Move(240, 1080, 1875, 195);
  Lb(2).SetForeColor(kBlue);
  Label& click = Label2(0);
  click.Move(240, 1380, 1815, 195);
  click.SetForeColor(kBlue);
  click.SetCaption("どちらかをクリック");
  Image1.Move(660, 1680, 1050, 330);
  Image1.SetPicture(PageArrows(app_.form_app.MenuBarSource.surface().background()));
  CmdMode.Move(1920, 1680, 1215, 315);
  // The designed size is the inside: with the frame counted in it, the
  // buttons would lie outside the window.
  const DialogSize size =
      WithDesignedFrame(3240, 2100, app_.shared.TwipsX, app_.shared.TwipsY);
  StyleAsDialog(*this, "", size.width, size.height);
  ShowMode(false);

  Txt1.on_key_press = [this](std::int16_t& key_ascii) { DigitsOnly(key_ascii, Txt2); };
  Txt2.on_key_press = [this](std::int16_t& key_ascii) { DigitsOnly(key_ascii, CmdOk); };
  CmdMode.on_click = [this] {
    ShowMode(!copy_mode_);
    Txt1.SetFocus();
  };
  CmdOk.on_click = [this] { Ok(); };
  CmdCan.on_click = [this] { Unload(); };
  on_unload = [this] { app_.form_app.DialogCloses(); };
}

void FormIdou::Load() {
  app_.form_app.DialogOpens();
  PlaceUnderMainWindow(app_, *this);
}

void FormIdou::ShowMode(bool copy) {
  copy_mode_ = copy;
  const ModeTexts& texts = copy ? kCopy : kExchange;
  SetCaption(texts.caption);
  CmdMode.SetCaption(texts.mode_button);
  for (int i = 0; i < 3; ++i) Lb(i).SetCaption(texts.labels[i]);
}

std::int16_t FormIdou::SlotNumber(TextBox& box) {
  const double number = Val(box.text());
  if (number >= 1 && number <= 999) return static_cast<std::int16_t>(number);
  app_.platform.user.MessageBeep(MB_ICONWARNING);
  box.SetFocus();
  return 0;
}

void FormIdou::Ok() {
  // Section App0 belongs to no page: a number outside the slots would move
  // an entry out of sight.
  const std::int16_t a = SlotNumber(Txt1);
  if (a == 0) return;
  const std::int16_t b = SlotNumber(Txt2);
  if (b == 0) return;
  // Both entries are read before anything is written, and written in one
  // transaction: a failure leaves both as they were, never one entry twice.
  ReportAndGoOn(app_.platform.runtime, [&] {
    const AppSlot first = ReadEntry(app_.store, a);
    const AppSlot second = ReadEntry(app_.store, b);
    std::vector<SettingsStore::Setting> settings;
    if (!copy_mode_) {
      AddEntrySettings(settings, b, first);
      AddEntrySettings(settings, a, second);
    } else if (!second.ExeName.empty()) {
      app_.platform.user.MessageBeep(MB_ICONWARNING);
      app_.platform.runtime.MsgBox("コピー先は登録済み!!", vbOKOnly | vbExclamation, kAppTitle);
    } else {
      AddEntrySettings(settings, b, first);
    }
    if (settings.empty()) return;
    app_.store.SaveTogether(settings);
    app_.pages.ReloadIfShown({a, b});
  });
  Unload();
}

}  // namespace poko
