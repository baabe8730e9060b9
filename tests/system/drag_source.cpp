// Another program's drag for the system tests: a small window that drags
// the URLs of its arguments (absolute paths as file URLs, anything else as
// written) as soon as a button goes down in it, and ends a little after.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
 public:
  explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {
    setWindowTitle("poko-drag-source");
    setFixedSize(120, 120);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* dragged = new QMimeData;
    dragged->setUrls(urls_);
    auto* drag = new QDrag(this);
    drag->setMimeData(dragged);
    drag->exec(Qt::CopyAction);
    // The drop's target asks for the data after the drag has ended here:
    // the source must still be there to hand it over.
    QTimer::singleShot(3000, qApp, &QApplication::quit);
  }

 private:
  QList<QUrl> urls_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QList<QUrl> urls;
  for (const QString& argument : QApplication::arguments().mid(1)) {
    urls.push_back(argument.startsWith('/') ? QUrl::fromLocalFile(argument) : QUrl(argument));
  }
  DragSource source(urls);
  source.move(40, 40);
  source.show();
  return app.exec();
}
