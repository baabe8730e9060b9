// The yardstick for the start-up figures: the least a Qt 6 Widgets program
// does to put a frameless window of the main window's size on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.resize(446, 101);
  window.show();
  return application.exec();
}
