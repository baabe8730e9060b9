/*
 * Checks the options dialog, and the check box and line controls it is built from, against a
 * program running on fakes. Stored settings go in before Start(), and opening the dialog sets its
 * boxes from them, which runs the same click handlers a user's click does. A click updates the
 * shared flag and the stored string at once and may uncheck other boxes, so tests look at both
 * places. The window arrangement, the check that hide mode has an action and the showing of the
 * mascot wait for the OK button, which is CmdCancel.
 */
#include "clock/form_kakusyu_settei.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TestApp;
using testing::WindowPosCall;

// The fake scheme pictures' faces.
constexpr std::uint32_t kLightFace = 0xFFC0C0C0, kDarkFace = 0xFF808080;

// Holds one program per test. Where the cases of a test need different settings at the start, the
// test builds a separate TestApp for each, because a store changed after Start() would come too
// late.
class Options : public ::testing::Test {
 protected:
  // Starts the program over a store holding these CheckValue options.
  void Start(const std::vector<std::pair<std::string, std::string>>& options = {}) {
    for (const auto& [key, value] : options) t.store().Save("CheckValue", key, value);
    ASSERT_TRUE(t.Start());
  }
  // Loads the dialog, or returns the one already loaded. After OK has unloaded it, a test must
  // call this again to get a freshly loaded dialog.
  FormKakusyuSettei& Open() { return t.app().forms.kakusyu_settei(); }
  // The fallback text tells an option that was never written from one stored as "0", which several
  // tests depend on.
  std::string Stored(const std::string& key, const std::string& section = "CheckValue") {
    return t.store().Get(section, key, "(missing)");
  }
  // The check box's click, as the user makes it.
  static void Click(CheckBox& box) { box.UserClicked(); }

  TestApp t;
};

// The box starts unchecked, so setting 0 runs nothing, the first 1 runs the click and the second 1
// does not. The two user clicks then go to 0 and back to 1, which gives 1, 0, 1.
TEST(CheckBox, SettingTheValueRunsTheClickOnlyWhenItChanges) {
  Form form("Form");
  CheckBox box(form, "Box");
  std::vector<std::int16_t> clicks;
  // Reads the value from inside the handler, so the box has to hold its new value before the click
  // runs.
  box.on_click = [&] { clicks.push_back(box.value()); };
  box.SetValue(CheckBox::kUnchecked);
  box.SetValue(CheckBox::kChecked);
  box.SetValue(CheckBox::kChecked);
  box.UserClicked();
  box.UserClicked();
  EXPECT_EQ(clicks, (std::vector<std::int16_t>{1, 0, 1}));
  // A check box here takes 0 or 1. The values just outside must throw before anything changes: the
  // box stays checked and the count of clicks stays at 3.
  for (std::int16_t wrong : {-1, 2}) {
    try {
      box.SetValue(wrong);
      ADD_FAILURE() << wrong << " was taken";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::kInvalidPropertyValue);
    }
  }
  EXPECT_EQ(box.value(), CheckBox::kChecked);
  EXPECT_EQ(clicks.size(), 3u);
}

TEST(Line, ItsPlaceIsTheRectangleBetweenItsEnds) {
  Form form("Form");
  Line line(form, "Line");
  // The first end lies right of and below the second. The rectangle takes the smaller coordinates,
  // 180 and 1080, and the distances 2220 - 180 = 2040 and 1095 - 1080 = 15, while the ends
  // themselves keep the order they were given in.
  line.SetEnds(2220, 1095, 180, 1080);
  EXPECT_EQ(line.left(), 180);
  EXPECT_EQ(line.top(), 1080);
  EXPECT_EQ(line.width(), 2040);
  EXPECT_EQ(line.height(), 15);
  EXPECT_EQ(line.x1(), 2220);
  EXPECT_EQ(line.y2(), 1080);
}

