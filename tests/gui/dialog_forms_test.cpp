// Dialog windows, modal showing and the run time's boxes and keys under real events.
#include "dialog_peers.h"
#include "platform/linux/x11_desktop.h"

namespace poko::dialog_test {
namespace {

TEST_F(DialogPeers, HandlersMayUnloadTheFormDuringTheirEvent) {
  const FolderTree tree;
  struct Case {
    const char* what;
    // wire connects the unloading to one of the dialog's events, and act then causes that event
    // with real input.
    std::function<void(Dialog&, std::function<void()>)> wire;
    std::function<void(Dialog&)> act;
  };
  const Case cases[] = {
      {"button by Enter", [](Dialog& d, std::function<void()> unload) { d.ok.on_click = unload; },
       [&](Dialog& d) {
         FocusAndWait(d.ok);
         Key("Return");
       }},
      {"key in a combo box",
       [](Dialog& d, std::function<void()> unload) {
         d.pattern.on_key_press = [unload](std::int16_t&) { unload(); };
       },
       [&](Dialog& d) {
         FocusAndWait(d.pattern);
         Key("a");
       }},
      {"pick in a list", [](Dialog& d, std::function<void()> unload) { d.size.on_click = unload; },
       [&](Dialog& d) { PickFromList(*WidgetOf<QComboBox>(d.size), 1); }},
      {"scroll bar arrow",
       [](Dialog& d, std::function<void()> unload) { d.bar.on_change = unload; },
       [&](Dialog& d) {
         QWidget& bar = *WidgetOf(d.bar);
         Click(bar, QPoint(bar.width() - 3, bar.height() / 2));
       }},
      {"click on a file",
       [](Dialog& d, std::function<void()> unload) { d.files.on_click = unload; },
       [&](Dialog& d) {
         auto& list = *WidgetOf<QListWidget>(d.files);
         Click(*list.viewport(), RowCentre(list, 0));
       }},
      {"double click on a folder",
       [](Dialog& d, std::function<void()> unload) { d.dir.on_change = unload; },
       [&](Dialog& d) {
         auto& list = *WidgetOf<QListWidget>(d.dir);
         // The last row is "c", inside the open folder "a", so the double click changes the path
         // and raises on_change.
         DoubleClick(*list.viewport(), RowCentre(list, list.count() - 1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialog = std::make_unique<Dialog>();
    dialog->files.SetPath(tree.root().string());
    dialog->dir.SetPath((tree.root() / "a").string());
    // The handler lives outside the form it destroys.
    std::function<void()> unload = [&] { dialog.reset(); };
    // std::ref makes the form's handler hold only a reference to unload. A copy would be destroyed
    // along with the form while it was still running.
    c.wire(*dialog, std::ref(unload));
    Attach(*dialog);
    ShowAndWait(*dialog);
    // A QPointer becomes null when its widget is deleted, so it can still be asked after the form
    // has gone.
    const QPointer<QWidget> window = WindowOf(*dialog);
    AfterDoubleClickTime();
    c.act(*dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));
    EXPECT_EQ(dialog, nullptr);
  }
}

TEST_F(DialogPeers, AFormWithoutControlBoxOffersOnlyMovingAndKeepsItsSize) {
  // Bits of the Motif hints: the first two belong to the flags in hints[0], which say whether the
  // functions and decorations fields count, and kMove to the functions in hints[1].
  enum : std::uint32_t { kFunctionsGiven = 1, kDecorationsGiven = 2, kMove = 4 };
  for (const bool control_box : {false, true}) {
    SCOPED_TRACE(control_box ? "control box" : "none");
    Dialog dialog;
    dialog.SetControlBox(control_box);
    Attach(dialog);
    ShowAndWait(dialog);
    QWidget& window = *WindowOf(dialog);
    EXPECT_EQ(window.windowTitle(), "ページ ジャンプ");
    // Qt knows the title at once, but the X server receives it later, so the window's own property
    // is awaited separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return x_.Title(window.winId()) == "ページ ジャンプ"; }));
    EXPECT_EQ(window.size(), QSize(414, 375));
    EXPECT_TRUE(HasAtom(window.winId(), "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
    const std::vector<std::uint32_t> hints = Property(window.winId(), "_MOTIF_WM_HINTS");
    // The checks below read up to hints[2], and Property() returns an empty vector when the
    // property is not there.
    ASSERT_GE(hints.size(), 3u);
    const bool move_only = (hints[0] & kFunctionsGiven) && hints[1] == kMove;
    EXPECT_EQ(move_only, !control_box);
    // A fixed size is expressed as equal minimum and maximum sizes.
    EXPECT_EQ(window.minimumSize() == window.maximumSize(), !control_box);
    EXPECT_EQ(HasAtom(window.winId(), "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"),
              control_box);
    if (control_box) continue;
    EXPECT_TRUE(hints[0] & kDecorationsGiven);
    EXPECT_EQ(hints[2], 2u | 8u);  // border and title, no menu, minimise or maximise button
    // This flag turns off Qt's default title bar hints, so that leaving out the close button below
    // has an effect.
    EXPECT_TRUE(window.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    // Its size follows the form, and stays fixed.
    dialog.Move(dialog.left(), dialog.top(), 300 * kTwips, 200 * kTwips);
    // The designed frame takes 6 by 25 pixels off the form's size: 300 x 200 leaves 294 x 175,
    // just as 420 x 400 gave 414 x 375 above.
    EXPECT_EQ(window.minimumSize(), QSize(294, 175));
    EXPECT_EQ(window.maximumSize(), QSize(294, 175));
  }
}

TEST_F(DialogPeers, AFramedFormIsPlacedByTheCornerOfTheWindowManagersFrame) {
  Dialog dialog;  // at (200, 100)
  Attach(dialog);
  ShowAndWait(dialog);
  const auto window = static_cast<test::XWindow>(WindowOf(dialog)->winId());
  // The window manager moves the frame in its own time, so the corner is polled rather than read
  // once.
  const auto frame_at = [&](test::Point corner) {
    return QTest::qWaitFor([&] { return x_.FrameOf(window).origin == corner; });
  };
  EXPECT_TRUE(frame_at({200, 100})) << x_.FrameOf(window);
  const test::Frame frame = x_.FrameOf(window);
  EXPECT_GT(frame.size.y, WindowOf(dialog)->height()) << "no caption";
  // SizeOnScreen counts the window manager's real frame, in twips, and not the designed one.
  const WindowSize on_screen = platform().toolkit.SizeOnScreen(dialog);
  EXPECT_EQ(on_screen.width, frame.size.x * kTwips);
  EXPECT_EQ(on_screen.height, frame.size.y * kTwips);

  // What is no move leaves it where it is.
  dialog.SetCaption("アプリケーションコピー");
  // A new caption should cause no move, so there is nothing to wait for but time in which a wrong
  // one would show.
  QTest::qWait(300);
  EXPECT_EQ(x_.FrameOf(window).origin, (test::Point{200, 100}));
  dialog.Move(300 * kTwips, 250 * kTwips);
  EXPECT_TRUE(frame_at({300, 250})) << x_.FrameOf(window);

  // Moved by another program, by its frame as a pager moves it: the form
  // learns where the frame's corner went.
  host::X11Desktop pager;
  // The frame's own size is passed back, so only its position changes.
  pager.MoveResize(window, 120, 80, frame.size.x, frame.size.y);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.left() == 120 * kTwips; })) << dialog.left();
  EXPECT_EQ(dialog.top(), 80 * kTwips);
  // Learning the new place must not make the form move its window again, for instance by the
  // thickness of the frame.
  EXPECT_EQ(x_.FrameOf(window).origin, (test::Point{120, 80}));
}

TEST_F(DialogPeers, ShowModalRunsUntilTheFormGoesAndBlocksOtherForms) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "unloaded");
    // This form covers x from 10 to 430 and the modal one starts at 500, so neither hides the
    // other's button from the pointer.
    Dialog other("Other", 10);
    int other_clicks = 0, ticks = 0;
    other.ok.on_click = [&] { ++other_clicks; };
    other.timer.on_timer = [&] { ++ticks; };
    other.timer.SetInterval(20);
    Attach(other);
    ShowAndWait(other);

    auto modal = std::make_unique<Dialog>("Modal", 500);
    modal->ok.on_click = [&] {
      if (destroy) {
        // The handler belongs to a button of the form destroyed here, so nothing that uses its
        // captures may follow.
        modal.reset();
      } else {
        modal->Unload();
      }
    };
    Attach(*modal);
    const QPointer<QWidget> modal_window = WindowOf(*modal);
    bool modal_was_shown = false;
    // ShowModal does not return until the form has gone, so the steps are queued beforehand and
    // run inside its event loop.
    QTimer::singleShot(0, [&] {
      // Leaving here keeps modal_was_shown false and the form open; the rescue timer then ends the
      // wait.
      if (!QTest::qWaitForWindowExposed(modal_window)) return;
      modal_was_shown = QApplication::activeModalWidget() == modal_window;
      AfterDoubleClickTime();
      Click(*WidgetOf(other.ok));
      const int ticked = ticks;
      // At 20 ms an interval, the four ticks awaited also give the click on the blocked form time
      // to arrive before the count is checked.
      EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > ticked + 3; }));  // timers go on
      EXPECT_EQ(other_clicks, 0);
      AfterDoubleClickTime();
      Click(*WidgetOf(modal->ok));
    });
    // Should the pointer not reach the form, the test fails rather than hangs.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
      ADD_FAILURE() << "the modal form stayed";
      if (modal) modal->Unload();
    });
    rescue.start(20000);
    platform().toolkit.ShowModal(*modal);
    EXPECT_TRUE(modal_was_shown);
    // Unloading may leave the window in place but hidden, while destroying the form deletes it;
    // either ends the modal showing.
    EXPECT_TRUE(modal_window.isNull() || !modal_window->isVisible());
    EXPECT_EQ(modal == nullptr, destroy);
    if (modal) {
      // Shown no more, even when asked.
      modal->Show();
      QTest::qWait(50);
      EXPECT_FALSE(modal_window->isVisible());
    }

    AfterDoubleClickTime();
    // With the modal form gone, the same click that was blocked before must work again.
    Click(*WidgetOf(other.ok));
    EXPECT_TRUE(QTest::qWaitFor([&] { return other_clicks == 1; }));
  }
}

