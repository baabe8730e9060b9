// The pictures of the version and add-in window: its two version pictures,
// the help button's picture and those of the four add-in buttons.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

namespace artwork {

struct NamedPicture {
  QString file;  // under images/
  QImage image;
};

// text_font: the face of the version pictures' letters. Raises
// std::runtime_error when a text does not fit its picture.
std::vector<NamedPicture> DrawAddInPictures(const QFont& text_font, const QString& version);

}  // namespace artwork