TEST_F(Options, OpensWiderCentredAndAsLaidOut) {
  // A screen of 1024 x 768 pixels at 15 units each. It is set before the dialog opens, since the
  // centring is worked out then.
  t.fakes.toolkit.screen = {1024 * 15.0, 768 * 15.0, 15, 15};
  // The amount by which the window on screen differs from the form's own size: 30 wider and 15
  // lower in height. Centring has to use the size on screen.
  t.fakes.toolkit.frame_difference = {30, -15};
  Start();
  FormKakusyuSettei& dialog = Open();
  EXPECT_EQ(dialog.caption(), "ぽこぽこ設定");
  EXPECT_FALSE(dialog.control_box());
  // The inside, 5100 x 4515 once open, with the designed frame round it.
  EXPECT_EQ(dialog.width(), 5100 + 2 * 3 * 15);
  EXPECT_EQ(dialog.height(), 4515 + (2 * 3 + 19) * 15);
  // The width is 5190, or 5220 on screen, so the left edge is (15360 - 5220) / 2 = 5070. Centring
  // by the form's own width would be 15 off.
  EXPECT_EQ(dialog.left(), (1024 * 15 - (dialog.width() + 30)) / 2);
  EXPECT_EQ(dialog.top(), (768 * 15 - (dialog.height() - 15)) / 2);

  struct Row {
    const Control& control;
    // nullptr means the control sits directly on the form. Otherwise left and top count from the
    // container's corner: CmdKakure(4) is at 1740 although PD(1) itself starts at 2700.
    const Control* container;
    double left, top, width, height;
  };
  const Row rows[] = {
      {dialog.CmdBtn, &dialog.PD(0), 180, 180, 324, 324},
      {dialog.CmbEx, &dialog.PD(0), 420, 1500, 1755, 315},
      {dialog.ChkLtSetFocus, &dialog.PD(0), 180, 3600, 2055, 195},
      {dialog.Line1(1), &dialog.PD(0), 180, 1095, 2040, 0},
      {dialog.ChkTemae, nullptr, 2640, 180, 1692, 264},
      {dialog.PD(1), nullptr, 2700, 1260, 2175, 1785},
      {dialog.CmdKakure(4), &dialog.PD(1), 1740, 720, 345, 345},
      {dialog.CmdKakure(6), &dialog.PD(1), 900, 1380, 345, 345},
      {dialog.Legend(3), &dialog.PD(1), 780, 780, 915, 195},
      {dialog.ChkSwim, nullptr, 4140, 3540, 735, 270},
      {dialog.ShBack, nullptr, 1740, 4140, 675, 315},
      {dialog.CmdCancel, nullptr, 4380, 4140, 495, 315},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.control.container(), row.container) << row.control.name();
    EXPECT_EQ(row.control.left(), row.left) << row.control.name();
    EXPECT_EQ(row.control.top(), row.top) << row.control.name();
    EXPECT_EQ(row.control.width(), row.width) << row.control.name();
    EXPECT_EQ(row.control.height(), row.height) << row.control.name();
  }
  EXPECT_EQ(dialog.Line1(0).border_color(), kWhite);
  EXPECT_EQ(dialog.Line1(1).border_color(), kGrey);

  // The pairs hold references, so the dialog's own controls are read. The doubled && in one
  // caption is the usual escape for a single ampersand on screen, and caption() returns it
  // unchanged.
  const std::pair<const CheckBox&, const char*> boxes[] = {
      {dialog.ChkAlarmOff, "ｱﾗｰﾑＯＦＦ"},
      {dialog.ChkAlarmOtoOff, "ｱﾗｰﾑ音OFF"},
      {dialog.ChkFolder, "ﾌｫﾙﾀﾞの強制配置"},
      {dialog.ChkButton, "右ｸﾘｯｸで起動のみ"},
      {dialog.Check, "実行時にアイコン化"},
      {dialog.ChkDD, "D&&D時のﾒｯｾｰｼﾞ表示"},
      {dialog.ChkLtSetFocus, "ｸﾘｯｸなしで手前表示"},
      {dialog.ChkTemae, "常に手前に表示"},
      {dialog.ChkManbo, "常に"},
      {dialog.ChkKakure, "ぽこかくれんぼ機能"},
      {dialog.ChkTask, "ﾀｽｸﾄﾚｲに表示"},
      {dialog.ChkSwim, "泳ぐ"},
  };
  for (const auto& [box, caption] : boxes) EXPECT_EQ(box.caption(), caption) << box.name();
  const std::pair<const Label&, const char*> labels[] = {
      {dialog.Label3(0), "アラーム設定"}, {dialog.Label3(4), "ｴｸｽﾌﾟﾛｰﾗの表示方法"},
      {dialog.Label1, "手前表示"},        {dialog.Legend(1), "そばにでる"},
      {dialog.Legend(3), "ﾎｰﾑにでる"},    {dialog.Legend(2), "かくれる"},
  };
  for (const auto& [label, caption] : labels) EXPECT_EQ(label.caption(), caption) << label.name();
  const std::pair<const CommandButton&, const char*> buttons[] = {
      {dialog.Command1, "?"},
      {dialog.CmdBack, "背景色変更"},
      {dialog.CmdItiSave, "ぽこ位置記憶"},
      {dialog.CmdCancel, "OK"},
  };
  for (const auto& [button, caption] : buttons) EXPECT_EQ(button.caption(), caption);
  // The order matters, because the stored ExpFG is the list index plus one.
  EXPECT_EQ(dialog.CmbEx.items(),
            (std::vector<std::string>{"左右に並べる", "上下に並べる", "格子状に並べる"}));
  EXPECT_EQ(dialog.CmbEx.style(), ComboBox::Style::kList);
  EXPECT_EQ(dialog.ShBack.kind(), Shape::Kind::kRoundedRectangle);
  EXPECT_TRUE(dialog.ShBack.filled());
  EXPECT_EQ(dialog.ShBack.fill_color(), kGrey);  // the main window's dark scheme
  // This panel holds the hide mode's place buttons and shows only while that mode is on, which it
  // is not in an empty store.
  EXPECT_FALSE(dialog.PD(1).visible());
}

