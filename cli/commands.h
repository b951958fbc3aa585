// The subcommands of lobrix-cli. Each lives in its own file cmd_<name>.cpp and has one
// Add<Name>Command function, listed in kCommands of main.cpp: it adds the subcommand to
// the application and returns the function that runs it once the arguments parsed.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace cli {

struct Command {
    CLI::App* app;            // the subcommand, to ask whether it was given
    std::function<int()> run; // its work; returns the exit status
};

Command AddInfoCommand(CLI::App& app);
Command AddTableCommand(CLI::App& app);
Command AddWavCommand(CLI::App& app);
Command AddCheckCommand(CLI::App& app);
Command AddExportCommand(CLI::App& app);
Command AddSizeCommand(CLI::App& app);
Command AddReportCommand(CLI::App& app);

} // namespace cli
