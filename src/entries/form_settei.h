// The entry editor: the title, program, folders, extensions, run size and
// icon of one slot of the page shown, with a browse panel that unfolds
// inside the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "platform/control_array.h"
#include "platform/controls.h"
#include "platform/file_list_boxes.h"

namespace poko {

struct App;

class FormSettei : public Form {
 public:
  explicit FormSettei(App& app);
  // Places the dialog and, when PassText holds a dropped path, fills the
  // fields from it (and empties PassText).
  void Load();

  // Draws icon n of IconPath into the preview; IconPath becomes "" when the
  // file holds no icon.
  void DrawIconPreview(int n);
  // Shows the icon that program gives, icon number 0: the program's own,
  // else that of the program associated with it.
  void TakeIconFrom(const std::string& program);
  // The icon shown is program's (the program field it was taken for): at
  // 設定 a program field that differs then brings its own icon, unless the
  // user has picked one meanwhile (icon browse, libraries, scroll bar).
  void IconBelongsTo(const std::string& program);
  // Writes the nine keys of the slot being edited.
  void SaveEntry();

  ControlArray<Label> Lb{*this, "Lb", {0, 1}};
  TextBox TxtApp{*this, "TxtApp"};
  CommandButton CmdSakujo{*this, "CmdSakujo", CommandButton::Look::kRaised};
  CommandButton CmdHelp{*this, "CmdHelp", CommandButton::Look::kRaised};
  ControlArray<CommandButton> CmdSansyo{*this, "CmdSansyo", {1, 5, 2, 6, 3, 4, 7, 8},
                                         CommandButton::Look::kRaised};
  TextBox TxtJikou{*this, "TxtJikou"};
  TextBox TxtWork{*this, "TxtWork"};
  TextBox TxtSource{*this, "TxtSource"};
  TextBox TxtHina{*this, "TxtHina"};
  TextBox TxtKaku{*this, "TxtKaku"};
  ComboBox CmbSize{*this, "CmbSize", ComboBox::Style::kList};
  ControlArray<Panel> PD{*this, "PD", {8}};
  PictureBox PicIm{*this, "PicIm", &PD(8)};
  Panel PdLb{*this, "PdLb"};
  HScrollBar HS{*this, "HS", &PdLb};
  CommandButton CmdSetei{*this, "CmdSetei", CommandButton::Look::kRaised};
  CommandButton CmdTyusi{*this, "CmdTyusi", CommandButton::Look::kRaised};
  Panel SSpDriveDir{*this, "SSpDriveDir"};
  DriveListBox DriveAM{*this, "DriveAM", &SSpDriveDir};
  DirListBox DirAM{*this, "DirAM", &SSpDriveDir};
  ComboBox Cmb{*this, "Cmb", ComboBox::Style::kEditable, &SSpDriveDir};
  FileListBox FileAM{*this, "FileAM", &SSpDriveDir};
  CommandButton CmdExit{*this, "CmdExit", CommandButton::Look::kRaised, &SSpDriveDir};

 private:
  void PrefillFrom(const std::string& path);
  void ShowIconNumber();
  void OpenBrowsePanel(int button);
  // The system folder, where the icon libraries are kept.
  std::string SystemFolder();
  void PickIconLibrary(const std::string& library);
  void CloseBrowsePanel();
  void DriveChanged();
  void FolderClicked();
  void FileClicked();
  void PatternChosen();
  void Set();
  // The text a folder of the folder list gives a field: the root loses its
  // final "/", so that folder + "/" + name stays single.
  std::string FolderText() const;

  App& app_;
  std::string icon_program_;
  bool icon_picked_ = false;
};

}  // namespace poko