TEST_F(Options, OpeningChecksTheBoxesOfTheOptionsThatAreOn) {
  // Options left out here, such as Temae, must show as unchecked, just like those stored as "0".
  Start({{"IconKa", "1"},
         {"AlarmOtoOff", "1"},
         {"DrogDrop", "1"},
         {"Button", "1"},
         {"LtSetFocus", "0"},
         {"Folder", "1"},
         {"Task", "1"},
         {"Swim", "0"}});
  FormKakusyuSettei& dialog = Open();
  const std::pair<const CheckBox&, std::int16_t> boxes[] = {
      {dialog.ChkTemae, 0},       {dialog.Check, 1},     {dialog.ChkAlarmOff, 0},
      {dialog.ChkAlarmOtoOff, 1}, {dialog.ChkManbo, 0},  {dialog.ChkDD, 1},
      {dialog.ChkKakure, 0},      {dialog.ChkButton, 1}, {dialog.ChkLtSetFocus, 0},
      {dialog.ChkFolder, 1},      {dialog.ChkTask, 1},   {dialog.ChkSwim, 0},
  };
  for (const auto& [box, value] : boxes) EXPECT_EQ(box.value(), value) << box.name();
  // Their click handling only wrote the same values again.
  for (const char* key : {"IconKa", "AlarmOtoOff", "DrogDrop", "Button", "Folder", "Task"}) {
    EXPECT_EQ(Stored(key), "1") << key;
  }
  // An unchecked box set to unchecked runs no click, so opening the dialog does not write options
  // that were never stored.
  EXPECT_EQ(Stored("Temae"), "(missing)");
  EXPECT_EQ(Stored("Swim"), "0");
  EXPECT_TRUE(t.shared().Folder);
}

