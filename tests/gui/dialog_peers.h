// What the tests of the dialogs' Qt peers share: one application, a dialog
// laid out in twips with every kind of control, a folder tree for the lists,
// and a fixture that drives real pointer and key events on the X server of
// tests/harness/with_display.sh.
#pragma once

#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/x_client.h"
#include "linux/launch_support.h"
#include "peer_test.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/file_list_boxes.h"
#include "platform/qt/qt_application.h"

namespace poko::dialog_test {

namespace fs = std::filesystem;

constexpr int kTwips = 15;  // twips per pixel at Xvfb's 96 DPI
constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kGreyPixel = 0x808080;
constexpr std::uint32_t kBlackPixel = 0x000000;
const Font kGothic{"ＭＳ ゴシック", 9.75, false};

// A framed dialog without control box, laid out in twips as the designed
// ones are: 414 x 375 pixels inside its designed frame.
class Dialog : public Form {
 public:
  explicit Dialog(std::string name = "Dialog", int left = 200) : Form(std::move(name)) {
    SetCaption("ページ ジャンプ");
    SetControlBox(false);
    SetFont(kGothic);
    Move(left * kTwips, 100 * kTwips, 420 * kTwips, 400 * kTwips);
    for (Control* control : controls()) control->SetFont(kGothic);
    title.Move(60, 120, 1635, 195);
    title.SetCaption("タイトル");
    text.Move(1740, 60, 1440, 315);
    ok.Move(3300, 60, 855, 315);
    ok.SetCaption("ＯＫ");
    raised.Move(4200, 60, 735, 375);
    raised.SetCaption("設定");
    panel.Move(60, 600, 3000, 615);
    panel.SetCaption("1個め");
    panel.SetFont(Font{"ＭＳ ゴシック", 12, false});
    bar.Move(60, 300, 2880, 270);
    bar.SetRange(0, 100);
    bar.SetChanges(1, 10);
    size.Move(3300, 600, 1815, 315);
    for (const char* item : {"標準", "最小化", "最大化"}) size.AddItem(item);
    pattern.Move(3300, 1050, 1935, 315);
    for (const char* item : {"*.EXE", "*.ICO", "*.*"}) pattern.AddItem(item);
    drive.Move(60, 1500, 2835, 315);
    dir.Move(60, 1900, 2835, 3000);
    files.Move(3000, 1900, 2655, 3000);
  }

  Label title{*this, "Title"};
  TextBox text{*this, "Text"};
  CommandButton ok{*this, "Ok"};
  CommandButton raised{*this, "Raised", CommandButton::Look::kRaised};
  Panel panel{*this, "Panel"};
  HScrollBar bar{*this, "Bar", &panel};
  ComboBox size{*this, "Size", ComboBox::Style::kList};
  ComboBox pattern{*this, "Pattern", ComboBox::Style::kEditable};
  DriveListBox drive{*this, "Drive"};
  DirListBox dir{*this, "Dir"};
  FileListBox files{*this, "Files"};
  Timer timer{*this, "Timer"};
};

// A folder tree for the lists: root/a/{b,c} and three files in root.
class FolderTree {
 public:
  FolderTree() : root_(fs::canonical(folder_.path().toStdString())) {
    fs::create_directories(root_ / "a" / "b");
    fs::create_directories(root_ / "a" / "c");
    for (const char* name : {"b.txt", "A.exe", "c.ico"}) std::ofstream(root_ / name) << "x";
  }
  const fs::path& root() const { return root_; }

 private:
  QTemporaryDir folder_;
  fs::path root_;
};

class DialogPeers : public peer_test::PeerTest {
 protected:
  // A press and release of the left button at (x, y) of the widget.
  void Click(const QWidget& widget, QPoint at) const {
    const QPoint on_screen = widget.mapToGlobal(at);
    x_.MovePointer({on_screen.x(), on_screen.y()});
    x_.Button(1, true);
    x_.Button(1, false);
  }
  void Click(const QWidget& widget) const { Click(widget, widget.rect().center()); }
  void DoubleClick(const QWidget& widget, QPoint at) const {
    Click(widget, at);
    // A second press hard on the first release may be lost on its way.
    QTest::qWait(50);
    x_.Button(1, true);
    x_.Button(1, false);
  }
  void Key(const char* keysym) const { x_.TypeKey(keysym); }

  // Lets a double click's interval pass, so that the next press stands alone.
  static void AfterDoubleClickTime() {
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
  }

  // Opens the combo box's list with the pointer and picks a row. The pick's
  // handler may unload the form, and the list goes with it.
  void PickFromList(QComboBox& combo, int row) const {
    AfterDoubleClickTime();
    Click(combo);
    const QPointer<QAbstractItemView> view = combo.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    AfterDoubleClickTime();
    Click(*view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isNull() || !view->isVisible(); }));
  }

  // The row's middle in the list's viewport.
  static QPoint RowCentre(const QListWidget& list, int row) {
    return list.visualItemRect(list.item(row)).center();
  }

  static std::uint32_t Rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
  }

  static xcb_atom_t Atom(const char* name) {
    xcb_connection_t* connection = Connection();
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  // A window property of 32-bit items (cardinals or atoms).
  static std::vector<std::uint32_t> Property(WId window, const char* name) {
    xcb_connection_t* connection = Connection();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                                                Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(items,
                                      items + xcb_get_property_value_length(reply.get()) / 4);
  }
  static bool HasAtom(WId window, const char* property, const char* atom) {
    const std::vector<std::uint32_t> atoms = Property(window, property);
    return std::find(atoms.begin(), atoms.end(), Atom(atom)) != atoms.end();
  }

 private:
  static xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  }
};

}  // namespace poko::dialog_test
