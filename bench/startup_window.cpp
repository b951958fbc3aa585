// The references of the start-up benchmark: a minimal Qt 6 main window, shown at once; with
// --menu-bar, the same with a menu bar of one menu, the least a program's main window has
// (its layout needs the fonts, which the bare window never loads before it is mapped).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--menu-bar") == 0)
        window.menuBar()->addMenu(QStringLiteral("&File"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
