/*
 * Compares a widget's rows with the wanted texts and refills the widget only on a difference. Both
 * overloads share the comparison, each passing its own way to read a row.
 */
#include "platform/qt/list_items.h"

namespace poko::qt {

namespace {

// Whether the count rows read by text_of are the items.
template <typename TextOf>
bool Same(int count, TextOf text_of, const std::vector<std::string>& items) {
  // Equal counts keep the loop's index within items. Order matters too: the same texts in another
  // order count as changed.
  if (count != static_cast<int>(items.size())) return false;
  for (int row = 0; row < count; ++row) {
    if (text_of(row) != QString::fromStdString(items[static_cast<std::size_t>(row)])) return false;
  }
  return true;
}

QStringList ToQStrings(const std::vector<std::string>& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts.append(QString::fromStdString(item));
  return texts;
}

}  // namespace

bool ShowItems(QComboBox& combo, const std::vector<std::string>& items) {
  const auto text_of = [&](int row) { return combo.itemText(row); };
  if (Same(combo.count(), text_of, items)) return false;
  // Clearing loses the current row; the result true tells the caller that this happened.
  combo.clear();
  combo.addItems(ToQStrings(items));
  return true;
}

bool ShowItems(QListWidget& list, const std::vector<std::string>& items) {
  const auto text_of = [&](int row) { return list.item(row)->text(); };
  if (Same(list.count(), text_of, items)) return false;
  list.clear();
  list.addItems(ToQStrings(items));
  return true;
}

}  // namespace poko::qt
