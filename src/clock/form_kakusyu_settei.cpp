/*
 * Shows the program's options and applies them as they are clicked. Each check box handler writes
 * the shared option and then the store, and some also act on the mascot, the tray icon or another
 * box. Load sets the boxes from the shared options, and since a changed box runs its handler,
 * loading passes through the same code as clicking. The explorer arrangement and the mascot's
 * appearance wait for OkClick, which also drops a hide mode without actions. DialogOpens in Load
 * is paired with DialogCloses on unload.
 */
#include "clock/form_kakusyu_settei.h"

#include <array>
#include <string>

#include "app/app.h"
#include "app/dialog_style.h"
#include "app/error_handling.h"

namespace poko {

namespace {

// The dialog's inside in twips: as designed, and as wide as it opens.
constexpr double kDesignedWidth = 4995;
constexpr double kOpenedWidth = 5100;
constexpr double kHeight = 4515;

constexpr Color kRed{0x000000FF};
constexpr Color kDarkGreen{0x00008000};
constexpr Color kBlue{0x00FF0000};

// The file manager's arrangements, ExpFG 1 to 3; a stored value outside
// them selects the middle one.
constexpr std::array<const char*, 3> kArrangements = {"左右に並べる", "上下に並べる",
                                                      "格子状に並べる"};
// An index into kArrangements, counted from 0, whereas ExpFG counts from 1.
constexpr int kDefaultArrangement = 1;

// Where CmdKakure(i) stands in PD(1), laid out as place i lies on the
// screen's border: 0 the top-left corner, 1 the top edge, 2 the top-right
// corner, 3 and 4 the left and right edges, 5 to 7 the bottom.
struct Place {
  double left, top;
};
// A grid of three columns (60, 900, 1740) and three rows (60, 720, 1380) without its centre. The
// legend stands there: with buttons 345 wide and high it has from 405 to 1740 across and from 405
// to 1380 down.
constexpr std::array<Place, 8> kPlaces = {{{60, 60},
                                           {900, 60},
                                           {1740, 60},
                                           {60, 720},
                                           {1740, 720},
                                           {60, 1380},
                                           {900, 1380},
                                           {1740, 1380}}};

}  // namespace

// Reading the stored values through this keeps ShowAction's index within its four pictures and
// OkClick's sum free of negative terms. 3 stays 3, while 4 and -1 both become 0.
std::int16_t FormKakusyuSettei::HideAction(std::int16_t stored) {
  return stored >= 0 && stored <= 3 ? stored : std::int16_t{0};
}

FormKakusyuSettei::FormKakusyuSettei(App& app) : Form("FormKakusyuSettei"), app_(app) {
  Layout();
  const DialogSize size =
      WithDesignedFrame(kDesignedWidth, kHeight, app_.shared.TwipsX, app_.shared.TwipsY);
  StyleAsDialog(*this, "ぽこぽこ設定", size.width, size.height);
  WireCheckBoxes();
  for (int place = 0; place < 8; ++place) {
    // The place is captured by value, so each button keeps its own number after the loop.
    CmdKakure(place).on_click = [this, place] { KakurePlaceClick(place); };
  }
  CmdBtn.on_click = [this] { AlarmsClick(); };
  Command1.on_click = [this] { app_.platform.runtime.SendKeys("{F1}"); };
  CmdBack.on_click = [this] { BackClick(); };
  CmdItiSave.on_click = [this] { ItiSaveClick(); };
  CmdCancel.on_click = [this] { OkClick(); };
  on_unload = [this] { app_.form_app.DialogCloses(); };
}

void FormKakusyuSettei::Layout() {
  PD(0).Move(60, 60, 2355, 3975);
  CmdBtn.Move(180, 180, 324, 324);
  CmdBtn.SetPicture(app_.OwnPicture("optalarm.png"));
  Label3(0).Move(600, 240, 1275, 195);
  Label3(0).SetCaption("アラーム設定");
  Label3(0).SetForeColor(kRed);
  ChkAlarmOff.Move(840, 480, 1335, 255);
  ChkAlarmOff.SetCaption("ｱﾗｰﾑＯＦＦ");
  ChkAlarmOtoOff.Move(840, 720, 1215, 255);
  ChkAlarmOtoOff.SetCaption("ｱﾗｰﾑ音OFF");
  // Two engraved separators: a white line over a grey one a pixel lower.
  Line1(0).SetEnds(180, 1080, 2220, 1080);
  Line1(0).SetBorderColor(kWhite);
  Line1(1).SetEnds(180, 1095, 2220, 1095);
  Line1(1).SetBorderColor(kGrey);
  Label3(4).Move(180, 1200, 1995, 195);
  Label3(4).SetCaption("ｴｸｽﾌﾟﾛｰﾗの表示方法");
  Label3(4).SetForeColor(kDarkGreen);
  CmbEx.Move(420, 1500, 1755, 315);
  CmbEx.SetBackColor(kLightGrey);
  Line1(3).SetEnds(180, 1980, 2220, 1980);
  Line1(3).SetBorderColor(kWhite);
  Line1(2).SetEnds(180, 1995, 2220, 1995);
  Line1(2).SetBorderColor(kGrey);
  ChkFolder.Move(180, 2160, 2055, 255);
  ChkFolder.SetCaption("ﾌｫﾙﾀﾞの強制配置");
  ChkButton.Move(180, 2520, 2055, 255);
  ChkButton.SetCaption("右ｸﾘｯｸで起動のみ");
  Check.Move(180, 2880, 2055, 255);
  Check.SetCaption("実行時にアイコン化");
  ChkDD.Move(180, 3240, 2055, 255);
  // By the Windows caption convention a doubled ampersand shows as one; a single one would mark an
  // access key.
  ChkDD.SetCaption("D&&D時のﾒｯｾｰｼﾞ表示");
  ChkLtSetFocus.Move(180, 3600, 2055, 195);
  ChkLtSetFocus.SetCaption("ｸﾘｯｸなしで手前表示");

  ChkTemae.Move(2640, 180, 1692, 264);
  ChkTemae.SetCaption("常に手前に表示");
  Command1.Move(4560, 120, 315, 315);
  Command1.SetCaption("?");
  ChkManbo.Move(2640, 600, 675, 255);
  ChkManbo.SetCaption("常に");
  Image2(0).Move(3360, 600, 330, 330);
  Image2(0).SetPicture(app_.OwnPicture("optmascot.png"));
  Label1.Move(3780, 645, 855, 225);
  Label1.SetCaption("手前表示");
  Label1.SetForeColor(kBlue);
  ChkKakure.Move(2640, 1020, 2175, 195);
  ChkKakure.SetCaption("ぽこかくれんぼ機能");
  PD(1).Move(2700, 1260, 2175, 1785);
  // KakureClick shows the panel while hide mode is on.
  PD(1).SetVisible(false);
  for (int place = 0; place < 8; ++place) {
    const Place& at = kPlaces[static_cast<std::size_t>(place)];
    CmdKakure(place).Move(at.left, at.top, 345, 345);
  }
  ImOn.Move(480, 480, 255, 255);
  ImOn.SetPicture(app_.OwnPicture("opton.png"));
  // The legend's indices are not the action numbers: action 2 (ImHome) goes with Legend(3) and
  // action 3 (ImOff) with Legend(2).
  Legend(1).Move(720, 495, 975, 195);
  Legend(1).SetCaption("そばにでる");
  ImHome.Move(480, 780, 255, 255);
  ImHome.SetPicture(app_.OwnPicture("opthome.png"));
  Legend(3).Move(780, 780, 915, 195);
  Legend(3).SetCaption("ﾎｰﾑにでる");
  ImOff.Move(480, 1080, 255, 255);
  ImOff.SetPicture(app_.OwnPicture("optoff.png"));
  Legend(2).Move(720, 1080, 795, 195);
  Legend(2).SetCaption("かくれる");
  ChkTask.Move(2640, 3240, 1515, 270);
  ChkTask.SetCaption("ﾀｽｸﾄﾚｲに表示");
  // Stays disabled, like ChkSwim, unless Load finds a notification area.
  ChkTask.SetEnabled(false);
  Image2(1).Move(4140, 3230, 330, 330);
  Image2(1).SetPicture(app_.OwnPicture("opttray.png"));
  ChkSwim.Move(4140, 3540, 735, 270);
  ChkSwim.SetCaption("泳ぐ");
  ChkSwim.SetEnabled(false);

  CmdBack.Move(60, 4140, 1335, 315);
  CmdBack.SetCaption("背景色変更");
  ShBack.Move(1740, 4140, 675, 315);
  ShBack.SetKind(Shape::Kind::kRoundedRectangle);
  CmdItiSave.Move(2700, 4140, 1335, 315);
  CmdItiSave.SetCaption("ぽこ位置記憶");
  CmdCancel.Move(4380, 4140, 495, 315);
  CmdCancel.SetCaption("OK");
}

void FormKakusyuSettei::StoreOption(const char* key, std::int16_t value) {
  app_.store.Save("CheckValue", key, std::to_string(value));
}

void FormKakusyuSettei::WireCheckBoxes() {
  Shared& shared = app_.shared;
  // The boxes that set their option and nothing else.
  struct Plain {
    CheckBox& box;
    std::int16_t& flag;
    const char* key;
  };
  for (const Plain& plain :
       {Plain{ChkAlarmOff, shared.AlarmOff, "AlarmOff"},
        Plain{ChkAlarmOtoOff, shared.AlarmOtoOff, "AlarmOtoOff"},
        Plain{ChkButton, shared.Button, "Button"}, Plain{Check, shared.IconKa, "IconKa"},
        Plain{ChkDD, shared.DrogDrop, "DrogDrop"},
        Plain{ChkLtSetFocus, shared.LtSetFocus, "LtSetFocus"}}) {
    // The captures bind to the check box and the shared option themselves, not to the Plain entry,
    // which is gone after the loop. Capturing plain by reference would leave the handler with a
    // dangling reference.
    plain.box.on_click = [this, &box = plain.box, &flag = plain.flag, key = plain.key] {
      flag = box.value();
      StoreOption(key, flag);
    };
  }
  // Held as true or false, stored as "1" or "0" like the others.
  ChkFolder.on_click = [this] {
    app_.shared.Folder = ChkFolder.value() == CheckBox::kChecked;
    StoreOption("Folder", ChkFolder.value());
  };
  ChkTemae.on_click = [this] { TemaeClick(); };
  ChkManbo.on_click = [this] { ManboClick(); };
  ChkKakure.on_click = [this] { KakureClick(); };
  ChkTask.on_click = [this] { TaskClick(); };
  ChkSwim.on_click = [this] { SwimClick(); };
}

void FormKakusyuSettei::Load() {
  Shared& shared = app_.shared;
  app_.form_app.DialogOpens();
  const DialogSize size = WithDesignedFrame(kOpenedWidth, kHeight, shared.TwipsX, shared.TwipsY);
  Move(left(), top(), size.width, size.height);
  ShBack.SetFillColor(app_.form_app.back_color());
  // In this order: a box whose state changes runs its click handling.
  const auto checked = [](bool on) { return on ? CheckBox::kChecked : CheckBox::kUnchecked; };
  // ChkTemae and ChkManbo come before ChkKakure, so hide mode wins over conflicting stored
  // options. With all boxes still unchecked and Temae and Kakurenbo both 1, ChkTemae is checked
  // first; checking ChkKakure then unchecks it again, and TemaeClick stores Temae as 0.
  ChkTemae.SetValue(checked(shared.Temae == 1));
  Check.SetValue(checked(shared.IconKa == 1));
  ChkAlarmOff.SetValue(checked(shared.AlarmOff == 1));
  ChkAlarmOtoOff.SetValue(checked(shared.AlarmOtoOff == 1));
  ChkManbo.SetValue(checked(shared.Manbo == 1));
  ChkDD.SetValue(checked(shared.DrogDrop == 1));
  ChkKakure.SetValue(checked(shared.Kakurenbo == 1));
  ChkButton.SetValue(checked(shared.Button == 1));
  ChkLtSetFocus.SetValue(checked(shared.LtSetFocus == 1));
  ChkFolder.SetValue(checked(shared.Folder));
  if (app_.platform.toolkit.NotificationAreaAvailable()) {
    ChkTask.SetEnabled(true);
    ChkSwim.SetEnabled(true);
    // Before ChkSwim, whose handler passes the swim state to the tray: the icon's own loading has
    // then been tried. Without a notification area both options keep their stored values.
    ChkTask.SetValue(checked(shared.Task == 1));
    ChkSwim.SetValue(checked(shared.Swim == 1));
  }
  for (const char* arrangement : kArrangements) CmbEx.AddItem(arrangement);
  // ExpFG 3 selects index 2; 0 or 7 selects index 1, which OkClick then stores as 2.
  CmbEx.SetListIndex(shared.ExpFG >= 1 && shared.ExpFG <= 3 ? shared.ExpFG - 1
                                                            : kDefaultArrangement);
  for (int place = 0; place < 8; ++place) {
    ShowAction(place, HideAction(shared.KakurenboK[static_cast<std::size_t>(place)]));
  }
  const ScreenMetrics screen = app_.platform.toolkit.Screen();
  // Measured after the resize above, so that the centring uses the dialog's present size on the
  // screen.
  const WindowSize outer = app_.platform.toolkit.SizeOnScreen(*this);
  Move((screen.width - outer.width) / 2, (screen.height - outer.height) / 2);
}

// The main window's stacking changes only when the dialog closes.
void FormKakusyuSettei::TemaeClick() {
  const bool on = ChkTemae.value() == CheckBox::kChecked;
  app_.shared.Temae = on ? 1 : 0;
  StoreOption("Temae", app_.shared.Temae);
  // Runs KakureClick if hide mode was on, which stores that option as off too.
  if (on) ChkKakure.SetValue(CheckBox::kUnchecked);
}

void FormKakusyuSettei::ManboClick() {
  const bool on = ChkManbo.value() == CheckBox::kChecked;
  app_.shared.Manbo = on ? 1 : 0;
  StoreOption("Manbo", app_.shared.Manbo);
  if (on) {
    // The mascot is not shown yet: OkClick does that when the dialog closes. Unchecking, by
    // contrast, closes it at once.
    ChkKakure.SetValue(CheckBox::kUnchecked);
  } else {
    app_.mascot.Close();
  }
}

// Hide mode excludes both the main window kept on top and the mascot.
void FormKakusyuSettei::KakureClick() {
  const bool on = ChkKakure.value() == CheckBox::kChecked;
  app_.shared.Kakurenbo = on ? 1 : 0;
  StoreOption("Kakurenbo", app_.shared.Kakurenbo);
  PD(1).SetVisible(on);
  // Stops the chain between the handlers. Checking ChkTemae unchecks ChkKakure and so comes here
  // with on false; going further would uncheck the ChkTemae just checked.
  if (!on) return;
  ChkTemae.SetValue(CheckBox::kUnchecked);
  ChkManbo.SetValue(CheckBox::kUnchecked);
}

// A tray that cannot take the icon is passed over.
void FormKakusyuSettei::TaskClick() {
  const bool on = ChkTask.value() == CheckBox::kChecked;
  app_.shared.Task = on ? 1 : 0;
  // A failure here does not undo the option: it is stored below as chosen.
  PassOverSilently([&] { on ? app_.tray.Load() : app_.tray.Unload(); });
  StoreOption("Task", app_.shared.Task);
}

void FormKakusyuSettei::SwimClick() {
  app_.shared.Swim = ChkSwim.value();
  StoreOption("Swim", app_.shared.Swim);
  // Without the tray icon the choice is only kept and stored.
  if (app_.shared.Task == 1) app_.tray.SetSwim(app_.shared.Swim == 1);
}

void FormKakusyuSettei::KakurePlaceClick(int place) {
  std::int16_t& stored = app_.shared.KakurenboK[static_cast<std::size_t>(place)];
  // Each click goes one action further: 0, 1, 2, 3 and back to 0, as (3 + 1) % 4 = 0. A stored 9
  // counts as 0 and becomes 1. The reference writes straight into the shared option, which
  // HideMode::Run reads.
  stored = static_cast<std::int16_t>((HideAction(stored) + 1) % 4);
  ShowAction(place, stored);
  app_.store.Save("Kakurenbo", "K" + std::to_string(place), std::to_string(stored));
}

void FormKakusyuSettei::ShowAction(int place, std::int16_t action) {
  // Indexed by the action number, so the order must follow the stored values. Action 0 has no
  // picture and clears the button.
  const std::array<const Image*, 4> pictures = {nullptr, &ImOn, &ImHome, &ImOff};
  const Image* shown = pictures.at(static_cast<std::size_t>(action));
  CmdKakure(place).SetPicture(shown == nullptr ? Picture{} : shown->picture());
}

// The alarm editor makes its own calls of DialogOpens and DialogCloses, which fall between this
// dialog's pair.
void FormKakusyuSettei::AlarmsClick() { app_.forms.ShowModal(app_.forms.alarm_set); }

void FormKakusyuSettei::BackClick() {
  FormApp& main = app_.form_app;
  // The sample's fill colour is the state that is toggled; Load takes it from the main window.
  // Here dark means the scheme being switched to: any fill but kGrey leads to kGrey, ImTopB and
  // "B", and kGrey leads to kLightGrey, ImTopH and "H".
  const bool dark = ShBack.fill_color() != kGrey;
  const Color colour = dark ? kGrey : kLightGrey;
  ShBack.SetFillColor(colour);
  main.SetBackColor(colour);
  PictureBox& shown = dark ? main.ImTopB : main.ImTopH;
  PictureBox& hidden = dark ? main.ImTopH : main.ImTopB;
  main.ShowScheme(shown);
  hidden.SetVisible(false);
  app_.store.Save("CheckValue", "FormColor", dark ? "B" : "H");
  RedrawMainWindow(shown);
  main.Hide();
  main.Show();
}

// The bars' backgrounds are parts of the scheme's picture: taken anew, they
// leave the bars blank, and what they showed is drawn again.
void FormKakusyuSettei::RedrawMainWindow(const PictureBox& scheme) {
  FormApp& main = app_.form_app;
  // Must come first, as it blanks the bars that the calls below fill again.
  main.TakeBarBackgrounds(scheme);
  main.PaintMenuCell(11, app_.shared.HinaMode == -1);
  if (main.RecentView == -1) {
    app_.recent.CloseView();
    main.RecentView = -1;
    app_.recent.ToggleRecentView();
  } else {
    app_.title_strip.ShowPageNo(main.PageText);
    app_.slot_bar.DrawSlotIcons();
  }
  // Painted after the branch, so the cell shows the state RecentView ends up with.
  main.PaintMenuCell(22, main.RecentView == -1);
  // The clock comes back at the next tick.
  main.ClockShow = -1;
  main.LastHover = -1;
}

void FormKakusyuSettei::ItiSaveClick() {
  Shared& shared = app_.shared;
  const FormApp& main = app_.form_app;
  // This is the home that HideMode moves the window to for kAppearHome. The shared values and the
  // stored ones are the same rounded figures.
  shared.HomeTop = ToInt32(main.top());
  shared.HomeLeft = ToInt32(main.left());
  // Together: a home of one new and one old figure would be nowhere.
  app_.store.SaveTogether({{"FormApp", "Top", std::to_string(shared.HomeTop)},
                           {"FormApp", "Left", std::to_string(shared.HomeLeft)}});
}

void FormKakusyuSettei::OkClick() {
  Shared& shared = app_.shared;
  int actions = 0;
  // Hide mode without any action is turned off. The sum is 0 only if each place's action is 0;
  // adding the raw values could let a stray -1 cancel a 1.
  for (std::int16_t stored : shared.KakurenboK) actions += HideAction(stored);
  if (ChkKakure.value() == CheckBox::kChecked && actions == 0) {
    shared.Kakurenbo = 0;
    StoreOption("Kakurenbo", 0);
  }
  // Back from the list's index to ExpFG: index 2 is stored as 3.
  shared.ExpFG = static_cast<std::int16_t>(CmbEx.list_index() + 1);
  StoreOption("ExpFG", shared.ExpFG);
  if (shared.Manbo == 1) app_.mascot.ShowTopmost();
  Unload();
}

}  // namespace poko
