// The windows other than the main one, each made on first touch.
#pragma once

#include "app/form_slot.h"
#include "bars/form_adin.h"
#include "bars/form_idou.h"
#include "bars/form_jump.h"
#include "bars/frm_filer.h"
#include "entries/form_dir_sentaku.h"
#include "entries/form_settei.h"

namespace poko {

struct App;

class Forms {
 public:
  explicit Forms(App& app);

  // Shows a dialog modally over the main window, which meanwhile takes no
  // focus on pointer moves.
  void ShowModal(Form& dialog);

  FormSlot<FormSettei> settei;
  FormSlot<FormJump> jump;
  FormSlot<FormIdou> idou;
  FormSlot<FormAdin> adin;
  FormSlot<FormDirSentaku> dir_sentaku;
  FormSlot<FrmFiler> filer;

 private:
  App& app_;
};

}  // namespace poko
