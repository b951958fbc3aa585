// lobrix-cli report: the design report of a cam as a PDF. The report paints with Qt's
// widgets and charts, which lobrix-cli itself does not load: the design read and checked here
// is handed, as the program writes it, to the report program (lobrix-report, beside this one
// in the build, in libexec when installed), which paints on the offscreen platform.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "base/cnumbers.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "platform/archive.h"
#include "platform/paths.h"

extern char** environ;

namespace cli {
namespace {

struct ReportOptions {
    Input in;
    std::string output;
    std::string lang = "ja";
};

std::string OwnFolder() {
    return platform::DirectoryOf(platform::ExecutablePath());
}

// Beside this program (the build tree), else where the installation puts it.
std::string ReportProgram() {
    const std::string folder = OwnFolder();
    for (const std::string& candidate :
         {folder + "/lobrix-report", folder + "/" LOBRIX_REPORT_FROM_BIN})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return {};
}

// The design as the program writes it, in a private temporary file that the caller removes.
std::string WriteDesign(const CLobrix& model) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/lobrix-report-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    platform::Archive ar(name.data(), platform::Archive::Mode::Store);
    if (ar.IsOpen()) model.WriteText(ar);
    if (!ar.IsOpen() || !ar.Close()) {
        ::unlink(name.data());
        return {};
    }
    return name.data();
}

int RunReport(const ReportOptions& o) {
    CLobrix model;
    if (!LoadCam(o.in, model)) return kExitFile;
    const std::string program = ReportProgram();
    if (program.empty()) {
        Report(o.in.file, "no report program lobrix-report is installed beside lobrix-cli");
        return kExitFile;
    }
    const std::string design = WriteDesign(model);
    if (design.empty()) {
        Report(o.in.file, "the design could not be handed to the report: no temporary file");
        return kExitFile;
    }
    std::string step;
    cnum::AppendShortest(step, model.CalcStep);
    std::vector<std::string> args = {program,  design,  "--name", DisplayName(o.in.file),
                                     "--step", step,    "--lang", o.lang,
                                     "-o",     o.output};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    int status = 0;
    if (spawned == 0)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    ::unlink(design.c_str());
    if (spawned != 0) {
        Report(o.in.file,
               std::string("the report program could not be started: ") + std::strerror(spawned));
        return kExitFile;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? kExitOk : kExitFile;
    Report(o.in.file, "the report program ended without writing the report");
    return kExitFile;
}

} // namespace

Command AddReportCommand(CLI::App& app) {
    auto o = std::make_shared<ReportOptions>();
    CLI::App* sub = app.add_subcommand(
        "report", "Write the design report (drawing, parameters, displacement table, plots, "
                  "design check, dynamics) as a PDF; needs no display");
    AddInputOptions(*sub, o->in);
    sub->add_option("-o,--output", o->output, "The PDF file to write")
        ->required()
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text == "-" ? "the report is a PDF file: name one, not -" : "";
            },
            std::string()));
    sub->add_option("--lang", o->lang, "Language of the report: ja or en (default: ja)")
        ->type_name("LANG")
        ->check(CLI::IsMember({"ja", "en"}));
    return {sub, [o] { return RunReport(*o); }};
}

} // namespace cli
