#include "platform/linux/event_sound.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "platform/types.h"
#include "x_server.h"

// After gtest: Xlib defines None.
#include <X11/XKBlib.h>

namespace {

using poko::host::EventSound;
using poko::test::XServer;

constexpr std::uint32_t kBeepTypes[] = {
    poko::MB_ICONWARNING, poko::MB_ICONQUESTION, poko::MB_ICONERROR, 0, 0x40, 0xFFFFFFFF};

static_assert(noexcept(std::declval<EventSound&>().Play(0)));

TEST(EventSound, PlaysEveryTypeWithNeitherDisplayNorSoundDevice) {
  unsetenv("DISPLAY");
  EventSound sound;
  for (const std::uint32_t type : kBeepTypes) sound.Play(type);
  // Many more than wait to be played: the rest are dropped, none blocks.
  for (int i = 0; i < 100; ++i) sound.Play(poko::MB_ICONERROR);
}

TEST(EventSound, RingsTheXBellWhenNoSoundCanPlay) {
  const XServer server(XServer::WindowManager::kNone);
  ASSERT_TRUE(server.ready()) << server.failure();
  setenv("DISPLAY", server.display().c_str(), 1);
  // No sound theme to find, whatever sound device there is.
  setenv("XDG_DATA_DIRS", "/nonexistent", 1);
  setenv("XDG_DATA_HOME", "/nonexistent", 1);

  int event_base = 0, error_base = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  Display* observer =
      XkbOpenDisplay(server.display().data(), &event_base, &error_base, &major, &minor, nullptr);
  ASSERT_NE(observer, nullptr);
  XkbSelectEvents(observer, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(observer, False);

  EventSound sound;
  sound.Play(poko::MB_ICONWARNING);

  bool rang = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!rang && std::chrono::steady_clock::now() < deadline) {
    while (!rang && XPending(observer) > 0) {
      XEvent event;
      XNextEvent(observer, &event);
      rang = event.type == event_base &&
             reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify;
    }
    if (!rang) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(observer);
  EXPECT_TRUE(rang);
}

}  // namespace
