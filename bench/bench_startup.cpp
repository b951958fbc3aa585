// Start-up of the program from exec to its mapped main window, beside a minimal Qt 6
// QMainWindow started the same way (the goal's reference) and the same window with a menu
// bar of one menu (the floor of a main window whose layout needs fonts). Each start runs in a
// private X server (Xvfb, no window manager): the time runs from the spawn until the server reports
// the first top-level window mapped; then the process is killed. And the peak memory of the
// program opening a cam full of findings (undercuts, lift steps) beside a clean cam of as many
// intervals, started the same way.
#include "bench/bench_ratio.h"
#include "bench/bench_spawn.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A private X server for the whole run, and a connection that watches the root window.
class XServer {
  public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                         "1280x800x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv = SpawnVector(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char buf[32] = {};
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ != 0 && ::poll(&p, 1, 10000) > 0) {
            const ssize_t got = ::read(fds[0], buf, sizeof buf);
            if (got <= 0) break;
            number.append(buf, static_cast<std::size_t>(got));
            if (number.find('\n') != std::string::npos) break;
        }
        ::close(fds[0]);
        if (number.empty()) return;
        display_ = number.substr(0, number.find('\n'));
        display_.insert(display_.begin(), ':');
        conn_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(conn_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
        ok_ = true;
    }
    ~XServer() {
        if (conn_ != nullptr) xcb_disconnect(conn_);
        if (pid_ != 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Ok() const { return ok_; }
    const std::string& Display() const { return display_; }

    // Drops what earlier starts left queued.
    void Drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_))
            std::free(e);
    }

    // Waits for the next top-level window to be mapped; false after `timeout`.
    bool WaitForMap(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(e);
                if (mapped) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(conn_)) return false;
            pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left.count()));
        }
    }

  private:
    pid_t pid_ = 0;
    std::string display_;
    xcb_connection_t* conn_ = nullptr;
    bool ok_ = false;
};

XServer& Server() {
    static XServer server;
    return server;
}

// The program runs from a copy in a folder of its own, so the profile it keeps beside
// itself is a fresh one every time and never the build's.
struct Copy {
    explicit Copy(const fs::path& program) {
        char tmpl[] = "/tmp/lobrix-startup-XXXXXX";
        if (::mkdtemp(tmpl) == nullptr) return;
        dir = tmpl;
        std::error_code ec;
        fs::copy_file(program, dir / program.filename(), ec);
        if (!ec) path = dir / program.filename();
    }
    ~Copy() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir, path;
};

// The process's peak resident memory so far, in KB; 0 when it is gone.
long PeakKbOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

// Seconds from the spawn to the first mapped window; a negative value on failure. With
// `peakKb`, the program is left to settle after the map (its peak unchanged for half a
// second) and the peak of its whole life goes there.
double StartOnce(const fs::path& program, const fs::path& folder,
                 std::vector<std::string> args = {}, long* peakKb = nullptr) {
    XServer& x = Server();
    x.Drain();
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".ini") fs::remove(e.path());
    std::vector<std::string> env = {"DISPLAY=" + x.Display(),
                                    "QT_QPA_PLATFORM=xcb",
                                    "SDL_AUDIODRIVER=dummy",
                                    "HOME=" + folder.string(),
                                    "XDG_CONFIG_HOME=" + folder.string(),
                                    "LANG=C.UTF-8"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp = SpawnVector(env);
    args.insert(args.begin(), program.string());
    std::vector<char*> argv = SpawnVector(args);
    const std::string& name = args.front();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned =
        posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    const bool mapped = x.WaitForMap(std::chrono::seconds(20));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (mapped && peakKb != nullptr)
        for (int still = 0, round = 0; still < 5 && round < 300; ++round) {
            const long before = PeakKbOf(pid);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            still = PeakKbOf(pid) == before ? still + 1 : 0;
        }
    ::kill(pid, SIGKILL);
    rusage usage{};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    if (peakKb != nullptr) *peakKb = usage.ru_maxrss;
    return mapped ? seconds : -1.0;
}

