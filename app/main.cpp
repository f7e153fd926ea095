#include <QApplication>
#include <QMainWindow>

#include "app/product.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(Product::Name());
  QMainWindow window;
  window.setWindowTitle(Product::Caption());
  window.show();
  return application.exec();
}
