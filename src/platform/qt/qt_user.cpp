#include "platform/qt/qt_user.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/qt/qt_toolkit.h"

namespace poko::qt {

namespace {

// No X window has this id: it stands for the desktop.
constexpr HWND kDesktop{1};

// Every window of the program belongs to this one instance.
constexpr std::int16_t kInstance = 1;

// The letters to draw: count bytes, or with -1 the text up to its end (NUL).
std::string_view Letters(const std::string& text, int count) {
  const std::string_view all(text.c_str());
  if (count < 0) return all;
  return std::string_view(text).substr(0, static_cast<std::size_t>(count));
}

// A premultiplied pixel times an alpha, rounded as Qt's blending rounds it.
std::uint32_t ByteMul(std::uint32_t pixel, std::uint32_t alpha) {
  std::uint32_t red_blue = (pixel & 0xFF00FFu) * alpha;
  red_blue = ((red_blue + ((red_blue >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  std::uint32_t alpha_green = ((pixel >> 8) & 0xFF00FFu) * alpha;
  alpha_green = (alpha_green + ((alpha_green >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return alpha_green | red_blue;
}

int TextFlags(std::uint32_t format) {
  int flags = Qt::TextShowMnemonic;
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine | ((format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop);
  } else {
    flags |= Qt::AlignTop;  // DT_VCENTER counts only on a single line
  }
  return flags;
}

HWND Handle(std::uint64_t window) { return HWND{static_cast<std::int64_t>(window)}; }

std::uint64_t Window(HWND hwnd) { return static_cast<std::uint64_t>(hwnd.value); }

struct FreeReply {
  void operator()(void* reply) const noexcept { std::free(reply); }
};

// The root window of the screen $DISPLAY names (the one Qt opened), from
// what the server told at connection time: no request.
xcb_window_t RootOf(xcb_connection_t* connection) {
  char* host = nullptr;
  int display_number = 0, screen_number = 0;
  if (xcb_parse_display(nullptr, &host, &display_number, &screen_number) == 0) screen_number = 0;
  std::free(host);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number && screens.rem > 1; ++i) xcb_screen_next(&screens);
  if (screens.rem <= 0) return XCB_WINDOW_NONE;
  return screens.data->root;
}

}  // namespace

QtUser::QtUser(const DisplayScale& scale, host::X11Desktop& desktop, host::TopLevelWindows& windows,
               host::EventSound& sound, IconTable& icons)
    : scale_(scale), desktop_(desktop), windows_(windows), sound_(sound), icons_(icons) {}

bool QtUser::SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                          std::uint32_t flags) {
  if (!hwnd) return false;
  const bool topmost = insert_after == HWND_TOPMOST;
  const bool stacking = topmost || insert_after == HWND_NOTOPMOST;
  if (FormPeer* peer = QtToolkit::FindForm(hwnd)) {
    Form& form = peer->form();
    form.Move(scale_.TwipsX(x), scale_.TwipsY(y), scale_.TwipsX(cx), scale_.TwipsY(cy));
    if (stacking) peer->SetAbove(topmost);
    if (flags & SWP_SHOWWINDOW) form.Show();
    return true;
  }
  const auto window = static_cast<std::uint64_t>(hwnd.value);
  desktop_.MoveResize(window, x, y, cx, cy);
  if (stacking) desktop_.SetAbove(window, topmost);
  return true;
}

HWND QtUser::GetDesktopWindow() { return kDesktop; }

HWND QtUser::GetWindow(HWND hwnd, int command) {
  if (command == GW_CHILD) return hwnd == kDesktop ? Handle(windows_.First()) : HWND{};
  if (command != GW_HWNDNEXT || !hwnd || hwnd == kDesktop) return HWND{};
  return Handle(windows_.Next(Window(hwnd)));
}

int QtUser::GetClassNameA(HWND hwnd, std::string& name, int max_count) {
  std::string found = hwnd && hwnd != kDesktop ? windows_.ClassOf(Window(hwnd)) : std::string();
  if (max_count <= 0) return 0;
  if (found.size() > static_cast<std::size_t>(max_count - 1)) found.resize(max_count - 1);
  name = found;
  return static_cast<int>(found.size());
}

HWND QtUser::FindWindowA(const std::string& class_name, const std::string& title) {
  return Handle(windows_.Find(class_name, title));
}

bool QtUser::ShowWindow(HWND hwnd, int command) {
  if (!hwnd || hwnd == kDesktop || command != SW_SHOWNORMAL) return false;
  windows_.Restore(Window(hwnd));
  return true;
}

bool QtUser::PostMessageA(HWND hwnd, std::uint32_t message, std::uintptr_t, std::intptr_t) {
  if (!hwnd || hwnd == kDesktop || message != WM_CLOSE) return false;
  return windows_.Close(Window(hwnd));
}

std::int16_t QtUser::GetWindowWord(HWND /*hwnd*/, int index) {
  return index == GWW_HINSTANCE ? kInstance : 0;
}

bool QtUser::GetCursorPos(POINT& point) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  if (root_ == XCB_WINDOW_NONE) root_ = RootOf(connection);
  if (root_ == XCB_WINDOW_NONE) return false;
  // One request on the connection Qt keeps open anyway: no connection, timer
  // or event watch of our own, so nothing wakes the program in between.
  const std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root_), nullptr));
  if (!reply) return false;
  point = POINT{reply->root_x, reply->root_y};
  return true;
}

void QtUser::MessageBeep(std::uint32_t type) { sound_.Play(type); }

int QtUser::DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect,
                      std::uint32_t format) {
  if (hdc.surface == nullptr || rect == nullptr) return 0;
  Surface& surface = *hdc.surface;
  if (surface.width() <= 0 || surface.height() <= 0) return 0;
  const std::string_view letters = Letters(text, count);
  const QRect area(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  if (!font_ || font_->first != surface.font) {
    font_.emplace(surface.font, scale_.ToQFont(surface.font));
  }
  const TextStamp& stamp = stamps_.Get(
      QString::fromUtf8(letters.data(), static_cast<qsizetype>(letters.size())), font_->second,
      QColor::fromRgb(surface.fore_color.Pixel()).rgb(), area.size(), TextFlags(format));
  const QRect changed =
      stamp.inked.translated(area.topLeft()) & QRect(0, 0, surface.width(), surface.height());
  if (!changed.isEmpty()) {
    // The letters over the pixels as Qt lays a premultiplied image over
    // opaque ones, without a painter made for each text.
    std::uint32_t* pixels = surface.WritableData();
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(stamp.letters.constScanLine(y - area.top()));
      std::uint32_t* to = pixels + static_cast<std::size_t>(y) * surface.width();
      for (int x = changed.left(); x <= changed.right(); ++x) {
        const QRgb over = from[x - area.left()];
        if (over >= 0xFF000000u) {
          to[x] = over;
        } else if (over != 0) {
          to[x] = over + ByteMul(to[x], 255 - qAlpha(over));
        }
      }
    }
    surface.Changed(RECT{changed.left(), changed.top(), changed.right() + 1, changed.bottom() + 1});
  }
  const QRect drawn = stamp.drawn.translated(area.topLeft());
  // The height of the text; centred, the offset of its bottom from the top.
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) return drawn.bottom() + 1 - area.top();
  return drawn.height();
}

bool QtUser::DrawIcon(HDC hdc, int x, int y, HICON icon) { return icons_.Draw(hdc, x, y, icon); }

bool QtUser::DestroyIcon(HICON icon) { return icons_.Destroy(icon); }

}  // namespace poko::qt
