/*
 * Checks how stored text becomes the shared state at start-up, and how the recent list goes back
 * to the store on exit. Each run fills a store, passes it with a fresh Shared to one or more of
 * the read functions, and compares the fields. The cases cover missing, empty, non-numeric,
 * fractional, too large and too long values.
 */
#include "app/shared.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "settings/settings_store.h"
#include "tests/support/test_app.h"

namespace poko {
namespace {

using testing::TempDir;

TEST(ReadOptions, AnEmptyStoreGivesTheFirstRunDefaults) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  Shared shared;
  ReadOptions(store, shared);
  EXPECT_EQ(shared.Temae, 0);
  EXPECT_EQ(shared.IconKa, 0);
  EXPECT_EQ(shared.Kakurenbo, 0);
  EXPECT_EQ(shared.Button, 0);
  // This and the next three options have defaults other than zero, so they show that a missing key
  // was really given its default.
  EXPECT_EQ(shared.ExpFG, 2);
  EXPECT_EQ(shared.LtSetFocus, 1);
  EXPECT_EQ(shared.Task, 1);
  EXPECT_EQ(shared.Swim, 1);
  EXPECT_FALSE(shared.Folder);
  for (auto action : shared.KakurenboK) EXPECT_EQ(action, 0);
}

TEST(ReadOptions, PresentButEmptyOrNonNumericIsZeroNotTheDefault) {
  for (const char* stored : {"", "on", " "}) {
    TempDir dir;
    SettingsStore store(dir.file("s.db"));
    // These four have non-zero defaults, so a zero can only come from the stored text and not from
    // a fallback.
    for (const char* key : {"ExpFG", "LtSetFocus", "Task", "Swim"}) store.Save("CheckValue", key, stored);
    Shared shared;
    ReadOptions(store, shared);
    EXPECT_EQ(shared.ExpFG, 0) << '"' << stored << '"';
    EXPECT_EQ(shared.LtSetFocus, 0);
    EXPECT_EQ(shared.Task, 0);
    EXPECT_EQ(shared.Swim, 0);
  }
}

TEST(ReadOptions, StoredValuesAndTheFolderFlag) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.Save("CheckValue", "Temae", "1");
  store.Save("CheckValue", "Kakurenbo", "1");
  store.Save("CheckValue", "ExpFG", "3");
  store.Save("CheckValue", "Folder", "1");
  store.Save("Kakurenbo", "K0", "3");
  // A half goes to the even neighbour, so 2.5 becomes 2, where rounding halves up would give 3.
  store.Save("Kakurenbo", "K7", "2.5");  // nearest even
  Shared shared;
  ReadOptions(store, shared);
  EXPECT_EQ(shared.Temae, 1);
  EXPECT_EQ(shared.Kakurenbo, 1);
  EXPECT_EQ(shared.ExpFG, 3);
  EXPECT_TRUE(shared.Folder);
  EXPECT_EQ(shared.KakurenboK[0], 3);
  EXPECT_EQ(shared.KakurenboK[7], 2);
}

TEST(ReadOptions, ANumberOutsideSixteenBitsStopsTheReadAtThatKey) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.Save("CheckValue", "Temae", "1");
  // 40000 is above 32767, the largest signed 16-bit number.
  store.Save("CheckValue", "Manbo", "40000");
  store.Save("CheckValue", "Kakurenbo", "1");
  Shared shared;
  EXPECT_THROW(ReadOptions(store, shared), Failure);
  EXPECT_EQ(shared.Temae, 1);      // before the failing key
  EXPECT_EQ(shared.Kakurenbo, 0);  // after it: untouched
  // Its default is 1, so a zero shows that the read stopped before it got here.
  EXPECT_EQ(shared.LtSetFocus, 0);
}

TEST(ReadNewList, MissingFieldsAreHeldAsSpacesAndWrittenBackSo) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.Save("New1", "Page", "002");
  store.Save("New1", "No", "03");
  store.Save("New1", "Name", "エディタ");
  // Page is three characters wide, so "123" remains.
  store.Save("New2", "Page", "12345");  // cut to its width
  Shared shared;
  ReadNewList(store, shared);
  EXPECT_EQ(shared.NewList(1).Page.str(), "002");
  EXPECT_EQ(shared.NewList(1).No.str(), "03");
  EXPECT_EQ(shared.NewList(1).Name, "エディタ");
  EXPECT_EQ(shared.NewList(2).Page.str(), "123");
  // Page and No have fixed widths of three and two, and a missing value fills them with spaces.
  // Name has no fixed width and stays empty.
  EXPECT_EQ(shared.NewList(3).Page.str(), "   ");
  EXPECT_EQ(shared.NewList(3).No.str(), "  ");

  SaveOnExit(store, shared);
  // The default "missing" tells a key that was never written from one written as spaces.
  EXPECT_EQ(store.Get("New3", "Page", "missing"), "   ");
  EXPECT_EQ(store.Get("New3", "No", "missing"), "  ");
  EXPECT_EQ(store.Get("New3", "Name", "missing"), "");
  EXPECT_EQ(store.Get("New1", "Name"), "エディタ");
  EXPECT_EQ(store.Get("New10", "Page", "missing"), "   ");
}

TEST(ReadAlarmsAndPositions, KeepFiveCharactersOfTheTimeAndReadPositions) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  // The first five characters, "07:30", are kept and the seconds are dropped.
  store.Save("Alarm", "Jikoku1", "07:30:00");
  store.Save("Alarm", "Message1", "会議");
  store.Save("FormSettei", "Top", "1200");
  store.Save("FormAlarmSet", "Left", "-300");
  store.Save("FormManbo", "Top", "450");
  Shared shared;
  ReadAlarms(store, shared);
  ReadFormPositions(store, shared);
  EXPECT_EQ(shared.AlarmList(1).Jikoku, "07:30");
  EXPECT_EQ(shared.AlarmList(1).Message, "会議");
  EXPECT_EQ(shared.AlarmList(10).Jikoku, "");
  EXPECT_EQ(shared.SetteiTop, 1200);
  // No Left was stored for this form, and a missing position reads as zero.
  EXPECT_EQ(shared.SetteiLeft, 0);
  EXPECT_EQ(shared.AlarmSetLeft, -300);
  EXPECT_EQ(shared.ManboTop, 450);
}

}  // namespace
}  // namespace poko
