/*
 * Copies a slot into the settings dialog's fields, runs the dialog modally and refreshes the tray
 * caption afterwards.
 */
#include "entries/entry_editor.h"

#include <cmath>

#include "app/app.h"

namespace poko {

void EntryEditor::OpenEntryEditor() {
  Shared& shared = app_.shared;
  FormSettei& editor = app_.forms.settei();
  const AppSlot& slot = shared.PageSlots(shared.SelSlot);
  editor.TxtApp.SetText(slot.AppName);
  editor.TxtJikou.SetText(slot.ExeName);
  editor.TxtSource.SetText(slot.SorceDir);
  editor.TxtKaku.SetText(slot.SorceKaku);
  editor.TxtWork.SetText(slot.WorkDir);
  editor.TxtHina.SetText(slot.HinaDir);
  if (slot.IconFile.empty()) {
    editor.TakeIconFrom(slot.ExeName);
  } else {
    // The path must be in place before HS moves, because the bar's change handler draws from
    // IconPath.
    shared.IconPath = slot.IconFile;
    const std::int16_t number = ToInt16(Val(slot.IconNo));
    editor.HS.SetValue(number);
    // Setting 0 on a bar already at 0 may bring no change event, so this preview is drawn
    // directly.
    if (number == 0) editor.DrawIconPreview(0);
    // Moving HS marks the icon as picked by hand; this call, coming last, takes the mark back.
    editor.IconBelongsTo(slot.ExeName);
  }
  for (const char* size : {"標準", "最小化", "最大化"}) editor.CmbSize.AddItem(size);
  editor.CmbSize.SetListIndex(slot.SizeFlag == "1" ? 1 : slot.SizeFlag == "2" ? 2 : 0);
  app_.forms.ShowModal(editor);
  // The slot's title may have changed.
  if (shared.Task == 1) app_.tray.SetCaption(shared.SelSlot, shared.PageSlots(shared.SelSlot));
}

}  // namespace poko
