// lobrix-report: the design report of a cam file the program wrote, as a PDF, on the
// offscreen platform. lobrix-cli report checks the design and runs it; it is no command of
// its own. Exit status 0 when the whole PDF was written, 1 otherwise, with a message.
#include "doc/camfile.h"
#include "model/check.h"
#include "platform/archive.h"
#include "platform/translation.h"
#include "report/designreport.h"

#include <QApplication>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    CLI::App cli("lobrix-report", "lobrix-report");
    std::string file, name, output, lang = "ja";
    double step = 2.0;
    cli.add_option("FILE", file)->required();
    cli.add_option("--name", name);
    cli.add_option("--step", step);
    cli.add_option("--lang", lang)->check(CLI::IsMember({"ja", "en"}));
    cli.add_option("-o", output)->required();
    CLI11_PARSE(cli, argc, argv);

    // Qt's notes (a missing runtime folder, fonts) are no concern of the command's user; its
    // failures still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "lobrix-cli: %s\n", text.toLocal8Bit().constData());
    });
    // No display is needed or asked for, whatever the environment names.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::InstallLanguage(lang == "en" ? platform::Language::English
                                           : platform::Language::Japanese);

    CLobrix cam;
    platform::Archive in(file, platform::Archive::Mode::Load);
    if (!in.IsOpen() || !ReadCamText(cam, in, nullptr)) {
        std::fprintf(stderr, "lobrix-cli: %s: the design could not be read back\n", name.c_str());
        return 1;
    }
    cam.CalcStep = step;
    cam.CloseTurn();
    cam.Compute();
    const CheckReport check = RunCheck(cam, CheckSettings{}.PressureLimit);
    if (!WriteDesignReportPdf(output, {&cam, &check, name, ReportDate()})) {
        std::fprintf(stderr, "lobrix-cli: %s: cannot write\n", output.c_str());
        return 1;
    }
    return 0;
}
