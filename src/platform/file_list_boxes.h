// Drive, folder and file list boxes. Their listings are read here, with
// std::filesystem; a peer only shows the items and reports the user's picks.
//
// There are no drive letters: "/" plays the first drive and every mounted
// volume a user would open (under /media, /run/media or /mnt) another.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace poko {

// The drives a mount table (in the form of /proc/self/mounts) offers: "/"
// first, then the user's volumes in the table's order. Mount points come
// with the table's octal escapes undone.
std::vector<std::string> ReadVolumes(std::istream& mount_table);
// The drives mounted now.
std::vector<std::string> MountedVolumes();

class DriveListBox : public Control {
 public:
  // Lists the mounted drives and selects the current folder's.
  DriveListBox(Form& form, std::string name, Control* container = nullptr);

  const std::vector<std::string>& drives() const { return drives_; }
  const std::string& drive() const { return drive_; }
  // Selects drive and fires on_change when it differs, as the user's pick does.
  void SetDrive(const std::string& drive);
  // Selects drive without firing anything (undoing a pick that failed).
  void SetDriveQuietly(const std::string& drive);
  // Reads the mount table again.
  void RefreshDrives();

  // The drive a path lies on: the listed drive that is its longest prefix.
  std::string DriveOf(const std::string& path) const;

  std::function<void()> on_change;

 private:
  std::vector<std::string> drives_;
  std::string drive_;
};

// One line of a folder list: the folders of the path from the root down to
// the open one, then the open one's sub-folders.
struct FolderEntry {
  std::string path;
  int level = 0;        // depth below the root, for indenting
  bool on_path = false;  // the root, a folder above the open one, or the open one
};

class DirListBox : public Control {
 public:
  // Opens the process's current folder.
  DirListBox(Form& form, std::string name, Control* container = nullptr);

  const std::string& path() const { return path_; }
  // Opens folder and fires on_change when it differs. Raises the failures
  // path not found (76), permission denied (70), device unavailable (68) or
  // disk not ready (71), leaving the list as it was.
  void SetPath(const std::string& folder);

  const std::vector<FolderEntry>& entries() const { return entries_; }
  // The selected line: the open folder until the user clicks another.
  int list_index() const { return list_index_; }
  const std::string& selected_path() const;
  // The user's single click on a line: selects it and fires on_click.
  void ClickEntry(int index);
  // The user's double click on a line: opens its folder.
  void OpenEntry(int index);

  std::function<void()> on_change;
  std::function<void()> on_click;

 private:
  void List(const std::string& folder);

  std::string path_;
  std::vector<FolderEntry> entries_;
  int list_index_ = -1;
};

class FileListBox : public Control {
 public:
  // Lists the process's current folder with pattern "*.*".
  FileListBox(Form& form, std::string name, Control* container = nullptr);

  const std::string& path() const { return path_; }
  // Lists folder; an unreadable folder lists no files.
  void SetPath(const std::string& folder);
  const std::string& pattern() const { return pattern_; }
  // Patterns separated by ";", with "*" and "?", matched without regard to
  // ASCII case; "*.*" matches every name. Raises the invalid-value failure
  // for a pattern holding "/" or nothing but separators, keeping the old one.
  void SetPattern(const std::string& pattern);

  // Hidden files (dot-names) are left out unless shown.
  bool hidden_shown() const { return hidden_shown_; }
  void SetHiddenShown(bool shown);
  // With a program test the pattern "*.EXE" (in any case) lists the files
  // that the test, given their full path, takes for programs.
  void SetProgramTest(std::function<bool(const std::string& path)> test);

  const std::vector<std::string>& files() const { return files_; }
  int list_index() const { return list_index_; }
  // The selected file's name, "" when none is selected.
  std::string file_name() const;
  // The user's click on a file: selects it and fires on_click.
  void ClickFile(int index);
  // The user's double click on a file: selects it and fires on_dbl_click.
  void DoubleClickFile(int index);

  // Whether name matches one of the patterns.
  static bool Matches(const std::string& patterns, const std::string& name);

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;

 private:
  void List();
  bool Lists(const std::string& folder, const std::string& name) const;

  std::string path_;
  std::string pattern_ = "*.*";
  bool hidden_shown_ = false;
  std::function<bool(const std::string&)> program_test_;
  std::vector<std::string> files_;
  int list_index_ = -1;
};

}  // namespace poko
