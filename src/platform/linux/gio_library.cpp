/*
 * Loads libgio once and fills a table of function pointers that the rest of the program calls
 * through. Gio() runs Open() on its first call and keeps the outcome, success or not, for the life
 * of the process. The two casts use the same table to check an object's type at run time, since
 * the usual GObject macros would need the library linked.
 */
#include "platform/linux/gio_library.h"

#include <dlfcn.h>

#include <optional>

namespace poko::host {

namespace {

// Function is deduced from the table's field, so the pointer's type follows the declaration in the
// GIO headers; dlsym itself checks nothing but the name.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

std::optional<GioLibrary> Open() {
  // Never closed: see Gio(). The GObject calls are found through libgio,
  // which brings libgobject with it.
  void* library = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (library == nullptr) return std::nullopt;
  GioLibrary gio;
  // All or nothing: the first name not found ends the chain and the half-filled table is dropped,
  // so callers that hold a table never test single pointers. A new call needs its field in
  // GioLibrary and its line here, or its pointer stays null.
  if (!Find(library, "g_object_unref", gio.object_unref) ||
      !Find(library, "g_type_check_instance_is_a", gio.type_check_instance_is_a) ||
      !Find(library, "g_app_info_equal", gio.app_info_equal) ||
      !Find(library, "g_app_info_get_all", gio.app_info_get_all) ||
      !Find(library, "g_app_info_get_default_for_type", gio.app_info_get_default_for_type) ||
      !Find(library, "g_app_info_launch", gio.app_info_launch) ||
      !Find(library, "g_app_launch_context_new", gio.app_launch_context_new) ||
      !Find(library, "g_content_type_get_icon", gio.content_type_get_icon) ||
      !Find(library, "g_desktop_app_info_get_categories", gio.desktop_app_info_get_categories) ||
      !Find(library, "g_desktop_app_info_get_filename", gio.desktop_app_info_get_filename) ||
      !Find(library, "g_desktop_app_info_get_string", gio.desktop_app_info_get_string) ||
      !Find(library, "g_desktop_app_info_get_type", gio.desktop_app_info_get_type) ||
      !Find(library, "g_desktop_app_info_launch_uris_as_manager",
            gio.desktop_app_info_launch_uris_as_manager) ||
      !Find(library, "g_desktop_app_info_new_from_filename",
            gio.desktop_app_info_new_from_filename) ||
      !Find(library, "g_file_get_uri", gio.file_get_uri) ||
      !Find(library, "g_file_info_get_content_type", gio.file_info_get_content_type) ||
      !Find(library, "g_file_new_for_path", gio.file_new_for_path) ||
      !Find(library, "g_file_query_info", gio.file_query_info) ||
      !Find(library, "g_themed_icon_get_names", gio.themed_icon_get_names) ||
      !Find(library, "g_themed_icon_get_type", gio.themed_icon_get_type)) {
    return std::nullopt;
  }
  return gio;
}

}  // namespace

// The result is the same pointer with no reference added: it lives only as long as the caller's
// own reference and must not be unreferenced on its own.
GDesktopAppInfo* GioLibrary::AsDesktopEntry(gpointer object) const {
  if (object == nullptr ||
      !type_check_instance_is_a(static_cast<GTypeInstance*>(object), desktop_app_info_get_type())) {
    return nullptr;
  }
  return static_cast<GDesktopAppInfo*>(object);
}

GThemedIcon* GioLibrary::AsThemedIcon(gpointer object) const {
  if (object == nullptr ||
      !type_check_instance_is_a(static_cast<GTypeInstance*>(object), themed_icon_get_type())) {
    return nullptr;
  }
  return static_cast<GThemedIcon*>(object);
}

const GioLibrary* Gio() {
  // Function pointers only: nothing to tear down at exit, when other
  // statics may still drop their GObjects.
  static const std::optional<GioLibrary> gio = Open();
  // The pointer leads into the static, so callers may keep it.
  return gio ? &*gio : nullptr;
}

}  // namespace poko::host
