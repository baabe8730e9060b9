#include "platform/qt/qt_application.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/icon_table.h"
#include "platform/linux/event_sound.h"
#include "platform/linux/linux_kernel.h"
#include "platform/linux/linux_shell.h"
#include "platform/linux/program_launcher.h"
#include "platform/linux/x11_desktop.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/palette_sharing_style.h"
#include "platform/qt/qt_runtime.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/qt_user.h"

namespace poko::qt {

namespace {

constexpr char kProgramName[] = "pokopoko95";

struct XcbDisconnect {
  void operator()(xcb_connection_t* connection) const noexcept { xcb_disconnect(connection); }
};

// What Qt must know before the QApplication exists.
struct QtSettings {
  QtSettings()
      : had_no_shared_images(qEnvironmentVariableIsSet(kNoSharedImages)),
        no_shared_images(qgetenv(kNoSharedImages)) {
    // We target X11 and the window manager's EWMH states.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Surfaces are shown pixel for pixel; a large-font screen means fewer
    // twips per pixel, not scaled windows.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Our windows are small and repainted in small parts, the clock's every
    // second. Through shared memory each repaint of a part shown since the
    // last waits for a round trip to the X server (Qt's guard against the
    // server still reading it); sent over the connection, none waits.
    qputenv(kNoSharedImages, "1");
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  }

  // Qt has connected to the display, which is when it reads the choice of
  // images: the programs we start get the variable as we found it.
  void Connected() const {
    if (had_no_shared_images) {
      qputenv(kNoSharedImages, no_shared_images);
    } else {
      qunsetenv(kNoSharedImages);
    }
  }

  static constexpr char kNoSharedImages[] = "QT_XCB_NO_MITSHM";
  const bool had_no_shared_images;
  const QByteArray no_shared_images;
};

// Holds back what Qt says while the QApplication is made. Without a display
// Qt would write lines about its platform plugins and abort; the user reads
// why in one line instead, and the program ends with status 1. Qt connects
// to the display itself: nothing is asked of the X server before.
class StartMessages {
 public:
  StartMessages() {
    holding_ = true;
    previous_ = qInstallMessageHandler(&Hold);
  }
  ~StartMessages() { PassOn(); }
  StartMessages(const StartMessages&) = delete;
  StartMessages& operator=(const StartMessages&) = delete;

  // The application has started: what was held goes on as it came.
  static void PassOn() {
    std::vector<Message> held;
    {
      std::lock_guard lock(mutex_);
      if (!holding_) return;
      holding_ = false;
      qInstallMessageHandler(previous_);
      held.swap(held_);
    }
    for (const Message& message : held) {
      const QMessageLogContext context(message.file, message.line, message.function,
                                       message.category);
      previous_(message.type, context, message.text);
    }
  }

 private:
  struct Message {
    QtMsgType type;
    const char* file;  // Qt's context strings are literals: they stay
    int line;
    const char* function;
    const char* category;
    QString text;
  };

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      if (const std::string problem = DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, problem.c_str());
        std::_Exit(1);
      }
      // Another cause: Qt tells it, then aborts.
      PassOn();
    } else {
      std::lock_guard lock(mutex_);
      if (holding_) {
        held_.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
      }
    }
    previous_(type, context, text);
  }

  static inline std::mutex mutex_;
  static inline bool holding_ = false;
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Message> held_;
};

// Hands a failure that escaped an event handler to the program instead of
// letting it end the process: the user is told and the program goes on.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
      if (on_failure) on_failure(failure);
      return true;
    }
  }

  std::function<void(const std::exception&)> on_failure;
};

}  // namespace

std::string DisplayProblem() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    return "DISPLAY is not set: there is no X display to show the windows on";
  }
  const std::unique_ptr<xcb_connection_t, XcbDisconnect> connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get()) != 0) {
    return std::string("the X display ") + display + " does not answer";
  }
  return "";
}

struct Application::Impl {
  Impl(int& argc, char** argv) : app(argc, argv) {
    settings.Connected();
    StartMessages::PassOn();
    QApplication::setQuitOnLastWindowClosed(false);
    // Set before the first widget is made; the application owns it.
    QApplication::setStyle(new PaletteSharingStyle);
  }

  QtSettings settings;
  StartMessages start_messages;
  GuardedApplication app;
  DisplayScale scale;
  host::X11Desktop desktop;
  host::EventSound sound;
  IconTable icons;
  host::ProgramLauncher launcher;
  host::DesktopTools tools{launcher};
  host::SessionEndDialog session_end;
  host::TopLevelWindows windows{desktop, tools, session_end};
  host::LinuxShell shell{icons, launcher};
  QtToolkit toolkit{scale, desktop};
  QtUser user{scale, desktop, windows, sound, icons};
  QtRuntime runtime{app, scale, launcher, tools, session_end, windows};
  host::LinuxKernel kernel{runtime.AppPath()};
  Platform platform{user, shell, toolkit, runtime, kernel};
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

Application::~Application() = default;

Platform& Application::platform() { return impl_->platform; }

void Application::OnUnhandledFailure(std::function<void(const std::exception&)> handler) {
  impl_->app.on_failure = std::move(handler);
}

int Application::Exec() { return QApplication::exec(); }

}  // namespace poko::qt
