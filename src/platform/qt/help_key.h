// The help key: F1 in any window of the program.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace poko::qt {

class HelpWindow;

// F1 pressed in any window of the program opens the help file in the
// desktop's viewer of HTML, or, where there is none, in our own window: one
// window, shown again at each F1.
class HelpKey : public QObject {
 public:
  HelpKey();
  ~HelpKey() override;

  void SetFile(const QString& path) { path_ = path; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open();

  QString path_;
  std::unique_ptr<HelpWindow> window_;
};

}  // namespace poko::qt
