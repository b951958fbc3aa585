// Test helper: switches LC_NUMERIC to a locale whose decimal separator is a comma, to
// show that file and profile numbers do not follow the user's locale.
#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace testsupport {

// Sets a comma-decimal LC_NUMERIC and returns true; false when none can be had. When
// no such locale is installed but the locale sources are, one is built once into a
// private directory (LOCPATH).
inline bool UseCommaLocale() {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE",       "fr_FR.UTF-8",
                           "fr_FR.utf8",  "fr_FR",      "nl_NL.UTF-8", "it_IT.UTF-8"};
    auto tryNames = [&]() {
        for (const char* n : names) {
            if (std::setlocale(LC_NUMERIC, n) != nullptr) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%.1f", 1.5);
                if (std::string(buf) == "1,5") return true;
            }
        }
        std::setlocale(LC_NUMERIC, "C");
        return false;
    };
    if (tryNames()) return true;

    static std::string built;
    if (built.empty()) {
        if (::access("/usr/share/i18n/locales/de_DE", R_OK) != 0 ||
            ::access("/usr/bin/localedef", X_OK) != 0)
            return false;
        char dir[] = "/tmp/lobrix-locale-XXXXXX";
        if (::mkdtemp(dir) == nullptr) return false;
        const std::string cmd = std::string("/usr/bin/localedef -i de_DE -f UTF-8 ") + dir +
                                "/de_DE.utf8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return false;
        built = dir;
        ::setenv("LOCPATH", dir, 1);
        std::atexit([] {
            const std::string rm = "rm -rf '" + built + "'";
            [[maybe_unused]] const int rc = std::system(rm.c_str());
        });
    }
    return tryNames();
}

// Puts LC_NUMERIC back to "C" when the test ends.
struct RestoreCLocale {
    ~RestoreCLocale() { std::setlocale(LC_NUMERIC, "C"); }
};

} // namespace testsupport