TEST_F(Options, HideModeTurnsOffTheTopmostWindowAndTheMascot) {
  Start({{"Temae", "1"}, {"Manbo", "1"}});
  // The stored Manbo opens the mascot at the start, so its closing further down is a real change.
  ASSERT_TRUE(t.app().mascot.open());
  FormKakusyuSettei& dialog = Open();
  ASSERT_EQ(dialog.ChkTemae.value(), CheckBox::kChecked);
  ASSERT_EQ(dialog.ChkManbo.value(), CheckBox::kChecked);
  // One click has to do it all: turn hide mode on, show its panel and uncheck the two boxes, whose
  // own handlers then store "0".
  Click(dialog.ChkKakure);
  EXPECT_EQ(t.shared().Kakurenbo, 1);
  EXPECT_EQ(Stored("Kakurenbo"), "1");
  EXPECT_TRUE(dialog.PD(1).visible());
  EXPECT_EQ(dialog.ChkTemae.value(), CheckBox::kUnchecked);
  EXPECT_EQ(dialog.ChkManbo.value(), CheckBox::kUnchecked);
  EXPECT_EQ(t.shared().Temae, 0);
  EXPECT_EQ(t.shared().Manbo, 0);
  EXPECT_EQ(Stored("Temae"), "0");
  EXPECT_EQ(Stored("Manbo"), "0");
  // The mascot closes right at the click, whereas showing it waits for OK.
  EXPECT_FALSE(t.app().mascot.open());

  // Either of them back on turns hide mode off again.
  for (CheckBox* box : {&dialog.ChkTemae, &dialog.ChkManbo}) {
    // The first pass ends with hide mode off, so the second has to turn it on again. That unchecks
    // both boxes too, so the click below checks the one under test.
    if (dialog.ChkKakure.value() == CheckBox::kUnchecked) Click(dialog.ChkKakure);
    ASSERT_EQ(t.shared().Kakurenbo, 1);
    Click(*box);
    EXPECT_EQ(dialog.ChkKakure.value(), CheckBox::kUnchecked) << box->name();
    EXPECT_EQ(Stored("Kakurenbo"), "0") << box->name();
    EXPECT_FALSE(dialog.PD(1).visible()) << box->name();
  }
}

TEST_F(Options, FlagsThatContradictEachOtherAreSettledAtTheOpening) {
  // Hide mode comes after the topmost window in the opening order: it wins.
  Start({{"Temae", "1"}, {"Kakurenbo", "1"}});
  FormKakusyuSettei& dialog = Open();
  EXPECT_EQ(dialog.ChkKakure.value(), CheckBox::kChecked);
  EXPECT_EQ(dialog.ChkTemae.value(), CheckBox::kUnchecked);
  // The opening alone has rewritten the store: Temae was checked first, then hide mode's click
  // unchecked it and its handler stored "0".
  EXPECT_EQ(Stored("Temae"), "0");
  EXPECT_TRUE(dialog.PD(1).visible());
}

TEST_F(Options, EachPlainBoxStoresItsOptionAsItIsClicked) {
  Start();
  FormKakusyuSettei& dialog = Open();
  Shared& shared = t.shared();
  const struct {
    CheckBox& box;
    const char* key;
    // A function rather than a value, so that each call reads the shared flag as it stands after
    // the latest click.
    std::function<int()> flag;
  } cases[] = {
      {dialog.ChkAlarmOff, "AlarmOff", [&] { return shared.AlarmOff; }},
      {dialog.ChkAlarmOtoOff, "AlarmOtoOff", [&] { return shared.AlarmOtoOff; }},
      {dialog.ChkButton, "Button", [&] { return shared.Button; }},
      {dialog.Check, "IconKa", [&] { return shared.IconKa; }},
      {dialog.ChkDD, "DrogDrop", [&] { return shared.DrogDrop; }},
      {dialog.ChkLtSetFocus, "LtSetFocus", [&] { return shared.LtSetFocus; }},
      // Held as true (-1) or false, stored as "1" or "0".
      {dialog.ChkFolder, "Folder", [&] { return shared.Folder ? -1 : 0; }},
  };
  for (const auto& c : cases) {
    const int on = std::string(c.key) == "Folder" ? -1 : 1;
    // A box may be checked even with an empty store, so the expected values follow from where it
    // starts. The second click must bring back the first state.
    const bool was_on = c.box.value() == CheckBox::kChecked;
    Click(c.box);
    EXPECT_EQ(c.flag(), was_on ? 0 : on) << c.key;
    EXPECT_EQ(Stored(c.key), was_on ? "0" : "1") << c.key;
    Click(c.box);
    EXPECT_EQ(c.flag(), was_on ? on : 0) << c.key;
    EXPECT_EQ(Stored(c.key), was_on ? "1" : "0") << c.key;
  }
}

