// The recent-use list: the last ten slots started from the main bar, and
// the main bar's view of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace poko {

struct App;
struct NewEntry;

class RecentList {
 public:
  // The list holds page numbers of three digits.
  static constexpr int kLastRecordedPage = 999;

  explicit RecentList(App& app) : app_(app) {}

  // Where a position of the list points: a page the list can hold and a
  // slot of it. Nothing for a position that names none (a hand-edited
  // store): such a position is passed over.
  struct Place {
    int page, slot;
    int slot_number() const { return 10 * (page - 1) + slot; }
  };
  static std::optional<Place> PlaceOf(const NewEntry& entry);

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
