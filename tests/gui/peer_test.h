// What the tests of the Qt peers share: the one application of the process
// (Qt allows one), made before the first test on the X server of
// tests/harness/with_display.sh, and a fixture that reaches the widgets
// behind forms and controls.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "harness/x_client.h"
#include "platform/controls.h"
#include "platform/qt/qt_application.h"
#include "platform/runtime.h"

namespace poko::peer_test {

qt::Application& TestApplication();

class PeerTest : public ::testing::Test {
 protected:
  // Widgets of forms a test destroyed go before the next test.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  Platform& platform() { return TestApplication().platform(); }
  void Attach(Form& form) { platform().toolkit.Attach(form); }

  static QWidget* WindowOf(const Form& form) {
    return QWidget::find(static_cast<WId>(form.hwnd().value));
  }
  template <typename W = QWidget>
  static W* WidgetOf(const Control& control) {
    return WindowOf(control.form())->findChild<W*>(QString::fromStdString(control.name()));
  }

  // What the X server shows where the widget is.
  static QImage OnScreen(const QWidget& widget) {
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  static void ShowAndWait(Form& form) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(form)));
  }
  // Gives the control the focus and waits until it has it, and its window
  // the X server's: keys sent before that would go to another window.
  void FocusAndWait(Control& control) {
    control.SetFocus();
    const auto window = static_cast<test::XWindow>(WindowOf(control.form())->winId());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == WidgetOf(control) && x_.Focused(window); }));
  }

  test::XClient x_;
};

// Stands in for the desktop's viewer of HTML while it lives: the default
// application for text/html on the desktop of the test run's own folders
// (tests/harness/with_display.sh) is the recorder, which notes the files it
// is started with.
class HelpViewer {
 public:
  static constexpr const char* kHelpFile = "/opt/pokopoko95/POK95.HLP";

  explicit HelpViewer(Runtime& runtime);
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  // The arguments of the viewer's next start, once it has started; nothing
  // when it does not within seconds.
  std::optional<std::vector<std::string>> AwaitStart();

 private:
  Runtime& runtime_;
  std::string entry_, defaults_, record_;
};

}  // namespace poko::peer_test
