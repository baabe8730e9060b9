// The recent-use list: the last ten slots started from the main bar, and
// the main bar's view of them.
#pragma once

#include <cstdint>
#include <string>

namespace poko {

struct App;

class RecentList {
 public:
  // The list holds page numbers of three digits.
  static constexpr int kLastRecordedPage = 999;

  explicit RecentList(App& app) : app_(app) {}

  // Records slot of the page shown at the head of the list.
  void NoteRecentUse(std::int16_t slot);
  // Opens or closes the view, after RecentView has been flipped.
  void ToggleRecentView();
  // Closes the view, if it is shown, as its menu cell does; for paging.
  void CloseView();

 private:
  App& app_;
};

}  // namespace poko
