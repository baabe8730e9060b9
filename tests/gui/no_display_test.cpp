// Without a display the program says why in one line and ends with status 1,
// where Qt would write lines of its own and abort.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/qt/qt_application.h"

namespace {

void StartApplication() {
  char name[] = "pokopoko95";
  char* argv[] = {name, nullptr};
  int argc = 1;
  poko::qt::Application application(argc, argv);
}

TEST(NoDisplay, TheApplicationSaysWhyInOneLineAndEnds) {
  struct Case {
    const char* display;  // null: not set
    const char* said;
  };
  const Case cases[] = {
      {nullptr, "pokopoko95: DISPLAY is not set: there is no X display to show the windows on\n"},
      {"", "pokopoko95: DISPLAY is not set: there is no X display to show the windows on\n"},
      {":4711", "pokopoko95: the X display :4711 does not answer\n"},  // no server there
  };
  for (const Case& c : cases) {
    if (c.display) {
      setenv("DISPLAY", c.display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    EXPECT_EXIT(StartApplication(), testing::ExitedWithCode(1), testing::Eq(c.said))
        << (c.display ? c.display : "(not set)");
  }
}

}  // namespace
