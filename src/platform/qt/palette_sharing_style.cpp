/*
 * Draws combo boxes and scroll bars from a copied style option whose palette is swapped for an
 * equal one kept in a small queue, so equal colours reach the base style with one identity; other
 * controls pass through unchanged.
 */
#include "platform/qt/palette_sharing_style.h"

#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <algorithm>

namespace poko::qt {

void PaletteSharingStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
  if (control == CC_ComboBox &&
      DrawShared<QStyleOptionComboBox>(control, option, painter, widget)) {
    return;
  }
  if (control == CC_ScrollBar && DrawShared<QStyleOptionSlider>(control, option, painter, widget)) {
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

template <typename Option>
bool PaletteSharingStyle::DrawShared(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  const auto* typed = qstyleoption_cast<const Option*>(option);
  if (typed == nullptr) return false;
  Option shared = *typed;
  shared.palette = Shared(typed->palette);
  // Which group is drawn (disabled, inactive) is the widget's own.
  shared.palette.setCurrentColorGroup(typed->palette.currentColorGroup());
  QProxyStyle::drawComplexControl(control, &shared, painter, widget);
  return true;
}

const QPalette& PaletteSharingStyle::Shared(const QPalette& palette) const {
  // QPalette's == ignores the current colour group, so the match may carry another group than the
  // one asked for; DrawShared sets it again on its copy.
  const auto found = std::find(palettes_.begin(), palettes_.end(), palette);
  if (found != palettes_.end()) return *found;
  // The oldest entry goes, however recently it was used: a 17th palette drops the 1st.
  if (palettes_.size() == kKept) palettes_.pop_front();
  return palettes_.emplace_back(palette);
}

}  // namespace poko::qt
