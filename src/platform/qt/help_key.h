// The help key: F1 in any window of the program.
#pragma once

#include <QObject>
#include <QString>

namespace poko::qt {

// F1 pressed in any window of the program opens the help file with the
// desktop's default viewer.
class HelpKey : public QObject {
 public:
  void SetFile(const QString& path) { path_ = path; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString path_;
};

}  // namespace poko::qt
