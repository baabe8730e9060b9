// The dialogs' controls under real pointer and key events.
#include "dialog_peers.h"

namespace poko::dialog_test {
namespace {

TEST_F(DialogPeers, ControlsArePlacedInPixelsFromTwips) {
  Dialog dialog;
  Attach(dialog);
  struct Case {
    const Control& control;
    QRect place;
  };
  // Each place is the twips of Dialog's constructor divided by 15: the title's 60, 120, 1635, 195
  // give 4, 8, 109, 13. Only the file list's top does not divide evenly: 1900 / 15 = 126.7 becomes
  // 127. The bar's place counts from the panel's corner, not the form's.
  const Case cases[] = {
      {dialog.title, QRect(4, 8, 109, 13)},   {dialog.ok, QRect(220, 4, 57, 21)},
      {dialog.raised, QRect(280, 4, 49, 25)}, {dialog.panel, QRect(4, 40, 200, 41)},
      {dialog.bar, QRect(4, 20, 192, 18)},    {dialog.size, QRect(220, 40, 121, 21)},
      {dialog.drive, QRect(4, 100, 189, 21)}, {dialog.files, QRect(200, 127, 177, 200)},
  };
  // The peers have their geometry once attached; the form is not shown in this test.
  for (const Case& c : cases) {
    EXPECT_EQ(WidgetOf(c.control)->geometry(), c.place) << c.control.name();
  }
  // Controls in a panel sit in it.
  EXPECT_EQ(WidgetOf(dialog.bar)->parentWidget(), WidgetOf(dialog.panel));
  // QFontInfo tells which font was really matched, not the one asked for: the form's font name
  // must end up as IPAGothic on this system.
  EXPECT_EQ(QFontInfo(WidgetOf(dialog.ok)->font()).family(), "IPAGothic");
  // 9.75 points at 96 DPI are 9.75 * 96 / 72 = 13 pixels.
  EXPECT_EQ(QFontInfo(WidgetOf(dialog.ok)->font()).pixelSize(), 13);
}

TEST_F(DialogPeers, LabelShowsItsCaptionFromTheTopInItsColours) {
  struct Case {
    Alignment alignment;
    Qt::Alignment shown;
  };
  const Case cases[] = {
      {Alignment::kLeft, Qt::AlignLeft | Qt::AlignTop},
      {Alignment::kRight, Qt::AlignRight | Qt::AlignTop},
      {Alignment::kCenter, Qt::AlignHCenter | Qt::AlignTop},
  };
  Dialog dialog;
  dialog.title.Move(60, 120, 1635, 450);         // 30 pixels high
  // Color keeps blue in its high byte, while Rgb() gives pixels with blue in the low byte, which
  // is where the count below looks for it.
  dialog.title.SetForeColor(Color{0x00FF0000});  // blue
  dialog.title.SetBackColor(kWhite);
  Attach(dialog);
  ShowAndWait(dialog);
  auto* label = WidgetOf<QLabel>(dialog.title);
  EXPECT_EQ(label->text(), "タイトル");
  // The alignment is changed while the label is shown and has to reach the widget at once. The
  // last case leaves the caption centred for the pixel scan.
  for (const Case& c : cases) {
    dialog.title.SetAlignment(c.alignment);
    EXPECT_EQ(label->alignment(), c.shown);
  }
  QImage shown;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = OnScreen(*label);
    // The bottom left corner lies below the letters, so it turns white as soon as the label's
    // background has been painted.
    return Rgb(shown, 0, shown.height() - 1) == kWhitePixel;
  }));
  int blue = 0, lowest = -1;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const std::uint32_t pixel = Rgb(shown, x, y);
      if (pixel == kWhitePixel) continue;
      // Rows are scanned downwards, so this ends as the last row that holds anything but
      // background.
      lowest = y;
      const int b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
      // The margin of 64 leaves out pale edge pixels. Pure blue (0, 0, 255) counts; a faint (192,
      // 192, 255) does not, as 255 is not above 192 + 64.
      if (b > r + 64 && b > g + 64) ++blue;
    }
  }
  EXPECT_GT(blue, 10);
  // Without this check an empty label, with lowest still -1, would pass the next one.
  EXPECT_GE(lowest, 0);
  EXPECT_LT(lowest, 15);  // the letters stay in the first line of a 30-pixel label
}

