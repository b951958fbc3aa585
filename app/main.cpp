// Lobrix: design and simulation of plate cams. Starts the toolkit and the application.
#include "app/lobrixapp.h"

#include <QApplication>

#include <clocale>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    // Wayland compositors find the installed desktop entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("lobrix"));
    // Qt took the user's locale; numbers in files and the profile stay C-locale.
    std::setlocale(LC_NUMERIC, "C");
    // Qt has taken its own options out of argv; the rest is ours (one optional file).
    std::vector<std::string> args(argv + 1, argv + argc);
    CLobrixApp app;
    return app.Run(std::move(args));
}
