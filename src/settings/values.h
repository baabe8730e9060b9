// The rules for numbers and fixed-width texts held in settings and state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace poko {

// The numeric value of the text's leading number: optional blanks, a sign,
// digits with an optional fraction and exponent. 0 when there is none.
double Val(std::string_view text);

// To a signed 16-bit integer, to the nearest with a half to the even
// neighbour. Outside -32768..32767 raises the overflow failure.
std::int16_t ToInt16(double value);

// To a signed 32-bit integer in the same way; outside its range, overflow.
std::int32_t ToInt32(double value);

// Val followed by ToInt16: how every stored number is read into 16 bits.
inline std::int16_t ValInt16(std::string_view text) { return ToInt16(Val(text)); }

// The text's leading number to the nearest integer (a half to even) when
// that lies in low..high; nothing otherwise. For stored texts that must name
// something (a page, a slot, an icon) and may have been edited by hand.
std::optional<int> ValIn(std::string_view text, int low, int high);

// The text with ASCII letters in upper case; other characters unchanged.
std::string UCase(std::string text);
// The text without its leading and trailing spaces.
std::string Trim(std::string_view text);

// The number with leading zeros to at least width digits ("000", "00").
std::string ZeroPadded(int value, int width);

// A text field of exactly N characters: assignment cuts a longer text and
// fills a shorter one with spaces on the right. Characters, not bytes.
template <int N>
class FixedText {
 public:
  FixedText() : text_(N, ' ') {}
  FixedText(std::string_view text) { assign(text); }  // NOLINT: assignment semantics
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  friend bool operator==(const FixedText&, const FixedText&) = default;

 private:
  void assign(std::string_view text);
  std::string text_;
};

// Byte length of the first n characters of a UTF-8 text (or all of it).
std::size_t Utf8PrefixBytes(std::string_view text, int characters, int* counted);

template <int N>
void FixedText<N>::assign(std::string_view text) {
  int counted = 0;
  text_.assign(text.substr(0, Utf8PrefixBytes(text, N, &counted)));
  text_.append(static_cast<std::size_t>(N - counted), ' ');
}

}  // namespace poko