TEST_F(DialogPeers, RaisedButtonsHaveTheDeeperBevel) {
  struct Case {
    const char* button;
    int x;  // from the left edge (or, negative, from the right), at half height
    std::uint32_t colour;
  };
  // From the left the plain button has one white pixel and then its face; the raised one has a
  // black outline and two white pixels. From the right both begin with black, followed by one grey
  // pixel on the plain button and two on the raised one.
  const Case cases[] = {
      {"Ok", 0, kWhitePixel},      {"Ok", 1, kFace},           {"Ok", 2, kFace},
      {"Ok", -1, kBlackPixel},     {"Ok", -2, kGreyPixel},     {"Ok", -3, kFace},
      {"Raised", 0, kBlackPixel},  {"Raised", 1, kWhitePixel}, {"Raised", 2, kWhitePixel},
      {"Raised", -1, kBlackPixel}, {"Raised", -2, kGreyPixel}, {"Raised", -3, kGreyPixel},
  };
  Dialog dialog;
  Attach(dialog);
  ShowAndWait(dialog);
  QImage ok, raised;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    ok = OnScreen(*WidgetOf(dialog.ok));
    raised = OnScreen(*WidgetOf(dialog.raised));
    return Rgb(ok, ok.width() - 1, ok.height() / 2) == kBlackPixel;
  }));
  for (const Case& c : cases) {
    // The name is compared as a std::string, since == on two const char pointers would compare
    // addresses.
    const QImage& shot = std::string(c.button) == "Ok" ? ok : raised;
    // A negative x counts back from the right edge: -1 on the 57 pixel wide Ok button is column
    // 56.
    const int x = c.x >= 0 ? c.x : shot.width() + c.x;
    EXPECT_EQ(Rgb(shot, x, shot.height() / 2), c.colour) << c.button << " at " << c.x;
  }
}

