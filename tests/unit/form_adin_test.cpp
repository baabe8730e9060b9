/*
 * Checks the version and add-in dialog: its size and place on a screen of known size, the label
 * that follows the pointer, and the number a button leaves in the shared state. The dialog is
 * created by the first touch through the forms object, so the fake screen has to be set up before
 * that. The handlers are called directly, without a modal run.
 */
#include "bars/form_adin.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;

TEST(FormAdin, OpensCentredWithItsDesignedLayout) {
  TestApp t;
  // 800 x 600 pixels at 15 twips each.
  t.fakes.toolkit.screen = {800 * 15.0, 600 * 15.0, 15, 15};
  t.fakes.toolkit.frame_difference = {-30, 60};  // the window manager's frame differs
  ASSERT_TRUE(t.Start());
  FormAdin& adin = t.app().forms.adin();
  EXPECT_EQ(adin.caption(), "ﾊﾞｰｼﾞｮﾝ情報 ＆ ぽこあどいん");
  EXPECT_TRUE(adin.framed());
  EXPECT_TRUE(adin.control_box());
  EXPECT_TRUE(adin.fixed_frame());
  // The designed inside, 3150 x 4395, with the designed frame round it.
  EXPECT_EQ(adin.width(), 3150 + 2 * 3 * 15);
  // 4395 + 25 * 15 = 4770 twips. The 60 twips of the other frame are not part of this height but
  // do count for centring: the top is (9000 - 4830) / 2 = 2085.
  EXPECT_EQ(adin.height(), 4395 + (2 * 3 + 19) * 15);
  // Centred by the size it takes on the screen.
  EXPECT_EQ(adin.left(), (800 * 15 - (adin.width() - 30)) / 2);
  EXPECT_EQ(adin.top(), (600 * 15 - (adin.height() + 60)) / 2);

  EXPECT_EQ(adin.LbAdin.caption(), "ぽこあどいんユーティリティー");
  EXPECT_EQ(adin.LbAdin.alignment(), Alignment::kCenter);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(adin.CmdAdon(i).left(), 90 + 780 * i);
    EXPECT_EQ(adin.CmdAdon(i).top(), 3720);
  }
  for (int i : {0, 1}) {
    // The two ovals have the same kind and border width and differ in colour, the grey one lying
    // 15 twips right of and 30 below the white one.
    EXPECT_EQ(adin.Shape1(i).kind(), Shape::Kind::kOval);
    EXPECT_EQ(adin.Shape1(i).border_width(), 2);
    EXPECT_EQ(adin.Shape1(i).container(), &adin.SSPanel1);
  }
  EXPECT_EQ(adin.Shape1(0).border_color(), kWhite);
  EXPECT_EQ(adin.Shape1(1).border_color(), kGrey);
  EXPECT_EQ(adin.Shape1(1).left() - adin.Shape1(0).left(), 15);
  EXPECT_EQ(adin.Shape1(1).top() - adin.Shape1(0).top(), 30);
}

TEST(FormAdin, TheLabelNamesTheAddInUnderThePointer) {
  TestApp t;
  ASSERT_TRUE(t.Start());
  FormAdin& adin = t.app().forms.adin();
  const char* texts[] = {"ぽこさいず：ﾃﾞｨﾚｸﾄﾘ調査", "ぽこさーち：時刻で検索", "ぽこかべ：壁紙変更",
                         "ぽこびゅー：ビュアー"};
  for (int i = 0; i < 4; ++i) {
    adin.CmdAdon(i).on_mouse_move(MouseEvent{0, 0, 5, 5});
    EXPECT_EQ(adin.LbAdin.caption(), texts[i]);
  }
  // Puts an add-in's text in the label first, so that the move over the form has something to
  // reset.
  adin.CmdAdon(2).on_mouse_move(MouseEvent{0, 0, 5, 5});
  adin.on_mouse_move(MouseEvent{0, 0, 100, 10});
  EXPECT_EQ(adin.LbAdin.caption(), "ぽこあどいんユーティリティー");
}

TEST(FormAdin, AnAddInButtonHandsBackItsChoiceAndCloses) {
  for (int i = 0; i < 4; ++i) {
    // Each button closes the dialog, so every choice gets an application of its own. The four
    // choices come back as 10 to 13.
    TestApp t;
    ASSERT_TRUE(t.Start());
    FormAdin& adin = t.app().forms.adin();
    adin.CmdAdon(i).Click();
    EXPECT_EQ(t.shared().PassNo, i + 10);
    EXPECT_TRUE(adin.unloaded());
  }
  TestApp t;
  ASSERT_TRUE(t.Start());
  FormAdin& adin = t.app().forms.adin();
  // The help button makes no choice: it sends F1, leaves the dialog open and PassNo at 0.
  adin.CmdBtn.Click();
  EXPECT_EQ(t.fakes.runtime.sent_keys, (std::vector<std::string>{"{F1}"}));
  EXPECT_FALSE(adin.unloaded());
  EXPECT_EQ(t.shared().PassNo, 0);
}

}  // namespace
}  // namespace poko
