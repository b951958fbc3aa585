// The settings profile at start-up and at exit: the reads the program makes when it
// starts (recent files, the model's and the sound keys) and the writes it makes when it
// ends, each as one batch as the application runs them, on a profile of 480 000 keys
// (14 MB) against a normal one measured in the same run. The ratios are printed at the
// end; the huge profile read and written key by key (no batch) shows what a batch saves.
#include "bench/ratio_reporter.h"
#include "model/lobrix.h"
#include "platform/profile.h"
#include "sound/tone.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

const char* const kNormal = "[Recent File List]\n"
                            "File1=/home/user/cams/plate1.txt\n"
                            "File2=/home/user/cams/plate2.txt\n"
                            "[Option]\n"
                            "rpm=10.000000\n"
                            "LinkLen=200.000000\n"
                            "CamScale=1.000000\n"
                            "CurveScale=1.000000\n"
                            "Color0=0,0\nColor1=255,65535\nColor2=32768,32768\n"
                            "Color3=16711680,16711680\nColor4=50688,50688\nColor5=16711935,0\n"
                            "Sound=1\nWaveCalc=0\nWaveBit=8\nWaveSample=8000\nWaveAmp=50\n"
                            "WaveFreq=1000\nWaveRotSc=300\nWaveAngSc=40\n";

// The scratch folder with both profiles, made once for the run.
struct Files {
    std::string dir;
    std::string normal, huge;
    std::uintmax_t hugeBytes = 0;
    Files() {
        char pattern[] = "/tmp/lobrix-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        dir = pattern;
        normal = dir + "/normal.ini";
        huge = dir + "/huge.ini";
        std::ofstream(normal, std::ios::binary) << kNormal;
        std::ofstream out(huge, std::ios::binary);
        out << kNormal << "[History]\n";
        // 480 000 keys in all, about 14 MB, as the profile of the report.
        for (int i = 0; i < 480000 - 22; ++i)
            out << "K" << i << "=/home/u/cam" << i << ".txt\n";
        out.close();
        hugeBytes = std::filesystem::file_size(huge);
    }
    ~Files() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

void StartupReads(platform::Profile& profile) {
    for (int i = 1; i <= 4; ++i)
        benchmark::DoNotOptimize(
            profile.GetProfileString("Recent File List", "File" + std::to_string(i)));
    CLobrix m;
    m.LoadOptions(profile);
    SoundSettings s;
    LoadSoundSettings(profile, s);
    benchmark::DoNotOptimize(m.LinkLen);
    benchmark::DoNotOptimize(s.WaveSample);
}

void ExitWrites(platform::Profile& profile) {
    CLobrix m;
    m.SaveOptions(profile);
    SaveSoundSettings(profile, SoundSettings{});
    profile.WriteProfileString("Recent File List", "File1", "/home/user/cams/plate1.txt");
    profile.WriteProfileString("Recent File List", "File2", "/home/user/cams/plate2.txt");
}

void BM_Startup(benchmark::State& state, bool huge, bool batch) {
    const std::string& path = huge ? TheFiles().huge : TheFiles().normal;
    for (auto _ : state) {
        platform::Profile profile(path);
        if (batch) profile.BeginBatch();
        StartupReads(profile);
        if (batch) profile.EndBatch();
    }
    state.counters["file_MB"] = huge ? TheFiles().hugeBytes / 1e6 : 0.0;
}

void BM_Exit(benchmark::State& state, bool huge, bool batch) {
    const std::string& path = huge ? TheFiles().huge : TheFiles().normal;
    for (auto _ : state) {
        platform::Profile profile(path);
        if (batch) profile.BeginBatch();
        ExitWrites(profile);
        if (batch && !profile.EndBatch()) state.SkipWithError("the profile was not written");
    }
}

BENCHMARK_CAPTURE(BM_Startup, normal, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, huge, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Startup, huge_key_by_key, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Exit, normal, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Exit, huge, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Exit, huge_key_by_key, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!RunWithRatios(argc, argv, reporter)) return 1;
    auto ratio = [&](const char* what, const std::string& a, const std::string& b) {
        const auto ia = reporter.ms.find(a), ib = reporter.ms.find(b);
        if (ia == reporter.ms.end() || ib == reporter.ms.end() || ib->second <= 0) return;
        std::printf("%-44s %10.1f x  (%.3f s against %.6f s)\n", what, ia->second / ib->second,
                    ia->second / 1e3, ib->second / 1e3);
    };
    ratio("start-up reads, 14 MB profile / normal:", "BM_Startup/huge", "BM_Startup/normal");
    ratio("exit writes, 14 MB profile / normal:", "BM_Exit/huge", "BM_Exit/normal");
    ratio("start-up reads, key by key / one batch:", "BM_Startup/huge_key_by_key/iterations:1",
          "BM_Startup/huge");
    ratio("exit writes, key by key / one batch:", "BM_Exit/huge_key_by_key/iterations:1",
          "BM_Exit/huge");
    return 0;
}
