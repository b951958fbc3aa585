// Loading one of the program's modules (a shared object loaded on first use, so that the
// libraries it needs cost nothing at start-up) and looking up its entry by name.
#pragma once

#include <string>

namespace platform {

// The entry `entryName` from the process when the module's code is linked in, else from the
// first of: `fileName` beside the program (the build tree), `fromBin` relative to the
// program's folder (the installation), `built` (where this build made it, for the tests).
// nullptr, with the path and dlerror() in `error`, when none loads.
void* LoadModuleEntry(const char* entryName, const std::string& fileName,
                      const std::string& fromBin, const std::string& built, std::string& error);

} // namespace platform
