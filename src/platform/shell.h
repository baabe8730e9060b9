// Shell services.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace poko {

// A parameter as the windows build it (text, quoted where it holds a
// space) and the parts that reach the program, each byte for byte.
struct ShellParameters {
  std::string text;
  std::vector<std::string> args;
};

// Results of ShellExecuteA and FindExecutableA: above 32 is success.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_NOASSOC = 31;

class Shell {
 public:
  virtual ~Shell() = default;

  // Opens file (a program, desktop entry, document or folder) with verb
  // "Open"; dir "" keeps the current folder; show 1 normal, 2 minimised,
  // 3 maximised.
  virtual int ShellExecuteA(HWND owner, const std::string& verb, const std::string& file,
                            const ShellParameters& parameters, const std::string& dir,
                            int show) = 0;
  // The program associated with file, written into result (cut at its NUL).
  virtual int FindExecutableA(const std::string& file, const std::string& dir,
                              std::string& result) = 0;
  // Whether file is a program: an executable file, a desktop entry, or a
  // command line whose first word names one.
  virtual bool IsProgram(const std::string& file) = 0;
  // Whether program, as FindExecutableA names it, is the desktop's file manager.
  virtual bool IsFileManager(const std::string& program) = 0;

  // Icon number index of file, or with index -1 the number of icons the file
  // holds (as the handle's value). A null handle when there is none.
  virtual HICON ExtractIconA(HINSTANCE instance, const std::string& file, int index) = 0;
  // Icon number index of file as an earlier run found it, reading no file
  // for it: the icon, or a null handle when the file holds no such icon;
  // nothing when that is not known as the file is now. ExtractIconA then
  // finds it and keeps it for the next run.
  virtual std::optional<HICON> CachedIcon(const std::string& file, int index) = 0;
};

}  // namespace poko
