// The items a list-like widget shows, brought up to date only where they
// changed: rebuilding a list on every property change would lose the user's
// scroll position and selection.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <string>
#include <vector>

namespace poko::qt {

// Whether the items had to be replaced.
bool ShowItems(QComboBox& combo, const std::vector<std::string>& items);
bool ShowItems(QListWidget& list, const std::vector<std::string>& items);

}  // namespace poko::qt
