// The windows other than the main one, each made on first touch.
#pragma once

#include <functional>

#include "clock/form_alarm2.h"
#include "clock/form_alarm_set.h"
#include "app/form_slot.h"
#include "bars/form_adin.h"
#include "bars/form_idou.h"
#include "bars/form_jump.h"
#include "bars/frm_filer.h"
#include "entries/form_dialog.h"
#include "entries/form_dir_sentaku.h"
#include "entries/form_hina_input.h"
#include "entries/form_settei.h"
#include "clock/form_kakusyu_settei.h"

namespace poko {

struct App;

class Forms {
 public:
  explicit Forms(App& app);

  // Shows a dialog modally over the main window, which meanwhile takes no
  // focus on pointer moves.
  void ShowModal(Form& dialog);
  // Touches the window and shows it modally, the main window taking no
  // focus from before its load: a window whose load runs a dialog.
  template <typename F>
  void ShowModal(FormSlot<F>& window) {
    WithoutFocus([&] { ShowModalWindow(window()); });
  }

  FormSlot<FormSettei> settei;
  FormSlot<FormJump> jump;
  FormSlot<FormIdou> idou;
  FormSlot<FormAdin> adin;
  FormSlot<FormDirSentaku> dir_sentaku;
  FormSlot<FrmFiler> filer;
  FormSlot<FormDialog> file_dialog;
  FormSlot<FormHinaInput> hina_input;
  FormSlot<FormAlarmSet> alarm_set;
  FormSlot<FormAlarm2> alarm2;
  FormSlot<FormKakusyuSettei> kakusyu_settei;
  // What FormDialog is asked for and what it hands back.
  DialogRequest dialog_request;

 private:
  void WithoutFocus(const std::function<void()>& body);
  void ShowModalWindow(Form& dialog);

  App& app_;
};

}  // namespace poko
