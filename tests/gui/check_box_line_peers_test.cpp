// The peers of check boxes and lines under real pointer events.
#include <QCheckBox>

#include "dialog_peers.h"
#include "platform/check_box.h"
#include "platform/line.h"

namespace poko::dialog_test {
namespace {

// Two boxes that exclude each other, as the options dialog's do, a disabled
// one, and an engraved separator in a panel.
class BoxesForm : public Form {
 public:
  BoxesForm() : Form("BoxesForm") {
    SetControlBox(false);
    SetCaption("チェック");
    SetFont(kGothic);
    Move(300 * kTwips, 150 * kTwips, 300 * kTwips, 200 * kTwips);
    // Members are constructed before this body runs, so the loop can already reach the boxes,
    // panel and lines declared further down.
    for (Control* control : controls()) control->SetFont(kGothic);
    first.Move(150, 150, 2055, 255);
    first.SetCaption("D&&D時のﾒｯｾｰｼﾞ表示");
    second.Move(150, 600, 2055, 255);
    second.SetCaption("常に手前に表示");
    disabled.Move(150, 1050, 2055, 255);
    disabled.SetCaption("ﾀｽｸﾄﾚｲに表示");
    disabled.SetEnabled(false);
    panel.Move(150, 1500, 3000, 900);
    // In pixels the white line runs from (10, 20) to (190, 20), since 2850 / 15 = 190, and the
    // grey one lies directly below it at y = 315 / 15 = 21.
    white.SetEnds(150, 300, 2850, 300);
    white.SetBorderColor(kWhite);
    grey.SetEnds(150, 315, 2850, 315);
    grey.SetBorderColor(kGrey);
    // Testing for kChecked ends the exchange: if unchecking the second box runs its handler, that
    // one finds its box unchecked and leaves this one alone.
    first.on_click = [this] {
      if (first.value() == CheckBox::kChecked) second.SetValue(CheckBox::kUnchecked);
    };
    second.on_click = [this] {
      if (second.value() == CheckBox::kChecked) first.SetValue(CheckBox::kUnchecked);
    };
  }

  CheckBox first{*this, "First"};
  CheckBox second{*this, "Second"};
  CheckBox disabled{*this, "Disabled"};
  Panel panel{*this, "Panel"};
  Line white{*this, "White", &panel};
  Line grey{*this, "Grey", &panel};
};

TEST_F(DialogPeers, ACheckBoxTogglesByItsCaptionAndShowsTheControlsState) {
  BoxesForm form;
  Attach(form);
  ShowAndWait(form);
  auto* first = WidgetOf<QCheckBox>(form.first);
  auto* second = WidgetOf<QCheckBox>(form.second);
  EXPECT_EQ(first->geometry(), QRect(10, 10, 137, 17));
  // The doubled ampersand has to reach Qt unchanged: a single one would mark a shortcut letter,
  // while two are drawn as one "&".
  EXPECT_EQ(first->text(), "D&&D時のﾒｯｾｰｼﾞ表示");

  // The caption takes the click as the square does.
  Click(*first, QPoint(100, 8));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.first.value() == CheckBox::kChecked; }));
  EXPECT_TRUE(first->isChecked());
  AfterDoubleClickTime();
  Click(*second, QPoint(6, 8));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.second.value() == CheckBox::kChecked; }));
  // The other box's handling unchecked the first, on the screen too.
  EXPECT_EQ(form.first.value(), CheckBox::kUnchecked);
  EXPECT_FALSE(first->isChecked());
  EXPECT_TRUE(second->isChecked());

  QImage shown;
  // The screen is polled because painting follows the value later. The image that satisfied the
  // wait stays in shown, so the edge checks below read the same picture.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = OnScreen(*second);
    return Rgb(shown, 7, 8) == kBlackPixel;  // the tick's middle
  })) << "no tick in the checked box";
  EXPECT_EQ(Rgb(shown, 0, 2), kGreyPixel);     // the sunk square's outer edge
  EXPECT_EQ(Rgb(shown, 12, 14), kWhitePixel);  // and its light corner
  EXPECT_TRUE(QTest::qWaitFor([&] { return Rgb(OnScreen(*first), 7, 8) == kWhitePixel; }))
      << "the unchecked box still shows its tick";

  AfterDoubleClickTime();
  Click(*WidgetOf<QCheckBox>(form.disabled));
  // No event is expected here that could be waited for, so a fixed pause gives a wrong toggle time
  // to appear.
  QTest::qWait(300);
  EXPECT_EQ(form.disabled.value(), CheckBox::kUnchecked);
  // A disabled box has the face colour inside its square, where the enabled unchecked box above is
  // white.
  EXPECT_EQ(Rgb(OnScreen(*WidgetOf<QCheckBox>(form.disabled)), 6, 8), kFace);
}

TEST_F(DialogPeers, ALineDrawsOnePixelFromEndToEnd) {
  BoxesForm form;
  Attach(form);
  ShowAndWait(form);
  QWidget& white = *WidgetOf(form.white);
  // Both end pixels belong to the line, so its width is 190 - 10 + 1 = 181.
  EXPECT_EQ(white.geometry(), QRect(10, 20, 181, 1));
  EXPECT_EQ(WidgetOf(form.grey)->geometry(), QRect(10, 21, 181, 1));
  QImage panel;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // The panel is captured rather than the line, so that the pixels around the line can be read
    // too.
    panel = OnScreen(*WidgetOf(form.panel));
    return Rgb(panel, 10, 20) == kWhitePixel;
  })) << "the white line is not drawn";
  for (int x : {10, 100, 190}) {
    EXPECT_EQ(Rgb(panel, x, 20), kWhitePixel) << x;
    EXPECT_EQ(Rgb(panel, x, 21), kGreyPixel) << x;
    EXPECT_EQ(Rgb(panel, x, 19), kFace) << x;
    EXPECT_EQ(Rgb(panel, x, 22), kFace) << x;
  }
  // One pixel beyond either end, 9 and 191, must still be the panel's own.
  EXPECT_EQ(Rgb(panel, 9, 20), kFace);
  EXPECT_EQ(Rgb(panel, 191, 20), kFace);
  // Pointer events pass through the line as if it were not there, so it takes no click from the
  // panel.
  EXPECT_TRUE(white.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace poko::dialog_test
