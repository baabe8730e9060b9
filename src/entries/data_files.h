// The data files of a slot: opening them in the slot's program, or in
// template mode making a new one from a template (FormHinaInput).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace poko {

struct App;

class DataFiles {
 public:
  explicit DataFiles(App& app) : app_(app) {}

  // The data-file button's click on slot (1 to 10): mode "" opens the picked
  // data files in the slot's program, "H" offers a template to copy. A
  // failing step beeps and the next one runs.
  void OpenDataFile(std::int16_t slot, const std::string& mode);

  // The dialog's filter for extensions separated by ";", each extension its
  // own description and pattern; yield runs before each separator is sought.
  static std::string DataFileFilter(const std::string& extensions,
                                    const std::function<void()>& yield);
  // The template folder ending in one "/": one trailing "/" of the stored
  // folder is dropped first, so that "/t/" and "/t" name the same folder.
  static std::string TemplateFolder(const std::string& hina_dir);

 private:
  App& app_;
};

}  // namespace poko
