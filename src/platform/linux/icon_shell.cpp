#include "platform/linux/icon_shell.h"

#include <glib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace poko::host {

namespace {

namespace fs = std::filesystem;

constexpr int kIconSize = IconTable::kIconSize;
// Icons kept read: some pages of slots and folder libraries, 4 KiB each.
constexpr std::size_t kMaxReadPictures = 512;
// Without a desktop that names its icon theme, Qt looks in hicolor alone,
// which holds programs' own icons but no generic ones; those then come from
// the theme GTK falls back to, as the desktop's GTK programs show them.
constexpr const char* kFallbackTheme = "Adwaita";
constexpr const char* kGenericProgramIcon = "application-x-executable";

std::string LowerExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool IsImageFile(const fs::path& path) {
  static constexpr std::array<std::string_view, 6> kImageExtensions = {".png", ".svg", ".svgz",
                                                                       ".xpm", ".ico", ".bmp"};
  const std::string extension = LowerExtension(path);
  return std::find(kImageExtensions.begin(), kImageExtensions.end(), extension) !=
         kImageExtensions.end();
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

QString FileName(const std::string& path) { return QFile::decodeName(path.c_str()); }

// A theme name as desktop entries sometimes give it, with the file's
// extension, loses it (as GIO reads such entries).
QString ThemeName(const std::string& icon) {
  static constexpr std::array<std::string_view, 4> kDropped = {".png", ".svg", ".svgz", ".xpm"};
  for (const std::string_view extension : kDropped) {
    if (icon.size() > extension.size() && icon.ends_with(extension)) {
      return QString::fromStdString(icon.substr(0, icon.size() - extension.size()));
    }
  }
  return QString::fromStdString(icon);
}

// The image files of an icon library, in byte order of their names.
std::vector<std::string> LibraryImages(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (IsImageFile(path) && IsRegularFile(path)) names.push_back(path.filename().string());
  }
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = (folder / name).string();
  return names;
}

struct GFreeKeyFile {
  void operator()(GKeyFile* file) const noexcept { g_key_file_free(file); }
};
struct GFreeStrv {
  void operator()(gchar** list) const noexcept { g_strfreev(list); }
};

QSize Fitted(const QSize& size) {
  const QSize fitted = size.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio);
  return {std::max(fitted.width(), 1), std::max(fitted.height(), 1)};
}

// Of one size against another held in the same icon file: the smallest that
// needs no enlarging, else the largest.
bool BetterSize(const QSize& candidate, const QSize& best) {
  const auto big_enough = [](const QSize& s) {
    return s.width() >= kIconSize && s.height() >= kIconSize;
  };
  const auto area = [](const QSize& s) { return s.width() * s.height(); };
  if (big_enough(candidate) != big_enough(best)) return big_enough(candidate);
  return big_enough(candidate) ? area(candidate) < area(best) : area(candidate) > area(best);
}

// Icon name in the theme folder theme (holding index.theme): the file of the
// size that suits the slots best; "" when the theme has no such icon.
std::string ThemeFolderFile(const fs::path& theme, const std::string& name) {
  const std::unique_ptr<GKeyFile, GFreeKeyFile> index(g_key_file_new());
  g_key_file_set_list_separator(index.get(), ',');
  if (!g_key_file_load_from_file(index.get(), (theme / "index.theme").c_str(), G_KEY_FILE_NONE,
                                 nullptr)) {
    return {};
  }
  const std::unique_ptr<gchar*, GFreeStrv> folders(
      g_key_file_get_string_list(index.get(), "Icon Theme", "Directories", nullptr, nullptr));
  std::string best;
  QSize best_size;
  for (gchar** folder = folders.get(); folder != nullptr && *folder != nullptr; ++folder) {
    const int size = g_key_file_get_integer(index.get(), *folder, "Size", nullptr);
    if (size <= 0) continue;
    const std::unique_ptr<gchar, decltype(&g_free)> type(
        g_key_file_get_string(index.get(), *folder, "Type", nullptr), &g_free);
    const bool scalable = type && std::string_view(type.get()) == "Scalable";
    const int largest = g_key_file_has_key(index.get(), *folder, "MaxSize", nullptr)
                            ? g_key_file_get_integer(index.get(), *folder, "MaxSize", nullptr)
                            : size;
    // A scalable picture is drawn at icon size when its folder allows it.
    const int drawn = scalable && largest >= kIconSize ? kIconSize : size;
    for (const char* extension : {".png", ".svg", ".xpm"}) {
      const fs::path file = theme / *folder / (name + extension);
      if (!IsRegularFile(file)) continue;
      if (best.empty() || BetterSize({drawn, drawn}, best_size)) {
        best = file.string();
        best_size = {drawn, drawn};
      }
    }
  }
  return best;
}