TEST_F(DialogPeers, ShowModalOfAShownFormRaisesTheFailure) {
  Dialog dialog;
  Attach(dialog);
  ShowAndWait(dialog);
  // Caught by hand rather than with EXPECT_THROW, because the kind of the failure matters as well
  // as its type.
  try {
    platform().toolkit.ShowModal(dialog);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind(), FailureKind::kFormShownModally);
  }
  // The refused call must not leave the shown window modal.
  EXPECT_FALSE(WindowOf(dialog)->isModal());
}

TEST_F(DialogPeers, SendKeysTypesCharactersAndNamedKeysIntoTheFocusedControl) {
  Dialog dialog;
  std::vector<int> keys;
  dialog.text.on_key_press = [&](std::int16_t& key_ascii) { keys.push_back(key_ascii); };
  Attach(dialog);
  ShowAndWait(dialog);
  FocusAndWait(dialog.text);
  platform().runtime.SendKeys("7a{ENTER}{esc}{TAB}");
  EXPECT_TRUE(keys.empty());  // they come once the sender has returned, as typed ones do
  // The Tab is sent last, so once the focus has reached the button the keys before it have been
  // handled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == WidgetOf(dialog.ok); }));
  // Enter and Escape arrive as the codes 13 and 27. The Tab moves the focus and raises no key
  // press.
  EXPECT_EQ(keys, (std::vector<int>{'7', 'a', 13, 27}));
  EXPECT_EQ(dialog.text.text(), "7a");

  // In turn: two names that are not accepted, a brace that is never closed, and a pair of braces
  // with no name.
  for (const char* wrong : {"{F13}", "{HOME}", "{F1", "x{}"}) {
    EXPECT_THROW(platform().runtime.SendKeys(wrong), std::invalid_argument) << wrong;
  }
}

TEST_F(DialogPeers, SentF1OpensTheHelpFileAsATypedOneDoes) {
  peer_test::HelpViewer viewer(platform().runtime);
  Dialog dialog;
  Attach(dialog);
  ShowAndWait(dialog);
  FocusAndWait(dialog.ok);
  platform().runtime.SendKeys("{F1}");
  // What was started is compared whole: the recorder first, then the help file as its only
  // argument.
  EXPECT_EQ(viewer.AwaitStart(),
            (std::vector<std::string>{test::kRecorder, peer_test::HelpViewer::kHelpFile}));
}

}  // namespace
}  // namespace poko::dialog_test