TEST_F(DialogPeers, ButtonIsPressedByThePointerBySpaceAndByEnter) {
  Dialog dialog;
  int clicks = 0;
  dialog.ok.on_click = [&] { ++clicks; };
  Attach(dialog);
  ShowAndWait(dialog);
  // The key names are X keysym names as TypeKey takes them, so their upper and lower case matter.
  for (const char* how : {"pointer", "space", "Return", "KP_Enter"}) {
    SCOPED_TRACE(how);
    clicks = 0;
    if (std::string(how) == "pointer") {
      AfterDoubleClickTime();
      Click(*WidgetOf(dialog.ok));
    } else {
      FocusAndWait(dialog.ok);
      Key(how);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    // The wait above ends at the first click. The pause lets a second one from the same press or
    // key arrive, which the exact count then catches.
    QTest::qWait(50);
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(DialogPeers, EnterMovesFromATextBoxToTheButtonAndASecondEnterPressesIt) {
  Dialog dialog;
  int clicks = 0;
  dialog.ok.on_click = [&] { ++clicks; };
  // The handler moves the focus while the Enter is still being handled, then sets the code to 0 so
  // that the text box drops the key.
  dialog.text.on_key_press = [&](std::int16_t& key_ascii) {
    if (key_ascii != 13) return;
    dialog.ok.SetFocus();
    key_ascii = 0;
  };
  Attach(dialog);
  ShowAndWait(dialog);
  FocusAndWait(dialog.text);
  Key("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == WidgetOf(dialog.ok); }));
  // The first Enter must not go on to the button that has just received the focus, so a stray
  // click gets time to show up.
  QTest::qWait(50);
  EXPECT_EQ(clicks, 0);
  Key("Return");
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
}

TEST_F(DialogPeers, PickingFromAListFiresClickOnceWithTheIndex) {
  Dialog dialog;
  // The first index is set before the handler is connected, so it leaves no entry in clicks.
  dialog.size.SetListIndex(0);
  std::vector<int> clicks;
  // Recording the index at each click checks two things at once: how often the handler ran and
  // that the new index was already in place when it did.
  dialog.size.on_click = [&] { clicks.push_back(dialog.size.list_index()); };
  Attach(dialog);
  ShowAndWait(dialog);
  auto& combo = *WidgetOf<QComboBox>(dialog.size);
  EXPECT_FALSE(combo.isEditable());
  EXPECT_EQ(combo.currentText(), "標準");

  PickFromList(combo, 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !clicks.empty(); }));
  QTest::qWait(50);
  EXPECT_EQ(clicks, std::vector<int>{2});
  EXPECT_EQ(dialog.size.text(), "最大化");
  EXPECT_EQ(combo.currentIndex(), 2);

  // Set by the program: shown, and the click is the control's own only.
  dialog.size.SetListIndex(1);
  EXPECT_EQ(combo.currentText(), "最小化");
  QTest::qWait(50);
  // The program's change adds exactly one entry. If the peer took the combo box's own change of
  // index for a pick as well, there would be a second 1.
  EXPECT_EQ(clicks, (std::vector<int>{2, 1}));
}

TEST_F(DialogPeers, EditableComboHandsKeysToKeyPressAndKeepsTheTypedText) {
  Dialog dialog;
  std::vector<int> keys;
  int clicks = 0;
  dialog.pattern.on_key_press = [&](std::int16_t& key_ascii) {
    // The code is recorded before it is discarded, so the '1' is found in keys although it is
    // missing from the text.
    keys.push_back(key_ascii);
    if (key_ascii == '1') key_ascii = 0;  // discarded
  };
  dialog.pattern.on_click = [&] { ++clicks; };
  Attach(dialog);
  ShowAndWait(dialog);
  auto& combo = *WidgetOf<QComboBox>(dialog.pattern);
  EXPECT_TRUE(combo.isEditable());
  FocusAndWait(dialog.pattern);

  x_.TypeText("a1b");
  Key("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys.size() == 4; }));
  EXPECT_EQ(keys, (std::vector<int>{'a', '1', 'b', 13}));
  EXPECT_EQ(dialog.pattern.text(), "ab");
  // By default an editable QComboBox adds its text as a new item on Enter, so the count must still
  // be the three items the dialog added.
  EXPECT_EQ(combo.count(), 3);  // typing adds no item

  // Text that names an item is still no pick: neither Enter nor leaving the
  // box clicks it.
  dialog.pattern.SetText("*.*");
  EXPECT_EQ(combo.currentText(), "*.*");
  Key("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return keys.size() == 5; }));
  // Moving the focus to the text box makes the combo box finish its editing, the other moment at
  // which it might match the text to an item.
  FocusAndWait(dialog.text);
  QTest::qWait(50);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dialog.pattern.text(), "*.*");
}

TEST_F(DialogPeers, DriveListShowsTheDrivesAndReportsThePickAndItsFailure) {
  Dialog dialog;
  int changes = 0;
  std::string drive_seen;
  bool fail = false;
  dialog.drive.on_change = [&] {
    ++changes;
    drive_seen = dialog.drive.drive();
    // The failure is thrown after the drive has been noted, so both passes below can check the
    // same count and drive.
    if (fail) throw Failure(FailureKind::kDeviceUnavailable);
  };
  std::vector<std::string> reported;
  peer_test::TestApplication().OnUnhandledFailure(
      [&](const std::exception& failure) { reported.push_back(failure.what()); });
  Attach(dialog);
  ShowAndWait(dialog);
  auto& combo = *WidgetOf<QComboBox>(dialog.drive);
  // The drives depend on the machine running the test, so the list is compared with the control's
  // own. Equal counts also keep the index into drives() in range.
  ASSERT_EQ(combo.count(), static_cast<int>(dialog.drive.drives().size()));
  for (int row = 0; row < combo.count(); ++row) {
    EXPECT_EQ(combo.itemText(row).toStdString(), dialog.drive.drives()[row]);
  }
  EXPECT_EQ(combo.currentText().toStdString(), dialog.drive.drive());

  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "failing" : "picked");
    fail = failing;
    changes = 0;
    // "/none" is not in the list, so no row is current. Picking row 0 is then a real change in
    // both passes; without this the second pass would pick the row that is already current.
    dialog.drive.SetDriveQuietly("/none");
    EXPECT_EQ(combo.currentIndex(), -1);
    PickFromList(combo, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    EXPECT_EQ(drive_seen, "/");
  }
  // The failure reaches the safety net, and events go on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }));
  // The callback refers to this test's local vector, so it is taken off the shared application
  // before that vector goes.
  peer_test::TestApplication().OnUnhandledFailure(nullptr);
  // One entry only: the first pass, which did not throw, must have reported nothing.
  EXPECT_EQ(reported, std::vector<std::string>{"デバイスが準備されていません。"});
}

TEST_F(DialogPeers, FolderListShowsItsFoldersIndentedAndReportsClicksAndDoubleClicks) {
  const FolderTree tree;
  Dialog dialog;
  dialog.dir.SetPath((tree.root() / "a").string());
  int clicks = 0, changes = 0;
  dialog.dir.on_click = [&] { ++clicks; };
  dialog.dir.on_change = [&] { ++changes; };
  Attach(dialog);
  ShowAndWait(dialog);
  auto& list = *WidgetOf<QListWidget>(dialog.dir);

  std::vector<std::string> rows = {"/"};
  for (const fs::path& part : tree.root().relative_path()) rows.push_back(part.string());
  // For a root of /tmp/t the rows are "/", "tmp", "t", "a", "b", "c": three come before "a", so
  // open is 3, "b" is row 4 and "c" row 5.
  const int open = static_cast<int>(rows.size());  // the row of "a"
  rows.insert(rows.end(), {"a", "b", "c"});
  ASSERT_EQ(list.count(), static_cast<int>(rows.size()));
  for (int row = 0; row < list.count(); ++row)
    EXPECT_EQ(list.item(row)->text().toStdString(), rows[row]);
  EXPECT_EQ(list.currentRow(), open);
  // Open folders for the path, closed ones inside.
  const QImage open_icon = list.item(0)->icon().pixmap(16, 13).toImage();
  const QImage closed_icon = list.item(open + 1)->icon().pixmap(16, 13).toImage();
  EXPECT_NE(open_icon, closed_icon);
  EXPECT_EQ(list.item(open)->icon().pixmap(16, 13).toImage(), open_icon);
  EXPECT_EQ(list.item(open + 2)->icon().pixmap(16, 13).toImage(), closed_icon);
  // Each level further right; the sub-folders one level below the open one.
  QImage shown;
  // Gives the first column in the row's middle line that differs from the background, or -1 if
  // none does. The background is read at the row's own right end, so it need not be the same for
  // all rows.
  auto inked_from = [&](int row) {
    const int y = RowCentre(list, row).y();
    const std::uint32_t background = Rgb(shown, shown.width() - 1, y);
    for (int x = 0; x < shown.width(); ++x) {
      if (Rgb(shown, x, y) != background) return x;
    }
    return -1;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = OnScreen(*list.viewport());
    return inked_from(0) >= 0 && inked_from(list.count() - 1) >= 0;
  }));
  // The open row is the selected one and is not measured; the rows above it and those inside it
  // are compared instead.
  for (int row = 1; row < open; ++row) EXPECT_GT(inked_from(row), inked_from(row - 1)) << row;
  EXPECT_EQ(inked_from(open + 1), inked_from(open + 2));
  EXPECT_GT(inked_from(open + 1), inked_from(open - 1));

  AfterDoubleClickTime();
  Click(*list.viewport(), RowCentre(list, open + 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
  EXPECT_EQ(dialog.dir.list_index(), open + 1);
  EXPECT_EQ(list.currentRow(), open + 1);
  // A single click selects the folder without opening it, so the path is still that of "a".
  EXPECT_EQ(dialog.dir.path(), (tree.root() / "a").string());

  AfterDoubleClickTime();
  DoubleClick(*list.viewport(), RowCentre(list, open + 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
  EXPECT_EQ(dialog.dir.path(), (tree.root() / "a" / "c").string());
  // Opening "c" leaves the rows down to "a", which are open + 1, and "c" itself. It has no folders
  // inside, and its neighbour "b" is no longer listed.
  EXPECT_EQ(list.count(), open + 2);
  EXPECT_EQ(list.item(open + 1)->text(), "c");
  EXPECT_EQ(list.currentRow(), open + 1);
}

TEST_F(DialogPeers, FileListShowsTheFilesAndItsSelection) {
  const FolderTree tree;
  Dialog dialog;
  dialog.files.SetPath(tree.root().string());
  std::vector<int> clicks;
  dialog.files.on_click = [&] { clicks.push_back(dialog.files.list_index()); };
  Attach(dialog);
  ShowAndWait(dialog);
  auto& list = *WidgetOf<QListWidget>(dialog.files);
  // Reads the rows from the widget at each call, so the same helper serves after every new
  // listing.
  auto texts = [&] {
    std::vector<std::string> shown;
    for (int row = 0; row < list.count(); ++row)
      shown.push_back(list.item(row)->text().toStdString());
    return shown;
  };
  EXPECT_EQ(texts(), dialog.files.files());
  EXPECT_TRUE(list.selectedItems().isEmpty());

  AfterDoubleClickTime();
  Click(*list.viewport(), RowCentre(list, 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.size() == 1; }));
  EXPECT_EQ(list.currentRow(), 1);
  // A key that moves the selection clicks too, as in the classic lists.
  Key("Down");
  // The key needs no FocusAndWait, because the click on row 1 has already given the list the
  // focus. Down then goes from row 1 to row 2.
  ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.size() == 2; }));
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  EXPECT_EQ(dialog.files.file_name(), "c.ico");
  EXPECT_TRUE(list.item(2)->isSelected());

  // Listed again, the same files show no selection.
  dialog.files.SetPath(tree.root().string());
  EXPECT_EQ(texts(), dialog.files.files());
  EXPECT_TRUE(list.selectedItems().isEmpty());

  dialog.files.SetPattern("*.TXT");
  // The pattern is in capitals and the file's name is not, so this also checks that case is
  // ignored.
  EXPECT_EQ(texts(), std::vector<std::string>{"b.txt"});
  EXPECT_TRUE(list.selectedItems().isEmpty());
}