QImage ReadImage(const QString& file) {
  QImageReader reader(file);
  if (reader.imageCount() > 1) {  // an ICO file of several sizes
    QImage best;
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
      const QImage image = reader.read();
      if (!image.isNull() && (best.isNull() || BetterSize(image.size(), best.size()))) {
        best = image;
      }
    }
    return best;
  }
  // SVG is drawn at icon size rather than scaled afterwards.
  const QSize natural = reader.size();
  if (natural.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize)) {
    reader.setScaledSize(Fitted(natural));
  }
  return reader.read();
}

// An icon as the table holds it: kIconSize square, 0xAARRGGBB not premultiplied.
Picture IconPicture(const QImage& image) {
  if (image.isNull()) return {};
  const QSize fitted = Fitted(image.size());
  const QImage scaled = image.size() == fitted
                            ? image
                            : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage canvas(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  {
    QPainter painter(&canvas);
    painter.drawImage((kIconSize - fitted.width()) / 2, (kIconSize - fitted.height()) / 2, scaled);
  }
  const QImage pixels = canvas.convertToFormat(QImage::Format_ARGB32);
  Picture picture;
  picture.width = kIconSize;
  picture.height = kIconSize;
  picture.pixels.reserve(static_cast<size_t>(kIconSize) * kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
    picture.pixels.insert(picture.pixels.end(), line, line + kIconSize);
  }
  return picture;
}

// An XDG variable's value, or the default when it is unset or empty.
std::string Environment(const char* variable, const std::string& otherwise) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' ? value : otherwise;
}

// The folders of a list as XDG variables hold them, in order.
std::vector<std::string> Folders(const std::string& list) {
  std::vector<std::string> folders;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start) folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// Everything whose change can change an icon that is not the icon's own
// file: the program itself, the folders of desktop entries, icon themes and
// pixmaps with the caches kept of them, the file type database and the
// lists of default applications. A file added to, replaced in or removed
// from a folder changes the folder; packages update the caches.
std::vector<std::string> LookupPlaces() {
  const std::string home = Environment("HOME", "");
  std::vector<std::string> data = {Environment("XDG_DATA_HOME", home + "/.local/share")};
  for (std::string& folder : Folders(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))) {
    data.push_back(std::move(folder));
  }
  std::vector<std::string> config = {Environment("XDG_CONFIG_HOME", home + "/.config")};
  for (std::string& folder : Folders(Environment("XDG_CONFIG_DIRS", "/etc/xdg"))) {
    config.push_back(std::move(folder));
  }
  std::vector<std::string> themes = {"hicolor", kFallbackTheme};
  if (const std::string theme = QIcon::themeName().toStdString();
      !theme.empty() && std::find(themes.begin(), themes.end(), theme) == themes.end()) {
    themes.push_back(theme);
  }

  std::vector<std::string> places = {"/proc/self/exe", home + "/.icons"};
  for (const std::string& folder : data) {
    for (const char* place :
         {"/applications", "/applications/mimeinfo.cache", "/applications/mimeapps.list", "/icons",
          "/pixmaps", "/mime/mime.cache"}) {
      places.push_back(folder + place);
    }
    for (const std::string& theme : themes) {
      const std::string theme_folder = folder + "/icons/" + theme;
      places.insert(places.end(), {theme_folder, theme_folder + "/index.theme",
                                   theme_folder + "/icon-theme.cache"});
    }
  }
  for (const std::string& folder : config) places.push_back(folder + "/mimeapps.list");
  return places;
}

}  // namespace

IconShell::IconShell(IconTable& icons, fs::path cache_file)
    : icons_(icons),
      cache_(std::move(cache_file), [] { return IconCache::StampOf(LookupPlaces()); }) {}

HICON IconShell::ExtractIconA(HINSTANCE, const std::string& file, int index) {
  if (index == -1) return HICON{static_cast<std::int32_t>(SourcesOf(file).size())};
  if (index < 0) return {};
  const bool keep = cache_.Awaits(file, index);
  std::vector<IconCache::FileState> found_through;
  if (keep) found_through.push_back(IconCache::StateOf(file));
  Picture picture = IconOf(file, index, keep ? &found_through : nullptr);
  if (keep) cache_.Store(file, index, picture, std::move(found_through));
  if (picture.empty()) return {};
  return icons_.Add(std::move(picture));
}

std::optional<HICON> IconShell::CachedIcon(const std::string& file, int index) {
  if (index < 0) return std::nullopt;
  std::optional<Picture> picture = cache_.Find(file, index);
  if (!picture) return std::nullopt;
  if (picture->empty()) return HICON{};
  return icons_.Add(std::move(*picture));
}

Picture IconShell::IconOf(const std::string& file, int index,
                          std::vector<IconCache::FileState>* found_through) {
  const std::vector<IconSource> sources = SourcesOf(file);
  if (static_cast<size_t>(index) >= sources.size()) return {};
  const IconSource& source = sources[static_cast<size_t>(index)];
  if (source.themed) {
    return IconPicture(QIcon::fromTheme(QString::fromStdString(source.name))
                           .pixmap(QSize(kIconSize, kIconSize), 1.0)
                           .toImage());
  }
  if (found_through != nullptr && source.name != file) {
    found_through->push_back(IconCache::StateOf(source.name));
  }
  return ImageFilePicture(source.name);
}

