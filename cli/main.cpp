// lobrix-cli: what Lobrix does with a cam file, from the shell and without a display.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/common.h"
#include "cli/output.h"

namespace {

// Every subcommand, in the order --help lists them.
using AddCommand = cli::Command (*)(CLI::App&);
constexpr AddCommand kCommands[] = {
    cli::AddInfoCommand,   cli::AddTableCommand, cli::AddWavCommand,    cli::AddCheckCommand,
    cli::AddExportCommand, cli::AddSizeCommand,  cli::AddReportCommand,
};

int Run(int argc, char** argv) {
    CLI::App app("Lobrix cam engine: the numbers and the tone of a plate-cam design "
                 "from its cam text file.\nExit status: 0 success, 1 an input could not be "
                 "read or is no cam file, or an output could not be written, 2 usage "
                 "error, 3 the design check found a problem.",
                 "lobrix-cli");
    app.set_version_flag("--version", "lobrix-cli " LOBRIX_VERSION);
    // An option error starts with the program's name, as every other message does.
    app.failure_message([](const CLI::App* a, const CLI::Error& e) {
        return "lobrix-cli: " + CLI::FailureMessage::simple(a, e);
    });
    // Not require_subcommand: it would answer a mistyped subcommand with "A subcommand is
    // required" instead of naming the word it did not expect.

    std::vector<cli::Command> commands;
    for (AddCommand add : kCommands)
        commands.push_back(add(app));

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        errno = 0;
        const int status = app.exit(e); // --help, --version
        return cli::FlushStandardOutput() ? status : cli::kExitFile;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return cli::kExitUsage;
    }
    std::string names;
    for (const cli::Command& c : commands) {
        if (c.app->parsed()) return c.run();
        names += names.empty() ? "" : ", ";
        names += c.app->get_name();
    }
    std::fprintf(stderr,
                 "lobrix-cli: a subcommand is required: %s\nRun with --help for more "
                 "information.\n",
                 names.c_str());
    return cli::kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    // No setlocale: numbers stay in the C locale whatever LC_ALL says.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("lobrix-cli: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lobrix-cli: %s\n", e.what());
    }
    return cli::kExitFile;
}
