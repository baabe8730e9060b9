#include "platform/qt/qt_user.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string_view>
#include <vector>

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

}  // namespace

QtUser::QtUser(const DisplayScale& scale, host::X11Desktop& desktop, host::EventSound& sound,
               IconTable& icons)
    : scale_(scale), desktop_(desktop), sound_(sound), icons_(icons) {}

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
  const std::vector<std::uint64_t> windows = desktop_.StackingTopFirst();
  if (command == GW_CHILD) {
    return hwnd == kDesktop && !windows.empty() ? HWND{static_cast<std::int64_t>(windows.front())}
                                                : HWND{};
  }
  if (command != GW_HWNDNEXT) return HWND{};
  const auto at = std::find(windows.begin(), windows.end(), static_cast<std::uint64_t>(hwnd.value));
  if (at == windows.end() || at + 1 == windows.end()) return HWND{};
  return HWND{static_cast<std::int64_t>(*(at + 1))};
}

int QtUser::GetClassNameA(HWND hwnd, std::string& name, int max_count) {
  std::string found = hwnd && hwnd != kDesktop
                          ? desktop_.WindowClass(static_cast<std::uint64_t>(hwnd.value))
                          : std::string();
  if (max_count <= 0) return 0;
  if (found.size() > static_cast<std::size_t>(max_count - 1)) found.resize(max_count - 1);
  name = found;
  return static_cast<int>(found.size());
}

std::int16_t QtUser::GetWindowWord(HWND /*hwnd*/, int index) {
  return index == GWW_HINSTANCE ? kInstance : 0;
}

void QtUser::MessageBeep(std::uint32_t type) { sound_.Play(type); }

int QtUser::DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect,
                      std::uint32_t format) {
  if (hdc.surface == nullptr || rect == nullptr) return 0;
  Surface& surface = *hdc.surface;
  if (surface.width() <= 0 || surface.height() <= 0) return 0;
  const std::string_view letters = Letters(text, count);
  const QRect area(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  const TextStamp& stamp = stamps_.Get(
      QString::fromUtf8(letters.data(), static_cast<qsizetype>(letters.size())),
      scale_.ToQFont(surface.font), QColor::fromRgb(surface.fore_color.Pixel()).rgb(), area.size(),
      TextFlags(format));
  const QRect changed =
      stamp.inked.translated(area.topLeft()) & QRect(0, 0, surface.width(), surface.height());
  if (!changed.isEmpty()) {
    QImage pixels(reinterpret_cast<uchar*>(surface.WritableData()), surface.width(),
                  surface.height(), surface.width() * 4, QImage::Format_RGB32);
    QPainter(&pixels).drawImage(changed.topLeft(), stamp.letters,
                                changed.translated(-area.topLeft()));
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