void BM_StartupToMappedWindow(benchmark::State& state) {
    if (!Server().Ok()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const Copy program{fs::path(LOBRIX_BIN)};
    const Copy reference{fs::path(LOBRIX_STARTUP_WINDOW)};
    if (program.path.empty() || reference.path.empty()) {
        state.SkipWithError("cannot copy the programs");
        return;
    }
    bool failed = false;
    auto start = [&](const Copy& c, std::vector<std::string> args = {}) {
        const double t = StartOnce(c.path, c.dir, std::move(args));
        if (t < 0.0) failed = true;
        return t < 0.0 ? 0.0 : t;
    };
    // One start of each first: the disk cache and the font cache warm up.
    start(program);
    start(reference);
    start(reference, {"--menu-bar"});
    double menuBar = 0.0;
    MeasureAgainst(
        state, [&] { return start(program); },
        [&] {
            menuBar += start(reference, {"--menu-bar"});
            return start(reference);
        });
    if (failed) state.SkipWithError("a start did not map its window");
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && menuBar > 0.0) {
        state.counters["menu_bar_window_ms"] = menuBar / n * 1e3;
        state.counters["ratio_to_menu_bar_window"] =
            state.counters["figure_ms"] / (menuBar / n * 1e3);
    }
}
BENCHMARK(BM_StartupToMappedWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A cam file of `intervals` rows on a roller of 30 mm and a base circle of 20 mm, each row's
// lift from `lift` (its fraction of the turn), cycloids throughout.
template <class Lift>
fs::path WriteCam(const fs::path& folder, const char* name, int intervals, Lift&& lift) {
    const fs::path path = folder / name;
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) return {};
    std::fprintf(f,
                 "Lobrix 1.6\n20.000000 30.000000 0.000000 70.000000 0.000000 60.000000 0 "
                 "255 32768 16711680 50688 16711935 0\n%d\n",
                 intervals);
    for (int i = 1; i <= intervals; ++i)
        std::fprintf(f, "%.6f %.6f 3\n", 360.0 * i / intervals, lift(i, intervals));
    std::fputs("\n", f);
    std::fclose(f);
    return path;
}

// Args: the intervals and the kind of cam against the clean one (a rise of 10 mm and its
// return): 0 a lift step at every table point, 1 an undercut at every interval of its rise
// and return (a cycloid of 40 mm in 30 degrees, returned in 90, through that many points).
void BM_OpeningMemory(benchmark::State& state) {
    if (!Server().Ok()) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const Copy program{fs::path(LOBRIX_BIN)};
    if (program.path.empty()) {
        state.SkipWithError("cannot copy the program");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    const fs::path clean = WriteCam(program.dir, "clean.txt", n, [](int i, int all) {
        const double x = static_cast<double>(i) / all;
        return 20.0 * (x <= 0.5 ? x : 1.0 - x);
    });
    auto cycloid = [](double t) { return 40.0 * (t - std::sin(2 * M_PI * t) / (2 * M_PI)); };
    const fs::path full =
        state.range(1) == 0
            ? WriteCam(program.dir, "steps.txt", n, [](int i, int) { return i % 2 ? 40.0 : 0.0; })
            : WriteCam(program.dir, "undercut.txt", n, [&](int i, int all) {
                  // The rise over the first quarter of the rows, the return over the rest.
                  const int rise = all / 4;
                  const double at = 360.0 * i / all;
                  if (i <= rise) return cycloid(std::min(1.0, at / 30.0));
                  return at < 180.0 ? 40.0 : 40.0 - cycloid(std::min(1.0, (at - 180.0) / 90.0));
              });
    long cleanKb = 0, fullKb = 0;
    bool failed = false;
    for (auto _ : state) {
        if (StartOnce(program.path, program.dir, {clean.string()}, &cleanKb) < 0.0) failed = true;
        const double t = StartOnce(program.path, program.dir, {full.string()}, &fullKb);
        if (t < 0.0) failed = true;
        state.SetIterationTime(t < 0.0 ? 0.0 : t);
    }
    if (failed) state.SkipWithError("a start did not map its window");
    state.counters["clean_peak_kb"] = static_cast<double>(cleanKb);
    state.counters["peak_kb"] = static_cast<double>(fullKb);
    if (cleanKb > 0) state.counters["ratio_peak_memory"] = static_cast<double>(fullKb) / cleanKb;
}
BENCHMARK(BM_OpeningMemory)
    ->ArgsProduct({{200, 1000, 2000, 5000, 200000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
