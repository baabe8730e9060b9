#include "platform/linux/desktop_entries.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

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

struct GFreeAppInfoList {
  void operator()(GList* list) const noexcept { g_list_free_full(list, g_object_unref); }
};

struct GUnref {
  void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, GUnref>;

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

std::string Text(const OwnedText& text) { return text ? std::string(text.get()) : std::string(); }

bool IsFieldCode(const char* word) {
  return word[0] == '%' && word[1] != '\0' && word[1] != '%' && word[2] == '\0';
}

// An absolute program as it is, a bare name as found on PATH; "" otherwise.
std::string ResolveProgram(const std::string& program) {
  if (program.empty()) return {};
  if (program[0] != '/' && program.find('/') != std::string::npos) return {};
  if (program[0] == '/') return program;
  return Text(OwnedText(g_find_program_in_path(program.c_str())));
}

std::string Canonical(const std::string& path) {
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
  const Owned<GFile> file(g_file_new_for_path(path.c_str()));
  const Owned<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return {};
  const char* type = g_file_info_get_content_type(info.get());
  return type != nullptr ? type : "";
}

std::vector<std::string> ContentTypeIconNames(const std::string& type) {
  std::vector<std::string> names;
  if (type.empty()) return names;
  const Owned<GIcon> icon(g_content_type_get_icon(type.c_str()));
  if (!icon || !G_IS_THEMED_ICON(icon.get())) return names;
  for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon.get()));
       name != nullptr && *name != nullptr; ++name) {
    if (!g_str_has_suffix(*name, "-symbolic")) names.emplace_back(*name);
  }
  return names;
}

std::string DefaultApplicationIcon(const std::string& type) {
  if (type.empty()) return {};
  const Owned<GAppInfo> application(g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!application || !G_IS_DESKTOP_APP_INFO(application.get())) return {};
  return Text(
      OwnedText(g_desktop_app_info_get_string(G_DESKTOP_APP_INFO(application.get()), "Icon")));
}

std::string InstalledPrograms::IconOf(const std::string& path) {
  if (!loaded_) Load();
  if (const auto found = icon_by_program_.find(path); found != icon_by_program_.end()) {
    return found->second;
  }
  const std::string canonical = Canonical(path);
  if (const auto found = icon_by_program_.find(canonical); found != icon_by_program_.end()) {
    return found->second;
  }
  return {};
}

void InstalledPrograms::Load() {
  loaded_ = true;
  std::vector<std::pair<std::string, std::string>> programs;  // program path, icon
  const std::unique_ptr<GList, GFreeAppInfoList> all(g_app_info_get_all());
  for (GList* item = all.get(); item != nullptr; item = item->next) {
    if (!G_IS_DESKTOP_APP_INFO(item->data)) continue;
    auto* entry = G_DESKTOP_APP_INFO(item->data);
    const std::string icon = Text(OwnedText(g_desktop_app_info_get_string(entry, "Icon")));
    if (icon.empty()) continue;
    const std::string exec = Text(OwnedText(g_desktop_app_info_get_string(entry, "Exec")));
    const std::string try_exec = Text(OwnedText(g_desktop_app_info_get_string(entry, "TryExec")));
    for (const std::string& program : {ExecProgram(exec), try_exec}) {
      const std::string resolved = ResolveProgram(program);
      if (!resolved.empty()) programs.emplace_back(resolved, icon);
    }
  }
  // Paths as written win over paths reached through links: x-terminal-emulator
  // and the terminal it points at each keep their own entry.
  for (const auto& [program, icon] : programs) icon_by_program_.try_emplace(program, icon);
  for (const auto& [program, icon] : programs) {
    const std::string canonical = Canonical(program);
    if (!canonical.empty()) icon_by_program_.try_emplace(canonical, icon);
  }
}

}  // namespace poko::host
