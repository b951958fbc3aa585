// Reading the input cam: the file (regular file, pipe or FIFO) or standard input read
// whole with a size limit, the program's own reader with a note of what is damaged, then
// the profile at the chosen step, checked for numbers that could not be computed.
#include "cli/input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/units.h"
#include "cli/common.h"
#include "doc/camfile.h"
#include "platform/archive.h"

namespace cli {
namespace {

// Far above any cam file (36 000 profile rows take about 3 MB), low enough that an endless
// stream such as /dev/zero cannot exhaust memory.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;
// How long a FIFO nobody writes to is waited for before giving up.
constexpr int kFifoWaitMs = 3000;

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ > 2) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string ErrnoText(int err) {
    switch (err) {
    case ENOENT:
        return "no such file";
    case EACCES:
        return "permission denied: the file is not readable";
    case ENOTDIR:
        return "a folder on the path is a file";
    default:
        return std::strerror(err);
    }
}

// Opens without blocking, so a FIFO nobody writes to cannot hang the open itself.
bool OpenInput(const std::string& path, int& fd, std::string& error) {
    if (path == "-") {
        fd = 0;
        return true;
    }
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "is a folder, not a cam file";
        return false;
    }
    if (S_ISFIFO(st.st_mode)) {
        pollfd p{fd, POLLIN, 0};
        int r;
        do
            r = ::poll(&p, 1, kFifoWaitMs);
        while (r < 0 && errno == EINTR);
        if (r == 0) {
            error = "nothing to read: no program wrote to this FIFO within " +
                    std::to_string(kFifoWaitMs / 1000) + " s";
            return false;
        }
    }
    // From here on reads wait for the data, as for any pipe.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return true;
}

std::string TooLargeText() {
    return "is larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB, which no cam file is";
}

bool ReadAll(int fd, std::vector<char>& bytes, std::string& error) {
    // A regular file is read in one go: room for its size and the end-of-file read.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        static_cast<std::uint64_t>(st.st_size) <= kMaxInputBytes)
        bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(std::max<std::size_t>(2 * used, 256 * 1024));
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno == EISDIR ? "is a folder, not a cam file" : ErrnoText(errno);
            return false;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > kMaxInputBytes) {
            error = TooLargeText();
            return false;
        }
    }
    bytes.resize(used);
    return true;
}

const char* ParameterName(int value) {
    static const char* const names[] = {"base-circle radius Rg",
                                        "roller radius Rr",
                                        "offset c",
                                        "stem length",
                                        "cam angle",
                                        "speed",
                                        "colour 0",
                                        "colour 1",
                                        "colour 2",
                                        "colour 3",
                                        "colour 4",
                                        "colour 5",
                                        "direction flag"};
    return value >= 1 && value <= 13 ? names[value - 1] : "value";
}

const char* RowValueName(int value) {
    static const char* const names[] = {"angle", "lift", "law code"};
    return value >= 1 && value <= 3 ? names[value - 1] : "value";
}

std::string ProblemText(const CamTextProblem& p) {
    using P = CamTextProblem;
    const std::string at = "line " + std::to_string(p.line) + ": ";
    std::string what;
    if (p.line == 3) {
        what = "row count";
    } else if (p.line == 2) {
        what = "value " + std::to_string(p.value) + " (" + ParameterName(p.value) + ")";
    } else {
        what = "value " + std::to_string(p.value) + " (" + RowValueName(p.value) + ")";
    }
    switch (p.kind) {
    case P::None:
        return {};
    case P::NoHeader:
        return at + "not a Lobrix cam file: it does not start with \"Lobrix\"";
    case P::LineMissing:
        if (p.line == 2) return at + "the file ends before the parameter line";
        if (p.line == 3) return at + "the file ends before the row count";
        return at + "the file ends after " + std::to_string(p.line - 4) + " of the " +
               std::to_string(p.count) + " table rows the count announces";
    case P::NotANumber:
        return at + what + " is not a number";
    case P::ValueMissing:
        return at + what + " is missing";
    case P::NotFinite:
        return at + what + " is not a finite number";
    case P::NegativeCount:
        return at + "row count is negative";
    case P::LineTooLong:
        return at + "the line is longer than " +
               std::to_string(platform::Archive::kMaxLineLength >> 20) + " MiB: not a cam file";
    }
    return {};
}

