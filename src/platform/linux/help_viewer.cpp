#include "platform/linux/help_viewer.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>
#include <string_view>

namespace poko::host {

namespace {

struct UnrefObject {
  void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, UnrefObject>;

struct GFreeStrv {
  void operator()(gchar** list) const noexcept { g_strfreev(list); }
};

struct GFreeList {
  void operator()(GList* list) const noexcept { g_list_free(list); }
};

struct GFreeError {
  void operator()(GError* error) const noexcept { g_error_free(error); }
};

bool InCategory(GAppInfo* application, std::string_view category) {
  if (!G_IS_DESKTOP_APP_INFO(application)) return false;
  const char* categories = g_desktop_app_info_get_categories(G_DESKTOP_APP_INFO(application));
  if (categories == nullptr) return false;
  const std::unique_ptr<gchar*, GFreeStrv> listed(g_strsplit(categories, ";", -1));
  for (gchar** name = listed.get(); *name != nullptr; ++name) {
    if (category == *name) return true;
  }
  return false;
}

// Editors list text/html among the types they open, and become its default
// on a desktop without a browser: they would show the help's markup.
bool IsTextEditor(GAppInfo* application) {
  if (InCategory(application, "TextEditor")) return true;
  const Owned<GAppInfo> plain_text(g_app_info_get_default_for_type("text/plain", FALSE));
  return plain_text && g_app_info_equal(application, plain_text.get());
}

}  // namespace

bool OpenInHtmlViewer(const std::string& path) {
  const Owned<GAppInfo> viewer(g_app_info_get_default_for_type("text/html", FALSE));
  if (!viewer || IsTextEditor(viewer.get())) return false;
  const Owned<GFile> file(g_file_new_for_path(path.c_str()));
  const std::unique_ptr<GList, GFreeList> files(g_list_append(nullptr, file.get()));
  const Owned<GAppLaunchContext> context(g_app_launch_context_new());
  GError* raw_error = nullptr;
  const bool launched = g_app_info_launch(viewer.get(), files.get(), context.get(), &raw_error);
  const std::unique_ptr<GError, GFreeError> error(raw_error);
  return launched;
}

}  // namespace poko::host