TEST_F(Options, OkWithHideModeButNoActionTurnsHideModeOff) {
  struct Case {
    const char* k5;  // the stored action of the bottom-left corner
    const char* stored_after;
  };
  // A stored action outside 0..3 is no action.
  const Case cases[] = {{"0", "0"}, {"9", "0"}, {"-1", "0"}, {"2", "1"}};
  for (const Case& c : cases) {
    TestApp fresh;
    // Only this place gets an action; the others are not stored and count as none. So K5 alone
    // decides whether hide mode survives OK.
    fresh.store().Save("Kakurenbo", "K5", c.k5);
    ASSERT_TRUE(fresh.Start());
    FormKakusyuSettei& dialog = fresh.app().forms.kakusyu_settei();
    dialog.ChkKakure.UserClicked();
    // The click stores "1" whatever the places hold; the check for an action comes with OK.
    ASSERT_EQ(fresh.store().Get("CheckValue", "Kakurenbo"), "1");
    dialog.CmdCancel.Click();
    EXPECT_TRUE(dialog.unloaded());
    EXPECT_EQ(fresh.store().Get("CheckValue", "Kakurenbo"), c.stored_after) << c.k5;
    // Opening again confirms that the running program, and not just the store, has followed the
    // change.
    EXPECT_EQ(fresh.app().forms.kakusyu_settei().ChkKakure.value(),
              std::string(c.stored_after) == "1" ? CheckBox::kChecked : CheckBox::kUnchecked)
        << c.k5;
  }
}

TEST_F(Options, APlaceButtonStepsThroughTheActionsAndStoresEach) {
  // The unusable 7 counts as 0, so the first click on this place goes to 1 and not to 8.
  t.store().Save("Kakurenbo", "K2", "7");  // hand-edited: acts as no action
  Start();
  FormKakusyuSettei& dialog = Open();
  const Picture none;
  // In click order: the first click gives action 1 with the ImOn picture, the second 2 with
  // ImHome, the third 3 with ImOff, and the fourth returns to 0 with no picture.
  const Picture* pictures[] = {&dialog.ImOn.picture(), &dialog.ImHome.picture(),
                               &dialog.ImOff.picture(), &none};
  for (int place : {3, 2}) {
    EXPECT_TRUE(dialog.CmdKakure(place).picture().empty()) << place;
    for (int click = 1; click <= 4; ++click) {
      dialog.CmdKakure(place).Click();
      EXPECT_EQ(t.shared().KakurenboK[static_cast<std::size_t>(place)], click % 4);
      EXPECT_EQ(Stored("K" + std::to_string(place), "Kakurenbo"), std::to_string(click % 4));
      EXPECT_EQ(dialog.CmdKakure(place).picture().pixels, pictures[click - 1]->pixels)
          << place << " after " << click;
    }
  }
  // The opening shows each stored action.
  dialog.CmdKakure(5).Click();
  // Two clicks from no action lead to action 2, whose picture is ImHome; this is what the reopened
  // dialog must show.
  dialog.CmdKakure(5).Click();
  dialog.CmdCancel.Click();
  FormKakusyuSettei& again = Open();
  EXPECT_EQ(again.CmdKakure(5).picture().pixels, again.ImHome.picture().pixels);
  // Four clicks took place 2 once round to 0, so it is empty again, now from a stored "0".
  EXPECT_TRUE(again.CmdKakure(2).picture().empty());
}

