// Scroll bars under real pointer and key events: the page jump's narrow one
// and the entry editor's icon bar, as their dialogs lay them out.
#include <chrono>
#include <map>

#include "dialog_peers.h"

namespace poko::dialog_test {
namespace {

// A text box to hold the focus, the page jump's bar (41 x 13 pixels) and
// the entry editor's (85 x 18).
class Bars : public Form {
 public:
  Bars() : Form("Bars") {
    SetCaption("ページ ジャンプ");
    SetControlBox(false);
    Move(200 * kTwips, 100 * kTwips, 200 * kTwips, 120 * kTwips);
    text.Move(120, 60, 615, 315);
    jump.Move(120, 420, 615, 195);
    jump.SetRange(1, 999);
    jump.SetChanges(1, 10);
    jump.SetValue(1);
    icon.Move(120, 900, 1275, 270);
    icon.SetRange(0, 100);
    icon.SetChanges(1, 10);
  }

  TextBox text{*this, "Text"};
  HScrollBar jump{*this, "Jump"};
  HScrollBar icon{*this, "Icon"};
};

class ScrollBars : public DialogPeers {
 protected:
  void SetUp() override {
    for (HScrollBar* bar : {&bars_.jump, &bars_.icon}) {
      bar->on_change = [this, bar] { changes_.push_back(bar->value()); };
    }
    Attach(bars_);
    ShowAndWait(bars_);
  }

  QWidget& Shown(const HScrollBar& bar) { return *WidgetOf(bar); }

  void Press(const QWidget& widget, QPoint at) const {
    const QPoint on_screen = widget.mapToGlobal(at);
    x_.MovePointer({on_screen.x(), on_screen.y()});
    x_.Button(1, true);
  }
  void Release() const { x_.Button(1, false); }
  // Along the bar's middle, a step of a drag.
  void MovePointer(const QWidget& widget, int x) const {
    const QPoint on_screen = widget.mapToGlobal(QPoint(x, widget.height() / 2));
    x_.MovePointer({on_screen.x(), on_screen.y()});
    QTest::qWait(20);
  }

  // No change comes for a while.
  bool StaysStill() {
    const std::size_t seen = changes_.size();
    QTest::qWait(500);
    return changes_.size() == seen;
  }

  // The trough's checkerboard of white and face at (x, y) of a shot.
  static bool Checkered(const QImage& shot, int x, int y) {
    return Rgb(shot, x, y) == ((x + y) % 2 == 0 ? kWhitePixel : kFace);
  }

