// The 32 x 32 pictures of the system folder's two icon libraries.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace artwork {

struct SystemIcon {
  QString path;  // under the resources folder; names sort in library order
  QImage image;
};

// shell32/: the folder picture, icon 0, which dropped folders take.
// shell32-fallback/: the stand-ins after it where the machine has no icon theme.
// cool/: the cheerful library behind "Plus!".
std::vector<SystemIcon> DrawSystemIcons();

}  // namespace artwork
