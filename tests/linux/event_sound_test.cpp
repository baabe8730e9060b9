#include "platform/linux/event_sound.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

bool CanberraLoaded() {
  void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}

// The first test of the run: nothing has loaded libcanberra before it.
TEST(EventSound, PlaysEveryTypeWithNeitherDisplayNorSoundDevice) {
  unsetenv("DISPLAY");
  EventSound sound;
  EXPECT_FALSE(CanberraLoaded()) << "loaded before the first sound";
  for (const std::uint32_t type : kBeepTypes) sound.Play(type);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!CanberraLoaded() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(CanberraLoaded()) << "not loaded for the first sound";
  // Many more than wait to be played: the rest are dropped, none blocks.
  for (int i = 0; i < 100; ++i) sound.Play(poko::MB_ICONERROR);
}

// Counts the X bell's rings on a display.
class BellCounter {
 public:
  explicit BellCounter(const std::string& display) {
    int error_base = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    observer_ = XkbOpenDisplay(const_cast<char*>(display.c_str()), &event_base_, &error_base,
                               &major, &minor, nullptr);
    if (observer_ == nullptr) return;
    XkbSelectEvents(observer_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(observer_, False);
  }
  ~BellCounter() {
    if (observer_) XCloseDisplay(observer_);
  }
  bool connected() const { return observer_ != nullptr; }

  // Whether the bell has rung this many times in all within ten seconds.
  bool AwaitRings(int rings) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rung_ < rings && std::chrono::steady_clock::now() < deadline) {
      while (XPending(observer_) > 0) {
        XEvent event;
        XNextEvent(observer_, &event);
        rung_ += event.type == event_base_ &&
                 reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbBellNotify;
      }
      if (rung_ < rings) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return rung_ >= rings;
  }

 private:
  Display* observer_ = nullptr;
  int event_base_ = 0;
  int rung_ = 0;
};

TEST(EventSound, RingsTheXBellWhenNoSoundCanPlay) {
  const XServer server(XServer::WindowManager::kNone);
  ASSERT_TRUE(server.ready()) << server.failure();
  setenv("DISPLAY", server.display().c_str(), 1);
  // No sound theme to find, whatever sound device there is.
  setenv("XDG_DATA_DIRS", "/nonexistent", 1);
  setenv("XDG_DATA_HOME", "/nonexistent", 1);
  BellCounter bells(server.display());
  ASSERT_TRUE(bells.connected());

  EventSound sound;
  sound.Play(poko::MB_ICONWARNING);
  EXPECT_TRUE(bells.AwaitRings(1));
}

// Without libcanberra, or with a library that is not it, every beep is the
// bell, the later ones too.
TEST(EventSound, RingsTheXBellWithoutLibcanberra) {
  const XServer server(XServer::WindowManager::kNone);
  ASSERT_TRUE(server.ready()) << server.failure();
  setenv("DISPLAY", server.display().c_str(), 1);
  for (const char* library : {"libpoko-no-such-sound.so.0", "libm.so.6"}) {
    BellCounter bells(server.display());
    ASSERT_TRUE(bells.connected());
    EventSound sound(library);
    sound.Play(poko::MB_ICONWARNING);
    EXPECT_TRUE(bells.AwaitRings(1)) << library;
    sound.Play(0);
    EXPECT_TRUE(bells.AwaitRings(2)) << library;
  }
}

// Without a sound card, alsa-lib would write eight lines to stderr for
// every beep; the bell rings instead, in silence.
TEST(EventSound, ASoundThatCannotPlaySaysNothingOnStderr) {
  const XServer server(XServer::WindowManager::kNone);
  ASSERT_TRUE(server.ready()) << server.failure();
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("CANBERRA_DRIVER", "alsa", 1);
  // A sound card that is not there.
  char home[] = "/tmp/poko-sound.XXXXXX";
  ASSERT_NE(mkdtemp(home), nullptr);
  // The sound theme is found: each beep gets as far as the sound device.
  setenv("XDG_DATA_DIRS", "/usr/share", 1);
  unsetenv("XDG_DATA_HOME");
  const std::string asoundrc = std::string(home) + "/.asoundrc";
  if (FILE* file = fopen(asoundrc.c_str(), "w")) {
    fputs("defaults.pcm.card 9\ndefaults.ctl.card 9\n", file);
    fclose(file);
  }
  setenv("HOME", home, 1);
  BellCounter bells(server.display());
  ASSERT_TRUE(bells.connected());

  const std::string log = std::string(home) + "/stderr";
  fflush(stderr);
  const int saved = dup(2);
  const int into = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(into, 2);
  {
    EventSound sound;
    int played = 0;
    for (const std::uint32_t type : {poko::MB_ICONWARNING, poko::MB_ICONERROR, 0u}) {
      sound.Play(type);
      bells.AwaitRings(++played);  // one at a time, so that none is dropped
    }
    EXPECT_TRUE(bells.AwaitRings(3)) << "not every beep rang the bell";
  }
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(into);
  std::ifstream in(log);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "");
  std::filesystem::remove_all(home);
  unsetenv("CANBERRA_DRIVER");
}

}  // namespace