// The first computed value that is not a number or infinite (other than the markers of an
// infinite acceleration), as "<column> at <angle> deg"; empty when all are finite.
std::string FirstNonFinite(const CLobrix& m) {
    for (const ProfilePoint& p : m.Profile.ProfileTable) {
        const struct {
            const char* name;
            double v;
        } columns[] = {{"lift", p.Lift},
                       {"velocity", p.Vel},
                       {"x", p.X},
                       {"y", p.Y},
                       {"pressure angle", p.Pressure}};
        for (const auto& c : columns)
            if (!std::isfinite(c.v)) return std::string(c.name) + " at " + Num(p.Theta) + " deg";
        if (!std::isfinite(p.Acc) && !IsInfinite(p.Acc))
            return "acceleration at " + Num(p.Theta) + " deg";
    }
    return {};
}

} // namespace

void AddInputOptions(CLI::App& sub, Input& in) {
    sub.add_option("FILE", in.file, "Cam text file as Lobrix writes it, or - for standard input")
        ->required()
        ->type_name("");
    sub.add_option("--step", in.step,
                   "Calculation step of the profile in degrees, 0.01 to 360 (default: 2)")
        ->type_name("DEG")
        ->check(RealRange(CLobrix::MinCalcStep, 360.0));
}

void AddSpeedOption(CLI::App& sub, Input& in) {
    sub.add_option("--rpm", in.rpm,
                   "Speed of the cam in revolutions per minute, 1 to 200 (default: the cam "
                   "file's speed)")
        ->type_name("N")
        ->check(RealRange(CLobrix::MinRpm, CLobrix::MaxRpm));
}

bool LoadCam(const Input& in, CLobrix& model) {
    int raw = -1;
    std::string error;
    const bool opened = OpenInput(in.file, raw, error);
    Fd fd(raw);
    if (!opened) {
        Report(in.file, error);
        return false;
    }
    // Everything is read from the descriptor that was checked: a path opened again could
    // meanwhile name another file, such as a FIFO nobody writes to.
    struct stat st;
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > kMaxInputBytes) {
        Report(in.file, TooLargeText());
        return false;
    }
    std::vector<char> bytes;
    if (!ReadAll(fd.get(), bytes, error)) {
        Report(in.file, error);
        return false;
    }
    if (bytes.empty()) {
        Report(in.file, "the file is empty");
        return false;
    }
    platform::Archive ar(DisplayName(in.file), std::move(bytes));

    CamTextProblem problem;
    const bool read = ReadCamText(model, ar, &problem);
    if (!read || problem.kind != CamTextProblem::None) {
        Report(in.file, ProblemText(problem));
        return false;
    }

    if (!(model.Rg > 0)) {
        Report(in.file, "line 2: the base-circle radius Rg " + Num(model.Rg) +
                            " mm is 0 or less: a cam needs a base circle larger than 0");
        return false;
    }
    if (!problem.follower.empty()) {
        Report(in.file, "the [Follower] block cannot be used: " + problem.follower);
        return false;
    }
    if (in.rpm > 0.0) model.Speed = DegPerSecFromRpm(in.rpm);
    model.CalcStep = in.step;
    model.CloseTurn();
    model.Compute();
    if (model.Follower == FollowerKind::RollerOrKnife && std::fabs(model.c) > model.Rg + model.Rr) {
        Report(in.file, "line 2: the offset c " + Num(model.c) + " mm is larger than Rg + Rr = " +
                            Num(model.Rg + model.Rr) + " mm: the follower cannot touch the cam");
        return false;
    }
    if (const std::string where = FirstNonFinite(model); !where.empty()) {
        Report(in.file, "the profile cannot be computed: the " + where +
                            " is not a finite number; the sizes on line 2 or the table's "
                            "lifts or angles are too large");
        return false;
    }
    return true;
}

} // namespace cli
