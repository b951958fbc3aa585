// Finding and loading the plots module.
#include "report/plotsmodule.h"
#include "platform/moduleload.h"

const PlotsEntry* LoadPlots(std::string* error) {
    // Only success is remembered: once entry is set no lookup is made again, while after a failure
    // the next call tries afresh.
    static const PlotsEntry* entry = nullptr;
    static std::string reason;
    if (entry == nullptr) {
        using EntryFn = const PlotsEntry* (*)();
        if (auto fn = reinterpret_cast<EntryFn>(
                platform::LoadModuleEntry("lobrix_plots_entry", "liblobrix_plots.so",
                                          LOBRIX_PLOTS_FROM_BIN, LOBRIX_PLOTS_BUILT, reason)))
            entry = fn();
    }
    // On success the caller's string is left as it was.
    if (entry == nullptr && error != nullptr) *error = reason;
    return entry;
}
