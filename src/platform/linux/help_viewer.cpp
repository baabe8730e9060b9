/*
 * Finds the default application for text/html through GIO, turns it down if it looks like a text
 * editor, and otherwise launches it with the one file. Each object GIO hands over is put in an
 * owner at once, so the early returns release it.
 */
#include "platform/linux/help_viewer.h"

#include <glib.h>

#include <memory>
#include <string_view>

#include "platform/linux/gio_library.h"

namespace poko::host {

namespace {

struct GFreeStrv {
  void operator()(gchar** list) const noexcept { g_strfreev(list); }
};

struct GFreeList {
  void operator()(GList* list) const noexcept { g_list_free(list); }
};

struct GFreeError {
  void operator()(GError* error) const noexcept { g_error_free(error); }
};

// Compares whole names: "Utility;TextEditor;" splits into "Utility", "TextEditor" and an empty
// string, and only the second matches "TextEditor". An application that is no desktop entry, or
// lists no categories, is in none.
bool InCategory(const GioLibrary& gio, GAppInfo* application, std::string_view category) {
  GDesktopAppInfo* entry = gio.AsDesktopEntry(application);
  if (entry == nullptr) return false;
  const char* categories = gio.desktop_app_info_get_categories(entry);
  if (categories == nullptr) return false;
  const std::unique_ptr<gchar*, GFreeStrv> listed(g_strsplit(categories, ";", -1));
  for (gchar** name = listed.get(); *name != nullptr; ++name) {
    if (category == *name) return true;
  }
  return false;
}

// Editors list text/html among the types they open, and become its default
// on a desktop without a browser: they would show the help's markup.
bool IsTextEditor(const GioLibrary& gio, GAppInfo* application) {
  if (InCategory(gio, application, "TextEditor")) return true;
  const auto plain_text = gio.Own(gio.app_info_get_default_for_type("text/plain", FALSE));
  // Catches editors that do not list the category; without a default for text/plain the
  // application passes as a viewer.
  return plain_text && gio.app_info_equal(application, plain_text.get());
}

}  // namespace

bool OpenInHtmlViewer(const std::string& path) {
  const GioLibrary* gio = Gio();
  if (gio == nullptr) return false;
  const auto viewer = gio->Own(gio->app_info_get_default_for_type("text/html", FALSE));
  if (!viewer || IsTextEditor(*gio, viewer.get())) return false;
  const auto file = gio->Own(gio->file_new_for_path(path.c_str()));
  // The list only borrows the file: g_list_free frees the nodes, and the owner declared before it
  // releases the file afterwards.
  const std::unique_ptr<GList, GFreeList> files(g_list_append(nullptr, file.get()));
  const auto context = gio->Own(gio->app_launch_context_new());
  GError* raw_error = nullptr;
  const bool launched = gio->app_info_launch(viewer.get(), files.get(), context.get(), &raw_error);
  // Taken over only after the launch has had its chance to set it; when it is still null, nothing
  // is freed.
  const std::unique_ptr<GError, GFreeError> error(raw_error);
  return launched;
}

}  // namespace poko::host