TEST_F(Options, TheBackgroundButtonSwitchesTheSchemeAndBackAgain) {
  Start();
  FormApp& main = t.form();
  FormKakusyuSettei& dialog = Open();
  // The program starts in the dark scheme, so the first step of the loop has to change every value
  // it checks.
  ASSERT_EQ(main.MainBar.surface().pixel(37, 0), kDarkFace);
  struct Step {
    Color colour;
    const char* letter;
    std::uint32_t face;
  };
  for (const Step& step : {Step{kLightGrey, "H", kLightFace}, Step{kGrey, "B", kDarkFace}}) {
    // Cleared before each click, so a text found afterwards was drawn by this switch and not by an
    // earlier one.
    t.fakes.user.texts.clear();
    dialog.CmdBack.Click();
    EXPECT_EQ(dialog.ShBack.fill_color(), step.colour);
    EXPECT_EQ(main.back_color(), step.colour);
    EXPECT_EQ(Stored("FormColor"), step.letter);
    // Exactly one of the two top pictures is visible in either scheme.
    EXPECT_EQ(main.ImTopH.visible(), step.colour == kLightGrey);
    EXPECT_EQ(main.ImTopB.visible(), step.colour == kGrey);
    // The bars take the new scheme's face, and the page label is drawn again.
    EXPECT_EQ(main.MenuBar.surface().pixel(0, 0), step.face) << step.letter;
    EXPECT_EQ(main.MainBar.surface().pixel(37, 0), step.face) << step.letter;
    ASSERT_FALSE(t.fakes.user.texts.empty());
    EXPECT_EQ(t.fakes.user.texts.back().text, "1");
    EXPECT_TRUE(main.visible());
  }
}

TEST_F(Options, ASchemeSwitchKeepsTheRecentViewAndTemplateModeShown) {
  Start();
  FormApp& main = t.form();
  constexpr std::uint32_t kCellPicture = 0xFFA0A0A0;  // the fake menu cells' source
  // The two toggles are set up by hand, without their dialogs. A scheme switch paints the bars
  // with the new face, so what the toggles show is lost unless it is drawn again.
  t.shared().HinaMode = -1;
  main.PaintMenuCell(11, true);
  // Set before the call, which then shows the recent view with page text "0" and keeps "1" as the
  // page to go back to.
  main.RecentView = -1;
  t.app().recent.ToggleRecentView();
  ASSERT_EQ(main.PageText, "0");
  Open().CmdBack.Click();
  EXPECT_EQ(main.RecentView, -1);
  EXPECT_EQ(main.PageText, "0");
  // Were the view toggled a second time by the switch, the remembered page could be overwritten by
  // "0".
  EXPECT_EQ(t.shared().PageBeforeRecent, "1");
  EXPECT_EQ(t.shared().HinaMode, -1);
  // An empty recent list, not the page's empty-slot pictures.
  EXPECT_EQ(main.MainBar.surface().pixel(10, 10), kLightFace);
  // The two toggled cells are painted again; the others show the new face.
  EXPECT_EQ(main.MenuBar.surface().pixel(5, 5), kCellPicture);    // cell 11
  EXPECT_EQ(main.MenuBar.surface().pixel(25, 25), kCellPicture);  // cell 22
  // In a cell number the first digit is the column and the second the row: cell 12 is at x 5, y
  // 25. It was not toggled, so the plain face must show.
  EXPECT_EQ(main.MenuBar.surface().pixel(5, 25), kLightFace);     // cell 12
}

TEST_F(Options, TheArrangementIsTakenByOk) {
  const struct {
    // Stored values 1 to 3 select index 0 to 2. Anything else, or nothing, selects index 1.
    const char* stored;  // nullptr: missing
    int selected;
    const char* stored_before_ok;
  } cases[] = {
      {nullptr, 1, "(missing)"}, {"1", 0, "1"}, {"3", 2, "3"}, {"0", 1, "0"}, {"7", 1, "7"}};
  for (const auto& c : cases) {
    TestApp fresh;
    if (c.stored != nullptr) fresh.store().Save("CheckValue", "ExpFG", c.stored);
    ASSERT_TRUE(fresh.Start());
    FormKakusyuSettei& dialog = fresh.app().forms.kakusyu_settei();
    const std::string name = c.stored == nullptr ? "missing" : c.stored;
    EXPECT_EQ(dialog.CmbEx.list_index(), c.selected) << name;
    // Opening must not correct the store: a "7" is still there although the list shows the second
    // entry, and only OK replaces it with "2".
    EXPECT_EQ(fresh.store().Get("CheckValue", "ExpFG", "(missing)"), c.stored_before_ok) << name;
    dialog.CmdCancel.Click();
    EXPECT_EQ(fresh.store().Get("CheckValue", "ExpFG"), std::to_string(c.selected + 1)) << name;
    EXPECT_EQ(fresh.shared().ExpFG, c.selected + 1) << name;
  }
  // The same rule for a selection changed while the dialog is open, this time on the fixture's own
  // program.
  Start();
  FormKakusyuSettei& dialog = Open();
  dialog.CmbEx.SetListIndex(0);
  EXPECT_EQ(Stored("ExpFG"), "(missing)");  // nothing until OK
  dialog.CmdCancel.Click();
  EXPECT_EQ(Stored("ExpFG"), "1");
}

