// Files and folders dropped on the main bar: an empty slot registers the
// first of them, a folder slot takes them in by copy or move, a program
// slot's program opens each of them.
#pragma once

namespace poko {

struct App;
struct DropEvent;

// Whether the drop is a drag from the filer's file or folder list.
bool DroppedFromFiler(App& app, const DropEvent& drop);

// The drop on the main bar: fills the drop list (from the filer as it was
// dragged, from another program with each of its paths), sets OnSlot to
// the slot under the drop and DragTag to its tag, then OpenDroppedFile.
// A drop bringing anything but local files is refused with a beep.
void DropOnMainBar(App& app, const DropEvent& drop);

// What the drop list does on the slot DragTag names. Each failing step
// gives the warning beep and a box with its number, and the routine goes
// on; a failing test of which way to take ends it.
void OpenDroppedFile(App& app);

}  // namespace poko
