// The cam a subcommand works on: the FILE argument (or "-" for standard input) and the
// calculation step, read and computed the same way for every subcommand.
#pragma once

#include <string>

#include "model/lobrix.h"

namespace CLI {
class App;
}

namespace cli {

struct Input {
    std::string file;
    double step = 2.0; // degrees, the program's default
    double rpm = 0.0;  // 0: the cam file's speed
};

// Adds FILE and --step DEG to a subcommand.
void AddInputOptions(CLI::App& sub, Input& in);
// Adds --rpm N, the speed that takes the place of the cam file's.
void AddSpeedOption(CLI::App& sub, Input& in);

// Reads the cam, refuses what the program would not write, and computes the profile at
// the step; the speed is --rpm's when given. False after saying on standard error what is wrong
// (exit status kExitFile).
bool LoadCam(const Input& in, CLobrix& model);

} // namespace cli
