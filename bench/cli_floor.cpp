// What `lobrix-cli table FILE --step DEG` cannot avoid, as a process of its own: start with
// the same libraries, read the cam with the program's reader, compute the profile and the
// laws at every row (the jerk and radius columns), make the text the table prints (the
// header, then each value's shortest round-trip text, comma-separated, a line per row, all
// through one buffer) and write it to standard output; no threads, no safe save.
#include "doc/camfile.h"
#include "export/profilecsv.h"
#include "platform/archive.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: cli_floor CAMFILE STEP_DEG\n", stderr);
        return 2;
    }
    CLobrix m;
    platform::Archive ar(argv[1], platform::Archive::Mode::Load);
    CamTextProblem problem;
    if (!ar.IsOpen() || !ReadCamText(m, ar, &problem)) return 1;
    m.CalcStep = std::strtod(argv[2], nullptr);
    m.Compute();
    const std::vector<ProfileColumn>& columns = ProfileTableColumns();
    std::vector<double> values(columns.size());
    // One buffer, written out whenever less than a row's room is left; 32 characters hold
    // any double's shortest text and its comma.
    std::vector<char> buffer(1 << 16);
    const std::size_t rowRoom = 32 * columns.size() + 1;
    char* t = buffer.data();
    auto flush = [&] {
        const std::size_t n = static_cast<std::size_t>(t - buffer.data());
        t = buffer.data();
        return std::fwrite(buffer.data(), 1, n, stdout) == n;
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i != 0) *t++ = ',';
        for (const char* c = columns[i].name; *c != '\0'; ++c)
            *t++ = *c;
    }
    *t++ = '\n';
    for (const ProfilePoint& p : m.Profile.ProfileTable) {
        if (static_cast<std::size_t>(buffer.data() + buffer.size() - t) < rowRoom && !flush())
            return 1;
        ProfileRowValues(m, columns, p, values.data());
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 0) *t++ = ',';
            t = std::to_chars(t, t + 31, values[i]).ptr;
        }
        *t++ = '\n';
    }
    return flush() && std::fflush(stdout) == 0 ? 0 : 1;
}