TEST_F(Options, TheTrayBoxesNeedANotificationArea) {
  // Has to be set before Start(), as the options ask for the tray from the beginning.
  t.fakes.toolkit.notification_area = false;
  Start({{"Task", "1"}, {"Swim", "1"}});
  FormKakusyuSettei& dialog = Open();
  for (const CheckBox* box : {&dialog.ChkTask, &dialog.ChkSwim}) {
    EXPECT_FALSE(box->enabled()) << box->name();
    EXPECT_EQ(box->value(), CheckBox::kUnchecked) << box->name();
  }
  // The disabled boxes show unchecked although both options are on. OK must not take that for the
  // user's choice, or the settings would be lost on a desktop without a notification area.
  dialog.CmdCancel.Click();
  EXPECT_EQ(Stored("Task"), "1");
  EXPECT_EQ(Stored("Swim"), "1");
  EXPECT_EQ(t.shared().Task, 1);

  // With one the boxes show the options and switch the tray icon.
  t.fakes.toolkit.notification_area = true;
  // The notification area is looked at on each opening, so the new dialog has its boxes enabled
  // without the program being started again.
  FormKakusyuSettei& again = Open();
  EXPECT_TRUE(again.ChkTask.enabled());
  EXPECT_TRUE(again.ChkSwim.enabled());
  EXPECT_EQ(again.ChkTask.value(), CheckBox::kChecked);
  EXPECT_EQ(again.ChkSwim.value(), CheckBox::kChecked);
  EXPECT_TRUE(t.app().tray.loaded());
  // The icon comes and goes with this click and does not wait for OK. The swim option is switched
  // in between, while the icon is gone, and must not bring it back.
  Click(again.ChkTask);
  EXPECT_EQ(Stored("Task"), "0");
  EXPECT_EQ(t.shared().Task, 0);
  EXPECT_FALSE(t.app().tray.loaded());
  Click(again.ChkSwim);
  EXPECT_EQ(Stored("Swim"), "0");
  Click(again.ChkTask);
  EXPECT_EQ(Stored("Task"), "1");
  EXPECT_TRUE(t.app().tray.loaded());
}

// Opening takes a topmost main window out of the topmost group, and closing puts it back if the
// option is still on. With "1" and the box cleared meanwhile, only the stepping back remains; with
// "0" and the box checked, only the raising.
TEST_F(Options, TheTopmostMainWindowStepsBackWhileTheDialogIsOpen) {
  const struct {
    const char* temae;
    bool click_temae;  // while open
    std::vector<HWND> expected;
  } cases[] = {
      {"1", false, {HWND_NOTOPMOST, HWND_TOPMOST}},
      {"0", false, {}},
      {"0", true, {HWND_TOPMOST}},
      {"1", true, {HWND_NOTOPMOST}},
  };
  for (const auto& c : cases) {
    TestApp fresh;
    fresh.store().Save("CheckValue", "Temae", c.temae);
    ASSERT_TRUE(fresh.Start());
    std::vector<WindowPosCall>& calls = fresh.fakes.user.window_pos;
    // Drops the calls made while the program started, so the list holds just those from the
    // opening to OK.
    calls.clear();
    FormKakusyuSettei& dialog = fresh.app().forms.kakusyu_settei();
    if (c.click_temae) dialog.ChkTemae.UserClicked();
    dialog.CmdCancel.Click();
    std::vector<HWND> seen;
    for (const WindowPosCall& call : calls) {
      // The main window is the only one that may be moved in the window order here.
      EXPECT_EQ(call.hwnd, fresh.form().hwnd());
      seen.push_back(call.insert_after);
    }
    EXPECT_EQ(seen, c.expected) << c.temae << " " << c.click_temae;
  }
}

