// Our own window for the help, for a desktop without a viewer of HTML.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QTreeWidget;

namespace poko::qt {

// The help file in a text browser, beside its contents: the file's headings
// that carry an anchor, the second level under the first. Choosing one
// shows it; links within the file are followed, others go nowhere.
class HelpWindow : public QWidget {
 public:
  HelpWindow();

  // Shows the file (read again when it is another one), raised and active.
  // Opened from a modal dialog, the window stays usable beside it.
  void Show(const QString& path);

 private:
  void ListContents();

  QTreeWidget* contents_;
  QTextBrowser* page_;
  QString path_;
};

}  // namespace poko::qt
