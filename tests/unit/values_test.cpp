/*
 * Checks the conversions between stored text and numbers, and the fixed-width text type. Each test
 * walks through a table or a few assignments that sit on the edges: ties in rounding, the ends of
 * a range, text that is no number and characters of several bytes.
 */
#include "settings/values.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/failure.h"

namespace poko {
namespace {

TEST(Values, ValTakesTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},       {"abc", 0},     {"12", 12},       {"  -7", -7},   {"+3", 3},
      {"12abc", 12}, {"3.5", 3.5},   {".5", 0.5},      {"1e3", 1000},  {"2e", 2},
      {"-", 0},      {"007", 7},     {"32768", 32768}, {"1,5", 1},     {"4 5", 4},
  };
  // Parsing stops at the first character that cannot continue the number: "2e" gives 2 because the
  // exponent has no digits, and "4 5" gives 4, not 45.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Values, ToInt16RoundsHalfToEvenAndOverflowsOutsideSixteenBits) {
  const struct {
    double value;
    int expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {2.4, 2}, {2.6, 3},
               {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& c : cases) EXPECT_EQ(ToInt16(c.value), c.expected) << c.value;

  // The range applies to the rounded value: 32767.4 becomes 32767 and passes, while 32767.5 goes
  // to the even 32768 and overflows.
  for (double outside : {32767.5, 32768.0, -32769.0, 1e9}) {
    try {
      ToInt16(outside);
      ADD_FAILURE() << outside << " did not overflow";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind(), FailureKind::kOverflow);
      EXPECT_EQ(failure.description(), "オーバーフローしました。");
    }
  }
}

TEST(Values, ZeroPaddedKeepsTheSignInFrontOfTheZeros) {
  const struct {
    int value, width;
    const char* text;
  } cases[] = {{7, 3, "007"},    {42, 2, "42"},      {1234, 3, "1234"},
               {-5, 3, "-005"},  {0, 2, "00"},       {INT_MIN, 3, "-2147483648"}};
  // The width counts digits without the sign, and longer numbers are not cut. INT_MIN is included
  // because its negation does not fit an int.
  for (const auto& c : cases) EXPECT_EQ(ZeroPadded(c.value, c.width), c.text) << c.value;
}

TEST(Values, ValInGivesTheNearestIntegerOnlyInsideItsRange) {
  const struct {
    const char* text;
    std::optional<int> expected;
  } cases[] = {{"001", 1},         {"10", 10},         {"2.5", 2},          {"11", std::nullopt},
               {"0", std::nullopt}, {"9e9", std::nullopt}, {"1e400", std::nullopt},
               {"-9e99", std::nullopt}, {"abc", std::nullopt}};
  // Text that is no number counts as 0, which is outside 1 to 10. Huge values must give no result
  // rather than raise the overflow failure.
  for (const auto& c : cases) EXPECT_EQ(ValIn(c.text, 1, 10), c.expected) << c.text;
}

TEST(Values, FixedTextCutsAndPadsByCharacters) {
  FixedText<3> page;
  EXPECT_EQ(page.str(), "   ");
  page = "7";
  EXPECT_EQ(page.str(), "7  ");
  page = "12345";
  EXPECT_EQ(page.str(), "123");
  FixedText<2> name("あいう");  // three characters of three bytes each
  // Two characters are kept, which is six bytes; cutting by bytes would split a character.
  EXPECT_EQ(name.str(), "あい");
  name = "あ";
  EXPECT_EQ(name.str(), "あ ");
}

}  // namespace
}  // namespace poko