Picture IconShell::ImageFilePicture(const std::string& file) {
  std::error_code error;
  const fs::file_time_type modified = fs::last_write_time(file, error);
  const std::uintmax_t size = error ? 0 : fs::file_size(file, error);
  if (error) return {};
  if (const auto found = read_pictures_.find(file); found != read_pictures_.end() &&
                                                    found->second.modified == modified &&
                                                    found->second.size == size) {
    return found->second.picture;
  }
  // Bounded, for a long session over many folders.
  if (read_pictures_.size() >= kMaxReadPictures) read_pictures_.clear();
  Picture picture = IconPicture(ReadImage(FileName(file)));
  read_pictures_.insert_or_assign(file, ReadPicture{modified, size, picture});
  return picture;
}

std::vector<IconShell::IconSource> IconShell::SourcesOf(const std::string& file) {
  if (file.empty()) return {};
  const fs::path path(file);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return {};
  if (fs::is_directory(status)) {
    std::vector<IconSource> sources;
    for (std::string& image : LibraryImages(path)) sources.push_back({false, std::move(image)});
    return sources;
  }
  if (!fs::is_regular_file(status)) return {};
  if (LowerExtension(path) == ".desktop") return NamedIcon(DesktopEntryIcon(file));
  if (IsImageFile(path)) return {{false, file}};
  if (access(file.c_str(), X_OK) == 0) return ProgramIcon(path);
  return DocumentIcon(file);
}

std::vector<IconShell::IconSource> IconShell::ProgramIcon(const fs::path& program) {
  std::error_code error;
  const std::string absolute = fs::absolute(program, error).lexically_normal().string();
  if (auto entry = NamedIcon(programs_.IconOf(absolute)); !entry.empty()) return entry;
  if (auto own = ThemeIcon(program.filename().string()); !own.empty()) return own;
  return ThemeIcon(kGenericProgramIcon);
}

std::vector<IconShell::IconSource> IconShell::DocumentIcon(const std::string& file) {
  const std::string type = ContentTypeOf(file);
  // The program that opens it gives its icon (the editor asks for that one
  // next); the type's icon keeps a document without one from showing blank.
  if (!NamedIcon(DefaultApplicationIcon(type)).empty()) return {};
  for (const std::string& name : ContentTypeIconNames(type)) {
    if (auto icon = ThemeIcon(name); !icon.empty()) return icon;
  }
  return {};
}

std::vector<IconShell::IconSource> IconShell::NamedIcon(const std::string& icon) {
  if (icon.empty()) return {};
  if (icon[0] == '/') {
    if (IsRegularFile(icon)) return {{false, icon}};
    return {};
  }
  return ThemeIcon(ThemeName(icon).toStdString());
}

std::vector<IconShell::IconSource> IconShell::ThemeIcon(const std::string& name) {
  if (name.empty()) return {};
  PrepareThemeLookup();
  if (!QIcon::fromTheme(QString::fromStdString(name)).isNull()) return {{true, name}};
  auto [found, added] = fallback_theme_files_.try_emplace(name);
  if (added) {
    for (const QString& folder : QIcon::themeSearchPaths()) {
      if (folder.startsWith(u':')) continue;
      found->second = ThemeFolderFile(fs::path(folder.toStdString()) / kFallbackTheme, name);
      if (!found->second.empty()) break;
    }
  }
  if (found->second.empty()) return {};
  return {{false, found->second}};
}

void IconShell::PrepareThemeLookup() {
  if (theme_prepared_) return;
  theme_prepared_ = true;
  // Qt names no theme without a platform theme to read desktop settings from;
  // hicolor is the theme every other inherits and every program installs into.
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
  // Nor does it search the XDG folders then, only its own resources.
  const QStringList searched = QIcon::themeSearchPaths();
  if (std::all_of(searched.begin(), searched.end(),
                  [](const QString& path) { return path.startsWith(u':'); })) {
    QStringList paths =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    const QString home_icons = QDir::homePath() + QStringLiteral("/.icons");
    if (QFileInfo(home_icons).isDir()) paths.prepend(home_icons);
    QIcon::setThemeSearchPaths(paths + searched);
  }
  // Icons outside any theme (/usr/share/pixmaps), which some platform themes
  // leave out.
  QStringList fallback = QIcon::fallbackSearchPaths();
  const QStringList pixmaps =
      QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("pixmaps"),
                                QStandardPaths::LocateDirectory);
  bool added = false;
  for (const QString& folder : pixmaps) {
    if (fallback.contains(folder)) continue;
    fallback.append(folder);
    added = true;
  }
  if (added) QIcon::setFallbackSearchPaths(fallback);
}

}  // namespace poko::host
