// A bare Qt window of the main window's size, the yardstick of the start-up benchmark.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(600, 400);
  window.show();
  return app.exec();
}
