// The program's settings file as rows of its one table, to prefill before a
// run and to read after it.
#pragma once

#include <compare>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace poko::test {

struct Row {
  std::string app, section, key, value;
  auto operator<=>(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& row);

// Creates the file with the table and these rows; a failure fails the test.
void WriteSettings(const std::string& path, const std::vector<Row>& rows);
// Every row, ordered by app, section and key.
std::vector<Row> ReadSettings(const std::string& path);
// The value stored under section and key among rows; nothing when none is.
std::optional<std::string> Value(const std::vector<Row>& rows, const std::string& section,
                                 const std::string& key);

}  // namespace poko::test
