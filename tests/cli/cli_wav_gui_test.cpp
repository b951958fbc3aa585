// lobrix-cli wav writes the bytes of the program's own WAV export: each example cam is
// opened in the running program, given the same sound settings, speed and step, and
// saved under a .wav name by the document; the command's file must be identical.
#include "app/app_fixture.h"
#include "cli/cli_run.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testsupport::RunningApp;

namespace {

const std::string kExamples = std::string(LOBRIX_SOURCE_DIR) + "/examples/";

struct Settings {
    const char* name;
    std::vector<std::string> options; // of lobrix-cli wav
    int bits, rate;
    double rpm; // 0: the file's speed
    double step;
};

const Settings kSettings[] = {
    {"defaults", {}, 8, 8000, 0, 2.0},
    {"16 bit at 44100 Hz", {"--bits", "16", "--rate", "44100"}, 16, 44100, 0, 2.0},
    {"11025 Hz at 25 rpm", {"--rate", "11025", "--rpm", "25"}, 8, 11025, 25, 2.0},
    {"fine step, 16 bit, 200 rpm",
     {"--step", "0.1", "--bits", "16", "--rpm", "200"},
     16,
     8000,
     200,
     0.1},
};

TEST(CliWav, BytesEqualTheDocumentsWavExport) {
    RunningApp app;
    ASSERT_TRUE(app.Ok());
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".txt") continue;
        const std::string cam = entry.path().string();
        for (const Settings& s : kSettings) {
            SCOPED_TRACE(cam + ", " + s.name);
            ASSERT_NE(app.app->OpenDocumentFile(cam), nullptr);
            CLobrix& m = app.doc->Lobrix;
            app.doc->Tone.WaveBit = s.bits;
            app.doc->Tone.WaveSample = s.rate;
            if (s.rpm > 0) m.Speed = s.rpm * 6.0;
            m.CalcStep = s.step;
            app.doc->Recalculate(false);
            const std::string byDocument = app.dir / "document.wav";
            ASSERT_TRUE(app.doc->DoSave(byDocument));

            std::vector<std::string> args = {"wav", cam, "-o", app.dir / "cli.wav"};
            args.insert(args.end(), s.options.begin(), s.options.end());
            const auto r = testsupport::RunCli(args);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            const std::string expected = testsupport::ReadFile(byDocument);
            ASSERT_GT(expected.size(), 44u + 1000u);
            EXPECT_TRUE(testsupport::ReadFile(app.dir / "cli.wav") == expected);
            ++compared;
        }
    }
    EXPECT_EQ(compared, 36); // nine examples (two of them arms), four settings each
    EXPECT_TRUE(app.shown.empty());
}

} // namespace
