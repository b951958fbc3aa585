// What `lobrix-cli table FILE --step DEG` cannot avoid, as a process of its own: start with
// the same libraries, read the cam with the program's reader, compute the profile and the
// laws at every row (the jerk and radius columns), exit without formatting or writing.
#include "doc/camfile.h"
#include "export/profilecsv.h"
#include "platform/archive.h"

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
    double sum = 0;
    for (const ProfilePoint& p : m.Profile.ProfileTable) {
        ProfileRowValues(m, columns, p, values.data());
        for (double v : values)
            sum += v;
    }
    // Used, so that nothing above is optimised away.
    return sum == 12345.678 ? 3 : 0;
}
