/*
 * Converts between stored text and numbers, and cuts, pads or trims text. Val reads a leading
 * number and never fails; the integer conversions round its result first and check the range
 * after, raising a failure in ToInt16 and ToInt32 but returning nothing in ValIn.
 */
#include "settings/values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/failure.h"

namespace poko {

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Only characters accepted here reach strtod, so its hexadecimal, "inf" and "nan" forms stay
  // out: "0x10" gives 0.
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  auto digits = [&] {
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      any = true;
    }
    return any;
  };
  bool any = digits();
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    // digits() stands first so that the fraction is still read when whole digits were found.
    any = digits() || any;
  }
  if (!any) return 0;
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t mark = i;
    std::string exponent = "e";
    ++i;
    if (text[i] == '-' || text[i] == '+') exponent += text[i++];
    const std::size_t before = number.size();
    number += exponent;
    // An exponent without digits is dropped whole: "2e+" gives 2.
    if (!digits()) {
      number.resize(before);
      i = mark;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

std::int16_t ToInt16(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds a half to even
  // Written as a negation so that NaN fails too. 32767.5 rounds to 32768 and overflows, while
  // -32768.5 rounds to -32768 and passes.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw Failure(FailureKind::kOverflow);
  return static_cast<std::int16_t>(rounded);
}

std::int32_t ToInt32(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw Failure(FailureKind::kOverflow);
  return static_cast<std::int32_t>(rounded);
}

std::optional<int> ValIn(std::string_view text, int low, int high) {
  const double rounded = std::nearbyint(Val(text));
  // Text without a number counts as 0, so it is accepted when the range includes 0. With 1..10,
  // "2.5" gives 2 and "abc" gives nothing.
  if (!(rounded >= low && rounded <= high)) return std::nullopt;
  return static_cast<int>(rounded);
}

std::string ZeroPadded(int value, int width) {
  // Unsigned, so that the lowest int has a magnitude too.
  const unsigned magnitude =
      value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  std::string digits = std::to_string(magnitude);
  // The width excludes the sign: -5 at width 3 gives "-005".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::size_t Utf8PrefixBytes(std::string_view text, int characters, int* counted) {
  std::size_t bytes = 0;
  int count = 0;
  while (bytes < text.size() && count < characters) {
    const auto lead = static_cast<unsigned char>(text[bytes]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text counts as one character and never reaches past it.
    bytes = std::min(bytes + length, text.size());
    ++count;
  }
  if (counted) *counted = count;
  return bytes;
}

std::string UCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Text of spaces alone must leave here, as substr would throw on npos.
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace poko
