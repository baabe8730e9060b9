// The value rules: Val reads the leading number only, ToInt16 and ToInt32
// round half to even and fail with overflow exactly outside their range,
// ValIn rounds the same way within its own range, ZeroPadded reads back as
// its number, Utf8PrefixBytes ends where a character does, and a FixedText
// holds exactly its number of characters. The input is a text; its first
// bytes are also taken as a double, an int and a width, its last as a count
// of characters.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "require.h"
#include "settings/values.h"
#include "utf8.h"

namespace {

using poko::fuzz::Require;
using poko::fuzz::Utf8Length;
using poko::fuzz::Utf8Prefix;

// The text's first bytes as a T, zeros past its end.
template <typename T>
T Leading(std::string_view text) {
  T value{};
  std::memcpy(&value, text.data(), std::min(sizeof value, text.size()));
  return value;
}

// The nearest integer, a half to the even one; the overflow failure exactly
// when that integer is outside Int. The bounds are exact doubles: the lower
// one rounds to the (even) minimum, the upper one past the (odd) maximum.
template <typename Int>
void CheckRounding(double value, Int (*convert)(double)) {
  const double low = static_cast<double>(std::numeric_limits<Int>::min()) - 0.5;
  const double high = static_cast<double>(std::numeric_limits<Int>::max()) + 0.5;
  const bool fits = value >= low && value < high;
  try {
    const Int result = convert(value);
    Require(fits, "a value outside the range converts without the overflow failure");
    const double distance = std::fabs(static_cast<double>(result) - value);
    Require(distance <= 0.5, "the result is the nearest integer");
    Require(distance < 0.5 || result % 2 == 0, "a half goes to the even neighbour");
  } catch (const poko::Failure& failure) {
    Require(failure.kind() == poko::FailureKind::kOverflow, "the failure is overflow");
    Require(!fits, "a value in range fails with overflow");
  }
}

// ValIn rounds as ToInt32 does and gives what lies in its range.
void CheckValIn(std::string_view text, double value) {
  constexpr int kRanges[][2] = {{1, 999}, {0, 10}, {-32768, 32767}, {INT_MIN, INT_MAX}};
  std::optional<int> rounded;
  try {
    rounded = poko::ToInt32(value);
  } catch (const poko::Failure&) {
  }
  for (const auto& [low, high] : kRanges) {
    const std::optional<int> within = poko::ValIn(text, low, high);
    const bool fits = rounded && *rounded >= low && *rounded <= high;
    Require(within == (fits ? rounded : std::nullopt),
            "ValIn is the rounded number when it lies in the range, nothing otherwise");
  }
}

void CheckVal(const std::string& text) {
  const double value = poko::Val(text);
  Require(!std::isnan(value), "Val is a number");
  Require(poko::Val(" \t " + text) == value, "Val skips leading blanks");
  Require(poko::Val(text + "x") == value, "Val reads no further than the number");
  CheckRounding(value, poko::ToInt16);
  CheckRounding(value, poko::ToInt32);
  CheckValIn(text, value);
}

void CheckZeroPadded(int value, int width) {
  const std::string padded = poko::ZeroPadded(value, width);
  const bool negative = value < 0;
  Require(padded.starts_with('-') == negative, "a sign on a negative number only");
  const std::string_view digits = std::string_view(padded).substr(negative ? 1 : 0);
  Require(!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos,
          "digits after the sign");
  Require(static_cast<int>(digits.size()) >= width, "at least width digits");
  Require(digits.size() == 1 || static_cast<int>(digits.size()) <= width || digits[0] != '0',
          "no zeros beyond the width");
  int read = 0;
  const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), read);
  Require(error == std::errc() && end == padded.data() + padded.size() && read == value,
          "it reads back as the number");
  Require(poko::Val(padded) == value, "Val reads it back");
  Require(poko::Val(std::to_string(value)) == value, "Val reads a plain number");
}

void CheckUtf8PrefixBytes(std::string_view text, int characters) {
  int counted = -1;
  const std::size_t bytes = poko::Utf8PrefixBytes(text, characters, &counted);
  Require(bytes <= text.size(), "the prefix lies within the text");
  Require(counted >= 0 && counted <= std::max(characters, 0), "no more characters than asked");
  Require((bytes == 0) == (counted == 0), "every character counted takes bytes");
  Require(counted == std::max(characters, 0) || bytes == text.size(),
          "fewer characters only at the end of the text");
  Require(poko::Utf8PrefixBytes(text, characters, nullptr) == bytes, "the count is optional");
  if (const auto length = Utf8Length(text); length && characters >= 0) {
    const std::size_t wanted = std::min<std::size_t>(*length, static_cast<std::size_t>(characters));
    Require(static_cast<std::size_t>(counted) == wanted,
            "as many characters as asked or there are");
    Require(bytes == Utf8Prefix(text, wanted).size(), "the prefix ends where a character does");
  }
}

template <int N>
void CheckFixedText(std::string_view text) {
  const poko::FixedText<N> fixed(text);
  const std::string& held = fixed.str();
  Require(held.size() >= static_cast<std::size_t>(N), "never shorter than N bytes");
  const std::size_t common =
      std::mismatch(held.begin(), held.end(), text.begin(), text.end()).first - held.begin();
  Require(held.find_first_not_of(' ', common) == std::string::npos,
          "the start of the text, then spaces");
  if (Utf8Length(text)) {
    Require(Utf8Length(held) == static_cast<std::size_t>(N), "exactly N characters");
    const std::string_view kept = Utf8Prefix(text, N);
    Require(std::string_view(held).substr(0, kept.size()) == kept, "the text's first N characters");
    Require(poko::FixedText<N>(held) == fixed, "assigning what it holds changes nothing");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckVal(text);
  CheckRounding(Leading<double>(text), poko::ToInt16);
  CheckRounding(Leading<double>(text), poko::ToInt32);
  CheckZeroPadded(Leading<int>(text), size > sizeof(int) ? static_cast<std::int8_t>(text[4]) : 3);
  CheckUtf8PrefixBytes(text, size > 0 ? static_cast<std::int8_t>(text[size - 1]) : 0);
  CheckFixedText<1>(text);
  CheckFixedText<2>(text);
  CheckFixedText<3>(text);
  CheckFixedText<8>(text);
  return 0;
}