  Bars bars_;
  std::vector<int> changes_;
};

TEST_F(ScrollBars, ArrowsAndTroughMoveByTheSmallAndLargeChange) {
  enum Where { kLeftArrow, kTroughLeft, kTroughRight, kRightArrow };
  struct Case {
    HScrollBar Bars::*bar;
    int start;
    Where where;
    int value;
  };
  const Case cases[] = {
      {&Bars::jump, 500, kLeftArrow, 499},   {&Bars::jump, 500, kTroughLeft, 490},
      {&Bars::jump, 500, kTroughRight, 510}, {&Bars::jump, 500, kRightArrow, 501},
      {&Bars::jump, 999, kRightArrow, 999},  {&Bars::jump, 5, kLeftArrow, 4},
      {&Bars::icon, 50, kLeftArrow, 49},     {&Bars::icon, 50, kTroughLeft, 40},
      {&Bars::icon, 50, kTroughRight, 60},   {&Bars::icon, 95, kTroughRight, 100},
      {&Bars::icon, 0, kLeftArrow, 0},
  };
  for (const Case& c : cases) {
    HScrollBar& bar = bars_.*c.bar;
    SCOPED_TRACE(bar.name() + " from " + std::to_string(c.start) + " at " +
                 std::to_string(c.where));
    bar.SetValue(c.start);
    changes_.clear();
    const QWidget& shown = Shown(bar);
    const int w = shown.width(), h = shown.height();
    // Arrows are squares; at a middle value the trough shows beside them.
    const int x[] = {h / 2, h + 1, w - h - 2, w - 1 - h / 2};
    AfterDoubleClickTime();
    Click(shown, QPoint(x[c.where], h / 2));
    QTest::qWait(100);
    EXPECT_EQ(bar.value(), c.value);
    EXPECT_EQ(changes_, c.value == c.start ? std::vector<int>{} : std::vector<int>{c.value});
  }
}

TEST_F(ScrollBars, TroughHeldRepeatsUntilTheThumbReachesThePointer) {
  HScrollBar& bar = bars_.icon;
  const QWidget& shown = Shown(bar);
  bar.SetValue(0);
  changes_.clear();
  Press(shown, QPoint(shown.width() / 2, shown.height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes_.size() >= 2; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return StaysStill(); }));
  Release();
  // Stopped under the pointer: neither at the first step nor at the end.
  EXPECT_GT(bar.value(), 10);
  EXPECT_LT(bar.value(), 100);
  for (std::size_t i = 0; i < changes_.size(); ++i) EXPECT_EQ(changes_[i], 10 * (int(i) + 1));
  EXPECT_TRUE(StaysStill());
}

TEST_F(ScrollBars, ArrowHeldRepeatsBySmallChanges) {
  HScrollBar& bar = bars_.jump;
  const QWidget& shown = Shown(bar);
  changes_.clear();
  Press(shown, QPoint(shown.width() - 1 - shown.height() / 2, shown.height() / 2));
  // The press's own step, then one small change a repeat.
  const bool repeated = QTest::qWaitFor([&] { return changes_.size() >= 8; }, 5000);
  Release();
  ASSERT_TRUE(repeated) << changes_.size() << " changes while held";
  for (std::size_t i = 0; i < changes_.size(); ++i) EXPECT_EQ(changes_[i], int(i) + 2);
  EXPECT_TRUE(StaysStill());
}

TEST_F(ScrollBars, DraggedThumbChangesTheValueOnceWhereItIsLetGo) {
  HScrollBar& bar = bars_.icon;
  const QWidget& shown = Shown(bar);
  const int h = shown.height(), w = shown.width();
  bar.SetValue(0);
  changes_.clear();
  AfterDoubleClickTime();
  // The thumb sits right of the left arrow; dragged past the bar's end.
  Press(shown, QPoint(h + 4, h / 2));
  for (int x = h + 12; x <= w + 40; x += 8) MovePointer(shown, x);
  QTest::qWait(100);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(bar.value(), 0);
  // The thumb follows the pointer meanwhile: it is at the right end.
  QImage shot = OnScreen(shown);
  EXPECT_EQ(Rgb(shot, w - h - 1, h / 2), kBlackPixel);
  Release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !changes_.empty(); }));
  EXPECT_EQ(changes_, std::vector<int>{100});

  // Back to the middle of the trough, where the value is about half.
  changes_.clear();
  AfterDoubleClickTime();
  // The square thumb travels the trough less its own length.
  const int grab = w - h - 4, half_way = grab - (w - 3 * h) / 2;
  Press(shown, QPoint(grab, h / 2));
  for (int x = grab - 4; x > half_way; x -= 4) MovePointer(shown, x);
  MovePointer(shown, half_way);
  Release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !changes_.empty(); }));
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_NEAR(changes_[0], 50, 8);
}

TEST_F(ScrollBars, KeysMoveTheFocusedBar) {
  struct Case {
    const char* key;
    int value;
  };
  const Case cases[] = {{"Right", 2}, {"Right", 3}, {"Left", 2},    {"Next", 12},
                        {"Down", 13}, {"Prior", 3}, {"Up", 2},      {"Prior", 1},
                        {"Left", 1},  {"End", 999}, {"Right", 999}, {"Home", 1}};
  HScrollBar& bar = bars_.jump;
  FocusAndWait(bar);
  changes_.clear();
  std::vector<int> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int before = bar.value();
    Key(c.key);
    if (c.value != before) {
      expected.push_back(c.value);
      ASSERT_TRUE(QTest::qWaitFor([&] { return changes_.size() == expected.size(); }));
    } else {
      QTest::qWait(100);
    }
    EXPECT_EQ(bar.value(), c.value);
  }
  EXPECT_EQ(changes_, expected);
  // Other keys go on to the window: Tab moves the focus.
  Key("Tab");
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != &Shown(bar); }));
}

