// Template mode's dialog: the folder and name of the new data file that the
// picked template (PassText, in the slot's template folder) is copied to,
// then opened in the program of slot SelSlot.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/file_list_boxes.h"

namespace poko {

struct App;

class FormHinaInput : public Form {
 public:
  explicit FormHinaInput(App& app);
  // Places the dialog and opens the slot's data-file folder; when that
  // folder cannot be opened the user is told and the dialog unloads itself.
  void Load();

  ControlArray<Label> Label1{*this, "Label1", {0, 1}};
  DriveListBox Drive1{*this, "Drive1"};
  DirListBox Dir1{*this, "Dir1"};
  TextBox TxtNewFile{*this, "TxtNewFile"};
  CommandButton CmdKido{*this, "CmdKido"};
  CommandButton CmdCancel{*this, "CmdCancel"};

  const std::string& TemplateExt() const { return template_ext_; }
  const std::string& TemplatePath() const { return template_path_; }
  const std::string& NewPath() const { return new_path_; }

 private:
  void DriveChanged();
  void CmdKidoClick();
  // The warning beep, then message in the template mode's box.
  void Warn(const std::string& message);

  App& app_;
  std::string template_ext_;   // ".TXT", or "" for a template without "."
  std::string template_path_;  // the template in the slot's template folder
  std::string new_path_;       // the file to create
};

}  // namespace poko
