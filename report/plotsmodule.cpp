// Finding and loading the plots module.
#include "report/plotsmodule.h"
#include "platform/paths.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {

using EntryFn = const PlotsEntry* (*)();

std::string OwnFolder() {
    return platform::DirectoryOf(platform::ExecutablePath());
}

} // namespace

const PlotsEntry* LoadPlots(std::string* error) {
    static const PlotsEntry* entry = nullptr;
    static std::string reason;
    if (entry != nullptr) return entry;
    if (auto fn = reinterpret_cast<EntryFn>(::dlsym(RTLD_DEFAULT, "lobrix_plots_entry")))
        return entry = fn();
    // Beside the program (the build tree), where the installation puts it, and where this
    // build made it (the tests run from a folder of their own).
    const std::string folder = OwnFolder();
    for (const std::string& path :
         {folder + "/liblobrix_plots.so", folder + "/" LOBRIX_PLOTS_FROM_BIN,
          std::string(LOBRIX_PLOTS_BUILT)}) {
        if (::access(path.c_str(), R_OK) != 0) continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reason = ::dlerror();
            continue;
        }
        if (auto fn = reinterpret_cast<EntryFn>(::dlsym(module, "lobrix_plots_entry")))
            return entry = fn();
        reason = path + ": no entry";
    }
    if (reason.empty()) reason = "liblobrix_plots.so is not installed";
    if (error != nullptr) *error = reason;
    return nullptr;
}