TEST_F(DialogPeers, PanelFramesItsControlsWithItsCaptionAlongTheTop) {
  Dialog dialog;
  Attach(dialog);
  ShowAndWait(dialog);
  const QWidget& panel = *WidgetOf(dialog.panel);
  QImage shown;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = OnScreen(panel);
    return Rgb(shown, 0, shown.height() / 2) == kWhitePixel;
  }));
  EXPECT_EQ(Rgb(shown, shown.width() - 1, shown.height() / 2), kGreyPixel);  // raised
  // The caption's letters, above the scroll bar and about the middle.
  QRect inked;
  // The scan leaves out the two outer pixels for the bevel and stops above the bar, so it covers
  // rows 2 to 19.
  for (int y = 2; y < WidgetOf(dialog.bar)->y(); ++y) {
    for (int x = 2; x < shown.width() - 2; ++x) {
      // Uniting with an empty rectangle gives the other one, so inked grows from the first pixel
      // found into the box around all the letters.
      if (Rgb(shown, x, y) != kFace) inked |= QRect(x, y, 1, 1);
    }
  }
  // The centre and top of an empty rectangle would say nothing about the caption, so the test
  // stops here if no letter was found.
  ASSERT_FALSE(inked.isEmpty());
  EXPECT_NEAR(inked.center().x(), shown.width() / 2.0, 3);
  EXPECT_LT(inked.top(), 6);
}

}  // namespace
}  // namespace poko::dialog_test
