// Copying or moving the dropped files into the folder of a folder slot.
#pragma once

#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/failure.h"

namespace poko {

struct App;

// Opened by a drop on a folder slot, shown without waiting: the drop fills
// the main window's DropList, sets SelSlot to the slot and OnSlot to the
// slot under the drop, then touches and shows the dialog. From its load to
// its unload the main window is disabled, whichever button closes it.
class FormDirSentaku : public Form {
 public:
  explicit FormDirSentaku(App& app);
  // Disables the main window, fits the dialog to the label naming the folder
  // of slot SelSlot and places it under slot OnSlot.
  void Load();

  CommandButton CmdOK{*this, "CmdOK"};
  CommandButton CmdKido{*this, "CmdKido"};
  CommandButton CmdCansel{*this, "CmdCansel"};
  Label Lb{*this, "Lb"};

 private:
  void PlaceNearSlot();
  // Runs each for every dropped item whose destination is free; an
  // existing one is reported and left alone.
  void ForEachNewDestination(
      const std::function<void(const std::string& item, const std::string& destination)>& each);
  void CopyFiles();
  void MoveFiles();
  // Runs one copy or move of the file to destination; a destination that
  // appeared meanwhile is reported as one that was there, any other failure
  // by its number.
  void Transfer(const std::function<void()>& transfer, const std::string& destination);
  void ReportExisting(const std::string& destination);
  void ReportFailure(const Failure& failure, const std::string& destination);
  // The warning beep, then the message in a box with the exclamation icon.
  void Warn(const std::string& message);

  App& app_;
  std::string target_;  // the slot's folder, ending in "/"
};

}  // namespace poko
