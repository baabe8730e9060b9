// GIO, opened by the first question that needs it: a run that asks nothing
// of documents, associations, installed applications or the help viewer maps
// neither libgio nor what it brings (GObject, GModule, libmount, libblkid,
// libselinux, libffi). GLib itself is linked: Qt's event loop has loaded it
// before our first window.
#pragma once

// Only the declarations: the calls are found in the library at run time.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace poko::host {

struct GioUnref {
  decltype(&g_object_unref) unref = nullptr;
  void operator()(gpointer object) const noexcept { unref(object); }
};
// A reference of ours to a GObject; GioLibrary::Own makes one.
template <typename T>
using GioOwned = std::unique_ptr<T, GioUnref>;

// The GIO and GObject calls this program makes, named as in GIO without "g_".
struct GioLibrary {
  decltype(&g_object_unref) object_unref = nullptr;
  decltype(&g_type_check_instance_is_a) type_check_instance_is_a = nullptr;
  decltype(&g_app_info_equal) app_info_equal = nullptr;
  decltype(&g_app_info_get_all) app_info_get_all = nullptr;
  decltype(&g_app_info_get_default_for_type) app_info_get_default_for_type = nullptr;
  decltype(&g_app_info_launch) app_info_launch = nullptr;
  decltype(&g_app_launch_context_new) app_launch_context_new = nullptr;
  decltype(&g_content_type_get_icon) content_type_get_icon = nullptr;
  decltype(&g_desktop_app_info_get_categories) desktop_app_info_get_categories = nullptr;
  decltype(&g_desktop_app_info_get_filename) desktop_app_info_get_filename = nullptr;
  decltype(&g_desktop_app_info_get_string) desktop_app_info_get_string = nullptr;
  decltype(&g_desktop_app_info_get_type) desktop_app_info_get_type = nullptr;
  decltype(&g_desktop_app_info_launch_uris_as_manager) desktop_app_info_launch_uris_as_manager =
      nullptr;
  decltype(&g_desktop_app_info_new_from_filename) desktop_app_info_new_from_filename = nullptr;
  decltype(&g_file_get_uri) file_get_uri = nullptr;
  decltype(&g_file_info_get_content_type) file_info_get_content_type = nullptr;
  decltype(&g_file_new_for_path) file_new_for_path = nullptr;
  decltype(&g_file_query_info) file_query_info = nullptr;
  decltype(&g_themed_icon_get_names) themed_icon_get_names = nullptr;
  decltype(&g_themed_icon_get_type) themed_icon_get_type = nullptr;

  // Takes over the reference a call handed us; null stays null.
  template <typename T>
  GioOwned<T> Own(T* object) const {
    return GioOwned<T>(object, GioUnref{object_unref});
  }

  // The object as a desktop entry's application, or as a themed icon (what
  // G_DESKTOP_APP_INFO and G_THEMED_ICON cast to); null when it is none.
  GDesktopAppInfo* AsDesktopEntry(gpointer object) const;
  GThemedIcon* AsThemedIcon(gpointer object) const;
};

// The calls, from libgio opened by the first Gio() of the process (from any
// thread). Once loaded, the library stays: GObject types are never
// unregistered. Null, now and at every later call, when the library or one
// of the calls is missing; callers then answer as when GIO knows nothing of
// the file: no association, no application, no viewer.
const GioLibrary* Gio();

}  // namespace poko::host
