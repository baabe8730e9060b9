// The yardstick for the start-up figures: the least a Qt 6 Widgets program
// does to put a frameless window of the main window's size on the screen.
//
//   minimal_window [--timer | --tick]
//
// With --tick it is the yardstick for idle: a timer every 100 ms, and once a
// second an 8 x 10 pixel corner of the window painted anew, the least a
// window with a clock's seconds does. With --timer it has the timer alone.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

namespace {

class TickingCorner : public QWidget {
 public:
  explicit TickingCorner(bool repaints) : QWidget(nullptr, Qt::FramelessWindowHint) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this, repaints] {
      if (++ticks_ % 10 == 0 && repaints) update(0, 0, 8, 10);
    });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(0, 0, 8, 10, ticks_ / 10 % 2 ? Qt::white : Qt::black);
  }

 private:
  QTimer timer_;
  int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool ticking = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
  const bool timing = argc > 1 && std::strcmp(argv[1], "--timer") == 0;
  const std::unique_ptr<QWidget> window =
      ticking || timing ? std::make_unique<TickingCorner>(ticking)
                        : std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  window->resize(446, 101);
  window->show();
  return application.exec();
}
