/*
 * Answers questions about icons, content types and installed programs from desktop entry files and
 * GIO. A single entry file is parsed with GLib directly, while the rest goes through the table
 * Gio() returns; when that is null, those questions get empty answers. Strings GLib hands over go
 * into owning pointers at once, and Text copies them out, turning null into "". InstalledPrograms
 * builds its map on the first IconOf call and keeps it, so an entry installed later stays unknown
 * to that object.
 */
#include "platform/linux/desktop_entries.h"

#include <glib.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/linux/gio_library.h"

namespace poko::host {

namespace {

struct GFreeString {
  void operator()(gchar* text) const noexcept { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeString>;

struct GFreeStrv {
  void operator()(gchar** list) const noexcept { g_strfreev(list); }
};
using OwnedTextList = std::unique_ptr<gchar*, GFreeStrv>;

struct GFreeKeyFile {
  void operator()(GKeyFile* file) const noexcept { g_key_file_free(file); }
};

// Drops the reference on each list element as well as the list nodes. The unref function comes
// from the loaded GIO table, so the deleter has to carry it.
struct GFreeAppInfoList {
  decltype(&g_object_unref) unref;
  void operator()(GList* list) const noexcept { g_list_free_full(list, unref); }
};

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

std::string Text(const OwnedText& text) { return text ? std::string(text.get()) : std::string(); }

// True for exactly two characters: "%U" matches, but "%%" (a literal percent sign) and "%Ux" do
// not. An empty word fails at the first test, before word[1] is read.
bool IsFieldCode(const char* word) {
  return word[0] == '%' && word[1] != '\0' && word[1] != '%' && word[2] == '\0';
}

// An absolute program as it is, a bare name as found on PATH; "" otherwise.
std::string ResolveProgram(const std::string& program) {
  if (program.empty()) return {};
  // A relative path such as "bin/tool" depends on a working directory the entry does not give, so
  // it names no program here.
  if (program[0] != '/' && program.find('/') != std::string::npos) return {};
  if (program[0] == '/') return program;
  return Text(OwnedText(g_find_program_in_path(program.c_str())));
}

std::string Canonical(const std::string& path) {
  // The error_code overload keeps a missing file or broken link from throwing; it becomes "".
  std::error_code error;
  const auto canonical = std::filesystem::canonical(path, error);
  return error ? std::string() : canonical.string();
}

}  // namespace

std::string ExecProgram(const std::string& exec) {
  gchar** parsed = nullptr;
  if (!g_shell_parse_argv(exec.c_str(), nullptr, &parsed, nullptr)) return {};
  const OwnedTextList argv(parsed);
  for (gchar** word = argv.get(); *word != nullptr; ++word) {
    if (!IsFieldCode(*word)) return *word;
  }
  return {};
}

std::string DesktopEntryIcon(const std::string& path) {
  const std::unique_ptr<GKeyFile, GFreeKeyFile> file(g_key_file_new());
  if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) return {};
  return Text(
      OwnedText(g_key_file_get_string(file.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_ICON, nullptr)));
}

std::string ContentTypeOf(const std::string& path) {
  const GioLibrary* gio = Gio();
  if (gio == nullptr) return {};
  const auto file = gio->Own(gio->file_new_for_path(path.c_str()));
  const auto info =
      gio->Own(gio->file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                    G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return {};
  // The text belongs to info, so it is copied into the result before info is released.
  const char* type = gio->file_info_get_content_type(info.get());
  return type != nullptr ? type : "";
}

std::vector<std::string> ContentTypeIconNames(const std::string& type) {
  std::vector<std::string> names;
  const GioLibrary* gio = type.empty() ? nullptr : Gio();
  if (gio == nullptr) return names;
  const auto icon = gio->Own(gio->content_type_get_icon(type.c_str()));
  GThemedIcon* themed = gio->AsThemedIcon(icon.get());
  if (themed == nullptr) return names;
  // The array of names belongs to the icon, which must therefore stay alive until the loop ends.
  for (const gchar* const* name = gio->themed_icon_get_names(themed);
       name != nullptr && *name != nullptr; ++name) {
    if (!g_str_has_suffix(*name, "-symbolic")) names.emplace_back(*name);
  }
  return names;
}

std::string DefaultApplicationIcon(const std::string& type) {
  const GioLibrary* gio = type.empty() ? nullptr : Gio();
  if (gio == nullptr) return {};
  // FALSE also accepts applications that take only local paths and no URIs.
  const auto application = gio->Own(gio->app_info_get_default_for_type(type.c_str(), FALSE));
  GDesktopAppInfo* entry = gio->AsDesktopEntry(application.get());
  if (entry == nullptr) return {};
  return Text(OwnedText(gio->desktop_app_info_get_string(entry, "Icon")));
}

std::string InstalledPrograms::IconOf(const std::string& path) {
  if (!loaded_) Load();
  if (const auto found = icon_by_program_.find(path); found != icon_by_program_.end()) {
    return found->second;
  }
  // Links are resolved only after the path as given has missed. If the path cannot be resolved,
  // the search is for "", which Load never stores as a key.
  const std::string canonical = Canonical(path);
  if (const auto found = icon_by_program_.find(canonical); found != icon_by_program_.end()) {
    return found->second;
  }
  return {};
}

void InstalledPrograms::Load() {
  // Set before GIO is asked for, so that a missing library leaves the map empty for good instead
  // of being tried again on every question.
  loaded_ = true;
  const GioLibrary* gio = Gio();
  if (gio == nullptr) return;
  std::vector<std::pair<std::string, std::string>> programs;  // program path, icon
  const std::unique_ptr<GList, GFreeAppInfoList> all(gio->app_info_get_all(), {gio->object_unref});
  const auto value = [gio](GDesktopAppInfo* entry, const char* key) {
    return Text(OwnedText(gio->desktop_app_info_get_string(entry, key)));
  };
  for (GList* item = all.get(); item != nullptr; item = item->next) {
    GDesktopAppInfo* entry = gio->AsDesktopEntry(item->data);
    if (entry == nullptr) continue;
    const std::string icon = value(entry, "Icon");
    // Skipping an entry without an icon lets a later entry for the same program supply one.
    if (icon.empty()) continue;
    const std::string exec = value(entry, "Exec");
    const std::string try_exec = value(entry, "TryExec");
    for (const std::string& program : {ExecProgram(exec), try_exec}) {
      const std::string resolved = ResolveProgram(program);
      if (!resolved.empty()) programs.emplace_back(resolved, icon);
    }
  }
  // Paths as written win over paths reached through links: x-terminal-emulator
  // and the terminal it points at each keep their own entry.
  for (const auto& [program, icon] : programs) icon_by_program_.try_emplace(program, icon);
  // This needs a pass of its own: merged into the one above, an early entry reaching a program
  // through a link could claim its real path before the program's own entry came up. try_emplace
  // leaves existing keys alone, so among equals the first entry listed wins.
  for (const auto& [program, icon] : programs) {
    const std::string canonical = Canonical(program);
    if (!canonical.empty()) icon_by_program_.try_emplace(canonical, icon);
  }
}

}  // namespace poko::host