// The click stores the wish, and the mascot's window opens only once OK has closed the dialog.
TEST_F(Options, OkShowsTheMascotOnTopWhenItIsWanted) {
  Start();
  FormKakusyuSettei& dialog = Open();
  Click(dialog.ChkManbo);
  EXPECT_EQ(Stored("Manbo"), "1");
  EXPECT_FALSE(t.app().mascot.open());  // not before OK
  dialog.CmdCancel.Click();
  EXPECT_TRUE(t.app().mascot.open());
}

TEST_F(Options, ThePositionButtonKeepsTheMainWindowsPlace) {
  Start();
  // 40005 is above 32767, the largest signed 16-bit value, so a position narrowed to that type
  // would come back wrong.
  t.form().Move(40005, 1200);  // past 16 bits, as on a wide screen
  Open().CmdItiSave.Click();
  EXPECT_EQ(t.shared().HomeLeft, 40005);
  EXPECT_EQ(t.shared().HomeTop, 1200);
  // The place is kept under the FormApp section and not with the check box options, and it is
  // stored by the click itself.
  EXPECT_EQ(Stored("Left", "FormApp"), "40005");
  EXPECT_EQ(Stored("Top", "FormApp"), "1200");
}

TEST_F(Options, TheAlarmButtonOpensTheEditorModallyAndHelpSendsF1) {
  Start();
  FormKakusyuSettei& dialog = Open();
  // Runs while the alarm editor is shown modally. FocusFree must be 0 for that time and -1 again
  // afterwards; unloading the form ends the modal show.
  t.fakes.toolkit.modal_steps.push_back([this](Form& form) {
    EXPECT_EQ(t.shared().FocusFree, 0);
    form.Unload();
  });
  dialog.CmdBtn.Click();
  EXPECT_EQ(t.fakes.toolkit.modals, (std::vector<std::string>{"FormAlarmSet"}));
  EXPECT_EQ(t.shared().FocusFree, -1);
  // Only the editor has closed; the options dialog beneath it stays open for further use.
  EXPECT_FALSE(dialog.unloaded());
  dialog.Command1.Click();
  EXPECT_EQ(t.fakes.runtime.sent_keys, (std::vector<std::string>{"{F1}"}));
}

TEST_F(Options, ToolButton19OpensItWithTheLeftOrMiddleButtonWithoutWaiting) {
  Start();
  // The button numbers are those of Visual Basic's mouse events: 1 left, 2 right, 4 middle.
  for (std::int16_t button : {1, 4}) {
    t.app().tool_bar.MouseDown(MouseEvent{button, 0, 370, 10});
    t.app().tool_bar.MouseUp(MouseEvent{button, 0, 372, 12});
    // Must come before the first Open() of each pass, because Open() would load the dialog itself
    // and hide a press that did nothing.
    ASSERT_TRUE(t.app().forms.kakusyu_settei.loaded()) << button;
    EXPECT_TRUE(Open().visible()) << button;
    // No modal show was recorded, so the dialog opens beside the running main window.
    EXPECT_TRUE(t.fakes.toolkit.modals.empty());
    // Unloads the dialog, so that the next pass and the right-button check below start without
    // one.
    Open().CmdCancel.Click();
  }
  // The same spot pressed with the right button shows the filer and must leave the options dialog
  // unloaded.
  t.app().tool_bar.MouseDown(MouseEvent{2, 0, 370, 10});
  t.app().tool_bar.MouseUp(MouseEvent{2, 0, 372, 12});
  EXPECT_FALSE(t.app().forms.kakusyu_settei.loaded());
  EXPECT_TRUE(t.app().forms.filer().visible());
}

}  // namespace
}  // namespace poko
