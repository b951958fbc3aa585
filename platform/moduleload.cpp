#include "platform/moduleload.h"
#include "platform/paths.h"

#include <dlfcn.h>
#include <unistd.h>

namespace platform {

void* LoadModuleEntry(const char* entryName, const std::string& fileName,
                      const std::string& fromBin, const std::string& built, std::string& error) {
    if (void* fn = ::dlsym(RTLD_DEFAULT, entryName)) return fn;
    const std::string folder = DirectoryOf(ExecutablePath());
    error.clear();
    for (const std::string& path : {folder + "/" + fileName, folder + "/" + fromBin, built}) {
        if (::access(path.c_str(), R_OK) != 0) continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            error = ::dlerror();
            continue;
        }
        if (void* fn = ::dlsym(module, entryName)) return fn;
        error = path + ": no entry";
    }
    if (error.empty()) error = fileName + " is not installed";
    return nullptr;
}

} // namespace platform
