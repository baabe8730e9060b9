// The filer: a small file browser beside the main window. A double click
// starts a file; a file or folder dragged from its lists and dropped on the
// main bar or the tool bar is registered or opened there.
#pragma once

#include <string>

#include "platform/controls.h"
#include "platform/file_list_boxes.h"

namespace poko {

struct App;

class FrmFiler : public Form {
 public:
  // Caption for the filer's failure boxes, full-width as the filer writes it.
  static constexpr const char* kFilerTitle = "ぽこぽこ９５";

  explicit FrmFiler(App& app);
  // Sizes and places the window, shows it, fills the pattern box and draws
  // the legend.
  void Load();

  // The file list's folder and selected file name as one path: what a drop
  // from the filer brings.
  std::string SelectedFilePath() const;

  // The window's own drawing (the legend), under the lists.
  PictureBox Backdrop{*this, "Backdrop"};
  DriveListBox Drive1{*this, "Drive1"};
  DirListBox Dir1{*this, "Dir1"};
  ComboBox Combo1{*this, "Combo1", ComboBox::Style::kEditable};
  FileListBox File1{*this, "File1"};

 private:
  void DrawLegend();
  void ChangeDrive();
  void TakePattern();
  void StartSelectedFile();

  App& app_;
};

}  // namespace poko
