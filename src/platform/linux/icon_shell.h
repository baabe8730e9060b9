// ExtractIconA on Linux.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/icon_table.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/icon_cache.h"
#include "platform/types.h"

namespace poko::host {

// The files that hold icons, and which:
//  - an image file (PNG, SVG, XPM, ICO, BMP): one icon;
//  - a folder, an icon library: its image files in byte order of their names;
//  - a desktop entry: the icon its Icon key names, by path or in the icon theme;
//  - an executable: the icon of the installed desktop entry that starts it,
//    else the theme's icon of the executable's name, else the theme's generic
//    executable icon;
//  - any other file, a document: none while the default application of its
//    content type has an icon (that program's icon is the one to show), else
//    its content type's icon.
// Anything else holds none. Image files are told by their names, so counting
// opens none. Icons come as IconTable::kIconSize square pictures, scaled
// smoothly with their aspect ratio kept and centred on transparency.
//
// Theme icons are drawn through Qt: the QGuiApplication must exist by the
// first call. Where Qt's platform theme leaves them unset, the first theme
// lookup sets Qt's icon theme (hicolor) and search folders for the whole
// program: the XDG icons folders, and the XDG pixmaps folders for icons
// outside any theme. A name Qt's theme lacks is looked up in Adwaita, in the
// same folders, once per name.
//
// With a cache file, icons asked for from the cache alone and not found there
// are kept in it by the ExtractIconA that reads them. The cache holds for
// one state of the program and of the places icons are looked up in (the
// folders and caches of desktop entries, icon themes, pixmaps and file
// types, and the lists of default applications): when any of them changes,
// every icon is read anew.
class IconShell {
 public:
  // No cache without a cache file.
  explicit IconShell(poko::IconTable& icons, std::filesystem::path cache_file = {});

  // Index -1 counts the icons; otherwise icon number index (from 0) is added
  // to the table. A null handle when there is no such icon or it cannot be
  // read.
  poko::HICON ExtractIconA(poko::HINSTANCE instance, const std::string& file, int index);
  // Icon number index of file from the cache alone; see Shell::CachedIcon.
  std::optional<poko::HICON> CachedIcon(const std::string& file, int index);

 private:
  // One icon a file offers: an image file to read, or a name in the theme.
  struct IconSource {
    bool themed = false;
    std::string name;
  };

  // An image file's icon as last read, with the file's state then.
  struct ReadPicture {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    poko::Picture picture;  // empty when the file could not be read
  };

  // The icon's picture, empty for none; with found_through, the image file
  // it was read from is added to it.
  poko::Picture IconOf(const std::string& file, int index,
                       std::vector<IconCache::FileState>* found_through);
  std::vector<IconSource> SourcesOf(const std::string& file);
  std::vector<IconSource> ProgramIcon(const std::filesystem::path& program);
  std::vector<IconSource> DocumentIcon(const std::string& file);
  poko::Picture ImageFilePicture(const std::string& file);
  // The icon a desktop entry's Icon key names, when it exists.
  std::vector<IconSource> NamedIcon(const std::string& icon);
  // An icon theme name: in Qt's theme, else a file of the fallback theme.
  std::vector<IconSource> ThemeIcon(const std::string& name);
  void PrepareThemeLookup();

  poko::IconTable& icons_;
  IconCache cache_;
  InstalledPrograms programs_;
  bool theme_prepared_ = false;
  // The bar asks for the same icons at every redraw: image files are read
  // again only when they change.
  std::unordered_map<std::string, ReadPicture> read_pictures_;
  // The fallback theme's file of each name asked for, "" for none.
  std::unordered_map<std::string, std::string> fallback_theme_files_;
};

}  // namespace poko::host
