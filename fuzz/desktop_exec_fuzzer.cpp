// ExecProgram on any Exec value: never a field code, and on values made of
// known words, written with each of the format's ways of quoting, the first
// word that is not a field code.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/desktop_entries.h"
#include "require.h"

namespace {

using poko::fuzz::Require;
using poko::host::ExecProgram;

// "%" and one character, "%%" (a plain "%") aside.
bool IsFieldCode(std::string_view word) {
  return word.size() == 2 && word[0] == '%' && word[1] != '%';
}

// Characters that mean nothing to the quoting rules.
bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+=,:@%").find(c) != std::string_view::npos;
}

bool IsPlain(std::string_view text) {
  for (const char c : text) {
    if (!IsPlain(c)) return false;
  }
  return true;
}

std::string FirstProgram(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (!IsFieldCode(word)) return word;
  }
  return {};
}

// A value of plain words between blanks needs no unquoting: its words are
// the runs of other characters.
void CheckPlainValue(std::string_view exec) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : exec) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else if (IsPlain(c)) {
      word += c;
    } else {
      return;
    }
  }
  if (!word.empty()) words.push_back(word);
  Require(ExecProgram(std::string(exec)) == FirstProgram(words),
          "in a plain value, the first word that is not a field code");
}

// The word as the value may write it: bare when plain, else in single
// quotes, else in double quotes with " ` $ and \ escaped.
std::string Quoted(const std::string& word, int way) {
  if (way == 0 && !word.empty() && IsPlain(word)) return word;
  if (way <= 1 && word.find('\'') == std::string::npos) return "'" + word + "'";
  std::string quoted = "\"";
  for (const char c : word) {
    if (std::string_view("\"`$\\").find(c) != std::string_view::npos) quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

void CheckQuotedWords(FuzzedDataProvider& input) {
  std::vector<std::string> words;
  std::string exec;
  while (input.remaining_bytes() > 0 && words.size() < 8) {
    const int way = input.ConsumeIntegralInRange(0, 2);
    std::string word = input.ConsumeRandomLengthString(24);
    std::erase(word, '\0');
    exec += (words.empty() ? "" : " ") + Quoted(word, way);
    words.push_back(word);
  }
  Require(ExecProgram(exec) == FirstProgram(words),
          "in a quoted value, the first word that is not a field code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A desktop entry's value ends at its first NUL.
  std::string_view exec(reinterpret_cast<const char*>(data), size);
  exec = exec.substr(0, exec.find('\0'));
  Require(!IsFieldCode(ExecProgram(std::string(exec))), "the program is never a field code");
  CheckPlainValue(exec);
  FuzzedDataProvider input(data, size);
  CheckQuotedWords(input);
  return 0;
}
