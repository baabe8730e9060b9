// What the version window asks of the Qt peers, under real events: shapes,
// pointer moves over buttons and over a window's background, and a fixed
// frame that can be closed.
#include "dialog_peers.h"
#include "platform/linux/x11_desktop.h"
#include "platform/shape.h"

namespace poko::dialog_test {
namespace {

// A framed window with a panel that holds a button, an oval over the
// button's face and a rectangle, and a label below the panel.
class ShapesForm : public Form {
 public:
  ShapesForm() : Form("ShapesForm") {
    SetControlBox(false);
    SetCaption("図形");
    Move(300 * kTwips, 150 * kTwips, 300 * kTwips, 260 * kTwips);
    panel.Move(150, 150, 3000, 2400);
    button.Move(150, 150, 1500, 1200);
    oval.Move(300, 300, 1200, 900);
    oval.SetKind(Shape::Kind::kOval);
    oval.SetBorderColor(kWhite);
    oval.SetBorderWidth(2);
    box.Move(1800, 300, 900, 900);
    box.SetBorderColor(kGrey);
    label.Move(150, 2700, 1500, 300);
    label.SetCaption("ラベル");
  }

  Panel panel{*this, "Panel"};
  CommandButton button{*this, "Button", CommandButton::Look::kPlain, &panel};
  Shape oval{*this, "Oval", &panel};
  Shape box{*this, "Box", &panel};
  Label label{*this, "Label"};
};

TEST_F(DialogPeers, AShapeDrawsItsOutlineOnlyAndLetsThePointerThrough) {
  ShapesForm form;
  int clicks = 0;
  form.button.on_click = [&] { ++clicks; };
  Attach(form);
  ShowAndWait(form);
  QWidget& oval = *WidgetOf(form.oval);
  QWidget& box = *WidgetOf(form.box);
  ASSERT_EQ(oval.size(), QSize(80, 60));
  QImage shown;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = OnScreen(oval);
    return Rgb(shown, 0, 30) == kWhitePixel;
  })) << "the oval's left edge is not white";
  // Two pixels wide, inside the rectangle; the corners and the middle show
  // the face of the button below.
  EXPECT_EQ(Rgb(shown, 1, 30), kWhitePixel);
  EXPECT_EQ(Rgb(shown, 40, 0), kWhitePixel);
  EXPECT_EQ(Rgb(shown, 40, 59), kWhitePixel);
  EXPECT_NE(Rgb(shown, 3, 30), kWhitePixel);
  EXPECT_EQ(Rgb(shown, 40, 30), kFace);
  EXPECT_EQ(Rgb(shown, 1, 1), kFace);

  const QImage rectangle = OnScreen(box);
  for (const QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)}) {
    EXPECT_EQ(Rgb(rectangle, corner.x(), corner.y()), kGreyPixel)
        << corner.x() << "," << corner.y();
  }
  EXPECT_EQ(Rgb(rectangle, 30, 30), kFace);

  Click(oval);
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; })) << "the button under the oval";
}

TEST_F(DialogPeers, PointerMovesReachAButtonAndTheWindowsOwnBackground) {
  ShapesForm form;
  int over_button = 0, over_window = 0;
  MouseEvent last{};
  form.button.on_mouse_move = [&](const MouseEvent& event) {
    ++over_button;
    last = event;
  };
  form.on_mouse_move = [&](const MouseEvent&) { ++over_window; };
  Attach(form);
  ShowAndWait(form);
  const auto move_to = [&](const QWidget& widget, QPoint at) {
    const QPoint on_screen = widget.mapToGlobal(at);
    x_.MovePointer({on_screen.x(), on_screen.y()});
  };
  QWidget& window = *WindowOf(form);
  move_to(window, QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return over_window > 0; })) << "no move over the background";

  const int before_button = over_window;
  move_to(*WidgetOf(form.button), QPoint(10, 12));
  ASSERT_TRUE(QTest::qWaitFor([&] { return over_button > 0; })) << "no move over the button";
  move_to(*WidgetOf(form.button), QPoint(12, 14));
  QTest::qWait(200);
  EXPECT_EQ(over_window, before_button) << "a move over the button reached the window";
  EXPECT_EQ(last.button, 0);
  EXPECT_EQ(std::make_pair(last.x, last.y), std::make_pair(12.0f, 14.0f));

  // Over the label and the panel neither hears of it.
  const int window_moves = over_window, button_moves = over_button;
  move_to(*WidgetOf(form.label), QPoint(5, 5));
  move_to(*WidgetOf(form.panel), QPoint(100, 120));
  QTest::qWait(300);
  EXPECT_EQ(over_window, window_moves);
  EXPECT_EQ(over_button, button_moves);
}

TEST_F(DialogPeers, AFixedFrameWithAControlBoxOffersClosingAloneAndUnloadsByIt) {
  enum : std::uint32_t { kFunctionsGiven = 1, kMove = 4, kClose = 32 };
  ShapesForm form;
  form.SetControlBox(true);
  form.SetFixedFrame(true);
  Attach(form);
  ShowAndWait(form);
  QWidget& window = *WindowOf(form);
  const std::vector<std::uint32_t> hints = Property(window.winId(), "_MOTIF_WM_HINTS");
  ASSERT_GE(hints.size(), 3u);
  EXPECT_TRUE(hints[0] & kFunctionsGiven);
  EXPECT_EQ(hints[1], kMove | kClose);
  EXPECT_EQ(hints[2], 2u | 8u);  // border and title
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(HasAtom(window.winId(), "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"));
  EXPECT_FALSE(form.unloaded());

  // The window manager's close button, as a pager presses it.
  host::X11Desktop pager;
  pager.Close(window.winId());
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.unloaded(); })) << "closing did not unload";
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace poko::dialog_test