TEST_F(ScrollBars, ThumbIsRaisedWithTroughOnBothSidesAndSquareArrowsAtTheEnds) {
  struct Case {
    HScrollBar Bars::*bar;
    int value;
  };
  const Case cases[] = {{&Bars::jump, 1}, {&Bars::jump, 500}, {&Bars::jump, 999},
                        {&Bars::icon, 0}, {&Bars::icon, 50},  {&Bars::icon, 100}};
  std::map<const HScrollBar*, QImage> before;
  for (const Case& c : cases) {
    HScrollBar& bar = bars_.*c.bar;
    SCOPED_TRACE(bar.name() + " at " + std::to_string(c.value));
    bar.SetValue(c.value);
    const QWidget& shown = Shown(bar);
    const int w = shown.width(), h = shown.height(), y = h / 2;
    QImage shot;
    // The thumb's raised edges: black outside, grey inside at its right.
    auto thumb_right = [&] {
      for (int x = h; x < w - h; ++x) {
        if (Rgb(shot, x, y) == kBlackPixel) return x;
      }
      return -1;
    };
    // Each value of a bar shows differently from the one before.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      shot = OnScreen(shown);
      return shot != before[&bar] && thumb_right() >= 0;
    }));
    before[&bar] = shot;
    // Square arrow buttons, raised, each with its black arrow in the middle.
    for (const int left : {0, w - h}) {
      EXPECT_EQ(Rgb(shot, left, y), kFace) << left;
      EXPECT_EQ(Rgb(shot, left + 1, y), kWhitePixel) << left;
      EXPECT_EQ(Rgb(shot, left + h - 2, y), kGreyPixel) << left;
      EXPECT_EQ(Rgb(shot, left + h - 1, y), kBlackPixel) << left;
      EXPECT_EQ(Rgb(shot, left + h / 2, y), kBlackPixel) << left;
    }
    // Trough where the checkerboard shows in two rows, thumb where it does not.
    std::vector<bool> trough;
    for (int x = h; x < w - h; ++x)
      trough.push_back(Checkered(shot, x, y) && Checkered(shot, x, y + 1));
    const auto first = std::find(trough.begin(), trough.end(), false);
    const auto after = std::find(first, trough.end(), true);
    ASSERT_NE(first, trough.end());
    EXPECT_TRUE(std::all_of(after, trough.end(), [](bool b) { return b; }));
    const int thumb_left = h + static_cast<int>(first - trough.begin());
    const int thumb_end = h + static_cast<int>(after - trough.begin());
    EXPECT_EQ(thumb_end - 1, thumb_right());
    EXPECT_GE(thumb_end - thumb_left, 8);
    EXPECT_LE(thumb_end - thumb_left, h);
    EXPECT_EQ(Rgb(shot, thumb_left + 1, y), kWhitePixel);
    EXPECT_EQ(Rgb(shot, thumb_end - 2, y), kGreyPixel);
    EXPECT_EQ(Rgb(shot, (thumb_left + thumb_end) / 2, h - 1), kBlackPixel);
    // Its place follows the value: at the ends against the arrows, in the
    // middle with trough on both sides.
    const int left_trough = thumb_left - h, right_trough = w - h - thumb_end;
    if (c.value == bar.min()) {
      EXPECT_EQ(left_trough, 0);
    } else if (c.value == bar.max()) {
      EXPECT_EQ(right_trough, 0);
    } else {
      EXPECT_GE(left_trough, 3);
      EXPECT_GE(right_trough, 3);
      EXPECT_LE(std::abs(left_trough - right_trough), 1);
    }
  }
}

}  // namespace
}  // namespace poko::dialog_test
