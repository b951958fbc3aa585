// CLobrixDoc in the real framework: Serialize's dispatch on the file name, the design's
// tone written as WAV with no cam view, WAV exports that leave the design alone, Save,
// damaged files refused as a whole, empty files, options at birth and death, Recalculate,
// the animation stopped before the tables are emptied, and the DXF, SVG and CSV exports
// and their options.
#include "doc/lobrixdoc.h"

#include "export/exportfile.h"
#include "platform/profile.h"
#include "platform/qtapp.h"
#include "platform/qtdialog.h"
#include "platform/resources.h"
#include "sound/wavfile.h"
#include "support/doc_template.h"
#include "support/same_design.h"
#include "support/temp_dir.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <sys/resource.h>
#include <vector>

using enum MotionLaw;

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// A cam of two rows, as the cam text file's worked example.
const char* const kCamFile = "Lobrix 1.6\r\n"
                             "100.000000 0.000000 0.000000 70.000000 0.000000 60.000000 0 255 "
                             "32768 16711680 50688 16711935 0\r\n"
                             "2\n"
                             "180.000000 20.000000 3\r\n"
                             "360.000000 0.000000 3\r\n"
                             "\r\n";

// The document with its WAV writing replaced by a test's where one is given: a writer
// that counts, or one that fails half way.
class ToneSeamDoc : public CLobrixDoc {
  public:
    std::function<bool(platform::Archive& ar)> toneWriter;
    bool WriteWav(platform::Archive& ar) override {
        return toneWriter ? toneWriter(ar) : CLobrixDoc::WriteWav(ar);
    }
};

// Stands in for the program's view and records what the document does to it. The casts rely on the
// template in StartApp, which pairs this view with CLobrixDoc only.
class TestView : public platform::View {
  public:
    // One entry per StopAnimation call, holding the row count at that moment. An entry of 0 would
    // show that the table was emptied before the stop, and no entry that no stop came.
    std::vector<std::size_t> liftRowsWhenStopped;
    std::vector<long> updates;
    int initialUpdates = 0;
    void StopAnimation() override {
        auto* doc = static_cast<CLobrixDoc*>(GetDocument());
        liftRowsWhenStopped.push_back(doc->Lobrix.LiftTable.size());
    }
    // This is what fills ProfileTable after an open, so tests can look at computed tables right
    // after Open. The counter shows whether an open got as far as the view.
    void OnInitialUpdate() override {
        ++initialUpdates;
        static_cast<CLobrixDoc*>(GetDocument())->Recalculate(false);
    }
    void OnUpdate(View*, long hint, void*) override { updates.push_back(hint); }
};

class LobrixDocTest : public ::testing::Test {
  protected:
    TempDir dir;
    platform::ScopedResources resources{&testsupport::TemplateResources()};
    std::vector<std::string> messages;
    // Message boxes end up in messages instead of waiting for a click. Tests that expect silence
    // check that the vector is empty.
    platform::ScopedMessageBoxHandler seam{
        [this](const std::string& text, const std::string& caption) {
            messages.push_back(text);
            EXPECT_EQ(caption, "Lobrix");
        }};
    std::unique_ptr<platform::Application> app;

    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        StartApp();
    }
    void StartApp() {
        app = std::make_unique<platform::Application>();
        app->SetProfilePath(dir / "lobrix.ini");
        app->AddDocTemplate(
            testsupport::MakeDocTemplate<ToneSeamDoc, platform::FrameWindow, TestView>());
        ASSERT_TRUE(app->ProcessShellCommand({}));
    }
    ToneSeamDoc& Doc() { return *static_cast<ToneSeamDoc*>(app->GetDocTemplate()->GetDocument()); }
    TestView& View() { return *static_cast<TestView*>(Doc().GetFirstView()); }
    bool Open(const std::string& path) { return app->OpenDocumentFile(path) != nullptr; }
};

TEST_F(LobrixDocTest, StoringDispatchesOnTheLastExtension) {
    int wavWrites = 0;
    Doc().toneWriter = [&](platform::Archive& ar) {
        ++wavWrites;
        return ar.WriteString("RIFF");
    };
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    struct Case {
        const char* name;
        bool wav;
    };
    const Case cases[] = {{"tone.wav", true},      {"tone.WAV", true},  {"tone.Wav", true},
                          {"tone.wav.txt", false}, {"tone.txt", false}, {"tone", false},
                          {"tone.wave", false},    {".wav", true}};
    for (const Case& c : cases) {
        const int before = wavWrites;
        {
            platform::Archive ar(dir / c.name, platform::Archive::Mode::Store);
            ASSERT_TRUE(ar.IsOpen()) << c.name;
            Doc().Serialize(ar);
            ASSERT_TRUE(ar.Close()) << c.name;
        }
        const std::string bytes = ReadFile(dir / c.name);
        EXPECT_EQ(wavWrites - before, c.wav ? 1 : 0) << c.name;
        if (c.wav)
            EXPECT_EQ(bytes, "RIFF") << c.name;
        else
            EXPECT_EQ(bytes.rfind("Lobrix 1.6\r\n", 0), 0u) << c.name;
    }
    EXPECT_TRUE(CLobrixDoc::IsWavFileName("x.wAv"));
    EXPECT_FALSE(CLobrixDoc::IsWavFileName("wav"));
}

// A name without an extension gets ".txt" before the file is written, so "tone" becomes tone.txt.
// As this is a save of the design itself, the title follows and the modified flag is cleared.
TEST_F(LobrixDocTest, SaveAsOfABareNameWritesTheCamTextFile) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        return std::optional<std::string>(dir / "tone");
    });
    ASSERT_TRUE(Doc().DoSaveAs());
    EXPECT_EQ(Doc().GetTitle(), "tone.txt");
    const std::string text = ReadFile(dir / "tone.txt");
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(text.rfind("Lobrix 1.6\r\n", 0), 0u);
    EXPECT_NE(text.find("180.000000 20.000000 3\r\n"), std::string::npos);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(LobrixDocTest, AWavSaveWritesTheToneAndLeavesTheDesignAsItWas) {
    app->LoadStdProfileSettings(4);
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    const std::vector<std::string> recent = app->GetRecentFiles();
    ASSERT_EQ(recent, std::vector<std::string>{dir / "cam.txt"});
    Doc().toneWriter = [](platform::Archive& ar) { return ar.WriteString("RIFF"); };
    for (bool modified : {false, true}) {
        Doc().SetModifiedFlag(modified);
        platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
            return std::optional<std::string>(dir / "tone.WAV");
        });
        ASSERT_TRUE(Doc().DoSaveAs());
        EXPECT_EQ(ReadFile(dir / "tone.WAV"), "RIFF");
        EXPECT_EQ(Doc().GetTitle(), "cam.txt");
        EXPECT_EQ(Doc().GetPathName(), dir / "cam.txt");
        EXPECT_EQ(Doc().IsModified(), modified);
        EXPECT_EQ(app->GetRecentFiles(), recent);
        EXPECT_EQ(app->GetMainWnd()->GetWindowText(),
                  modified ? "cam.txt* - Lobrix" : "cam.txt - Lobrix");
    }
    // The next Save As still proposes the design's own file.
    std::string proposed;
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest& r) {
        proposed = r.proposedName;
        return std::optional<std::string>();
    });
    Doc().DoSaveAs();
    EXPECT_EQ(proposed, dir / "cam.txt");
}

TEST_F(LobrixDocTest, SaveWritesTheOwnFileAndAnUntitledDesignGoesThroughSaveAs) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    // Rg is the first number of the parameter line. Changing it from the file's 100 to 80 makes
    // the saved text tell the edited design from the old one.
    Doc().Lobrix.Rg = 80.0;
    Doc().SetModifiedFlag(true);
    int dialogs = 0;
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        ++dialogs;
        return std::optional<std::string>(dir / "new");
    });
    // The document has a path from Open, so it is written there and the dialog count stays at 0.
    ASSERT_TRUE(Doc().DoFileSave());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(ReadFile(dir / "cam.txt").rfind("Lobrix 1.6\r\n80.000000 ", 0), 0u);
    EXPECT_FALSE(Doc().IsModified());

    Doc().Recalculate(true); // untitled, as after a new cam
    // Without a path, the save has to ask for a name. The handler's "new" becomes new.txt, and Rg
    // is still 80 because going untitled keeps the design.
    ASSERT_TRUE(Doc().DoFileSave());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Doc().GetTitle(), "new.txt");
    EXPECT_EQ(ReadFile(dir / "new.txt").rfind("Lobrix 1.6\r\n80.000000 ", 0), 0u);
}

// The tone is the document's own: a WAV save needs no cam view and writes the bytes
// lobrix-cli wav writes for the design with the default sound settings.
TEST_F(LobrixDocTest, AWavSaveWritesTheDesignsToneWithoutACamView) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    ASSERT_TRUE(WriteFile(dir / "tone.wav", "old"));
    EXPECT_TRUE(Doc().DoSave(dir / "tone.wav"));
    EXPECT_TRUE(messages.empty());
    const std::string bytes = ReadFile(dir / "tone.wav");
    // 60 degrees per second, 8000 samples a second of one byte: 8000 x 360 / 60 bytes.
    ASSERT_EQ(bytes.size(), 44u + 48000u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    {
        platform::Archive ar(dir / "cli.wav", platform::Archive::Mode::Store);
        ASSERT_TRUE(WriteToneWav(ar, SoundSettings{}, Doc().Lobrix));
        ASSERT_TRUE(ar.Close());
    }
    EXPECT_TRUE(bytes == ReadFile(dir / "cli.wav"));
    EXPECT_EQ(Doc().GetTitle(), "cam.txt");
}

TEST_F(LobrixDocTest, AToneWriterThatFailsIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteFile(dir / "tone.wav", "old"));
    Doc().toneWriter = [](platform::Archive& ar) {
        ar.WriteString("RIFF half");
        return false;
    };
    EXPECT_FALSE(Doc().DoSave(dir / "tone.wav"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadFile(dir / "tone.wav"), "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"tone.wav"});
}

// Memory running out inside the writer, half way through the file: the save fails with
// the reason, the old bytes stay and no temporary file is left.
TEST_F(LobrixDocTest, AWriterOutOfMemoryKeepsTheOldFileAndSaysWhy) {
    ASSERT_TRUE(WriteFile(dir / "keep.wav", "old bytes"));
    Doc().toneWriter = [](platform::Archive& ar) -> bool {
        ar.WriteString(std::string(100000, 'h'));
        throw std::bad_alloc();
    };
    EXPECT_FALSE(Doc().DoSave(dir / "keep.wav"));
    EXPECT_EQ(messages, std::vector<std::string>{
                            "ファイルに書き込めません。元のファイルは変更されていません。\n" +
                            dir / "keep.wav" + "\nメモリが足りません。"});
    EXPECT_EQ(ReadFile(dir / "keep.wav"), "old bytes");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"keep.wav"});
}

// The message names the file, the line and the reason below the read error; the
// unsaved-changes question never comes for a file that cannot be read.
TEST_F(LobrixDocTest, ADamagedFileIsRefusedAndTheDesignOnScreenStaysAsItWas) {
    app->LoadStdProfileSettings(4);
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"NotACamFile", "not a cam file\r\n1 2 3\r\n",
         "行 1: Lobrix のカムファイルではありません (\"Lobrix\" で始まっていません)。"},
        {"HeaderOnly", "Lobrix 1.6\r\n", "行 2: パラメータの行の前でファイルが終わっています。"},
        {"NoCountLine", "Lobrix 1.6\r\n50 5 7 80 90 120 1 2 3 4 5 6 1\r\n",
         "行 3: 表の行数の前でファイルが終わっています。"},
        {"CountNotANumber", "Lobrix 1.6\r\n50 5 7 80 90 120 1 2 3 4 5 6 1\r\ntwo\n10 1 0\r\n",
         "行 3: 表の行数が数値ではありません。"},
        {"EndsBeforeTheRows", "Lobrix 1.6\r\n50 5 7 80 90 120 1 2 3 4 5 6 1\r\n3\n10 1 0\r\n",
         "行 5: 表の行数 3 のうち 1 行でファイルが終わっています。"},
    };
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    // A design that differs from its file: an exact table, a turned cam, own colours.
    Doc().Lobrix.LiftTable = {{45.27, 12.345, Cycloid}, {360, 0, SimpleHarmonic}};
    Doc().Lobrix.Display.Theta = 33.3;
    Doc().Lobrix.Color[2] = 0x123456;
    Doc().Lobrix.Compute();
    Doc().SetModifiedFlag(true);
    const CLobrix before = Doc().Lobrix;
    const std::vector<std::string> recent = app->GetRecentFiles();
    // The changes are not to be saved; the refused file must not lose them all the same.
    int asked = 0;
    platform::SetSaveChangesHandler([&](const std::string& title) {
        EXPECT_EQ(title, "cam.txt");
        ++asked;
        return platform::SaveChoice::Discard;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        View().liftRowsWhenStopped.clear();
        const int updates = View().initialUpdates;
        const std::string bad = dir / (std::string(c.name) + ".txt");
        ASSERT_TRUE(WriteFile(bad, c.text));
        EXPECT_FALSE(Open(bad));
        EXPECT_EQ(messages,
                  std::vector<std::string>{"データ読み込みエラー\n" + bad + "\n" + c.reason});
        EXPECT_EQ(Doc().GetTitle(), "cam.txt");
        EXPECT_EQ(Doc().GetPathName(), dir / "cam.txt");
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(app->GetMainWnd()->GetWindowText(), "cam.txt* - Lobrix");
        EXPECT_EQ(app->GetRecentFiles(), recent);
        EXPECT_EQ(View().initialUpdates, updates);
        EXPECT_TRUE(View().liftRowsWhenStopped.empty()); // nothing was emptied
        testsupport::ExpectSameDesign(Doc().Lobrix, before);
        EXPECT_EQ(Doc().Lobrix.Profile.ProfileTable.size(), before.Profile.ProfileTable.size());
    }
    platform::SetSaveChangesHandler({});
    EXPECT_EQ(asked, 0);
    // The next save still writes the design to its own file.
    ASSERT_TRUE(Doc().DoFileSave());
    EXPECT_NE(ReadFile(dir / "cam.txt").find("45.270000 12.345000 3\r\n"), std::string::npos);
}

// The unsaved-changes question comes once the file has been read: キャンセル keeps the
// design as it was, いいえ opens the file, and はい that saves over the very file being
// opened opens what was just saved.
TEST_F(LobrixDocTest, TheQuestionComesAfterTheFileWasRead) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(WriteFile(dir / "other.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    const std::vector<LiftPoint> edited = {{90, 7.5, SimpleHarmonic}, {360, 0, SimpleHarmonic}};
    struct Case {
        const char* name;
        const char* file;
        platform::SaveChoice answer;
        const char* title;
        bool modified;
        std::size_t initialUpdates; // more than before
        double firstLift;
    } cases[] = {
        {"CancelKeepsTheDesign", "other.txt", platform::SaveChoice::Cancel, "cam.txt", true, 0,
         7.5},
        {"DiscardOpensTheFile", "other.txt", platform::SaveChoice::Discard, "other.txt", false, 1,
         20.0},
        {"SaveOverTheFileOpensWhatWasSaved", "cam.txt", platform::SaveChoice::Save, "cam.txt",
         false, 1, 7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc().SetModifiedFlag(false);
        ASSERT_TRUE(Open(dir / "cam.txt"));
        Doc().Lobrix.LiftTable = edited;
        Doc().SetModifiedFlag(true);
        const int updates = View().initialUpdates;
        int asked = 0;
        View().liftRowsWhenStopped.clear();
        platform::SetSaveChangesHandler([&](const std::string&) {
            ++asked;
            // Asked before anything of the design went.
            EXPECT_TRUE(View().liftRowsWhenStopped.empty());
            return c.answer;
        });
        EXPECT_EQ(Open(dir / c.file), c.answer != platform::SaveChoice::Cancel);
        platform::SetSaveChangesHandler({});
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Doc().GetTitle(), c.title);
        EXPECT_EQ(Doc().IsModified(), c.modified);
        EXPECT_EQ(View().initialUpdates - updates, static_cast<int>(c.initialUpdates));
        ASSERT_FALSE(Doc().Lobrix.LiftTable.empty());
        EXPECT_DOUBLE_EQ(Doc().Lobrix.LiftTable.front().Lift, c.firstLift);
        ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    }
}

// A file that cannot be read at all asks nothing either, whichever way it is opened: the
// open, a recent file that went missing, a drop. The change stays unsaved.
TEST_F(LobrixDocTest, AFileThatCannotBeOpenedAsksNothing) {
    app->LoadStdProfileSettings(4);
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(WriteFile(dir / "gone.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "gone.txt"));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    ASSERT_EQ(app->GetRecentFiles()[1], dir / "gone.txt");
    ASSERT_TRUE(std::filesystem::remove(dir / "gone.txt"));
    Doc().Lobrix.LiftTable = {{90, 7.5, SimpleHarmonic}, {360, 0, SimpleHarmonic}};
    Doc().SetModifiedFlag(true);
    int asked = 0;
    platform::SetSaveChangesHandler([&](const std::string&) {
        ++asked;
        return platform::SaveChoice::Discard;
    });
    const std::string gone = dir / "gone.txt";
    const struct {
        const char* name;
        std::function<void()> open;
    } routes[] = {
        {"Open", [&] { EXPECT_FALSE(Open(gone)); }},
        {"RecentFile", [&] { app->OnOpenRecentFile(platform::kIdFileMruFile1 + 1); }},
        {"Drop", [&] { app->GetMainWnd()->OnDropFiles({gone}); }},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        messages.clear();
        r.open();
        EXPECT_EQ(messages, std::vector<std::string>{"ファイルを開けません。\n" + gone});
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().GetTitle(), "cam.txt");
        EXPECT_DOUBLE_EQ(Doc().Lobrix.LiftTable.front().Lift, 7.5);
    }
    platform::SetSaveChangesHandler({});
    // The recent file that went missing left the list.
    EXPECT_EQ(app->GetRecentFiles(), std::vector<std::string>{dir / "cam.txt"});
    Doc().SetModifiedFlag(false);
}

// A refusal must leave nothing behind that disturbs the next open. Here it meets an untitled
// document, which keeps its title until the good file arrives.
TEST_F(LobrixDocTest, AGoodFileAfterARefusedOneOpensAsUsual) {
    ASSERT_TRUE(WriteFile(dir / "bad.txt", "not a cam file\r\n"));
    EXPECT_FALSE(Open(dir / "bad.txt"));
    EXPECT_EQ(Doc().GetTitle(), "無題");
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    EXPECT_EQ(Doc().GetTitle(), "cam.txt");
    EXPECT_EQ(Doc().Lobrix.LiftTable.size(), 2u);
}

// The process's address space now, in bytes.
std::uint64_t AddressSpaceBytes() {
    // Linux lists the process's figures in this file as a label followed by a value in kB. Reading
    // word by word finds the label, and the next word is the number: "VmSize: 2048 kB" gives 2048
    // * 1024 = 2097152.
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmSize:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    // Reached when the file cannot be read or has no such label.
    return 0;
}

// Files whose contents do not fit in memory are read errors, not the end of the program:
// a line without end, and more table rows than the address space allows. The design that
// was open stays.
TEST_F(LobrixDocTest, AFileTooLargeForMemoryIsAReadError) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's shadow memory takes terabytes of address space: no address-space
    // limit can be set under it.
    GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    ASSERT_EQ(Doc().Lobrix.LiftTable.size(), 2u);
    const std::size_t rowsComputed = Doc().Lobrix.Profile.ProfileTable.size();
    const std::string header = "Lobrix 1.6\r\n100 0 0 70 0 60 0 255 32768 16711680 50688 "
                               "16711935 0\r\n";
    // As many rows as the count says: only the lack of memory makes it fail.
    std::string rows = header + "8000000\r\n";
    for (int i = 0; i < 8'000'000; ++i)
        rows += "1\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {{"NoLineBreak", std::string(40u << 20, '0'),
                  "行 1: Lobrix のカムファイルではありません (\"Lobrix\" で始まっていません)。"},
                 {"NoLineBreakAfterTheHeader", header + std::string(40u << 20, '0'),
                  "行 3: 行が 4 MiB より長く、カムファイルではありません。"},
                 {"TooManyRows", rows, "表が大きすぎてメモリーに収まりません。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile(dir / "huge.txt", c.bytes));
        messages.clear();
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
        rlimit tight = saved;
        // Room for the rows' table only up to about 64 MiB: 8 million rows need 192 MiB.
        tight.rlim_cur = AddressSpaceBytes() + (64u << 20);
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
        const bool opened = Open(dir / "huge.txt");
        ::setrlimit(RLIMIT_AS, &saved);
        EXPECT_FALSE(opened);
        EXPECT_EQ(messages, std::vector<std::string>{"データ読み込みエラー\n" + (dir / "huge.txt") +
                                                     "\n" + c.reason});
        EXPECT_EQ(Doc().Lobrix.LiftTable.size(), 2u);
        EXPECT_EQ(Doc().Lobrix.Profile.ProfileTable.size(), rowsComputed);
        EXPECT_EQ(Doc().GetTitle(), "cam.txt");
    }
}

TEST_F(LobrixDocTest, AnEmptyFileEmptiesTheTableSilentlyAndKeepsTheParameters) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    ASSERT_EQ(Doc().Lobrix.LiftTable.size(), 2u);
    // Differs from the 100 in cam.txt, so finding 42 afterwards proves that the empty file left
    // the parameters alone and that they were not read again.
    Doc().Lobrix.Rg = 42.0;
    ASSERT_TRUE(WriteFile(dir / "empty.txt", ""));
    // An empty file counts as a successful open, unlike a damaged one: the document takes its name
    // and loses its rows without a message.
    ASSERT_TRUE(Open(dir / "empty.txt"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Doc().Lobrix.LiftTable.empty());
    EXPECT_EQ(Doc().Lobrix.Rg, 42.0);
    EXPECT_EQ(Doc().GetTitle(), "empty.txt");
}

TEST_F(LobrixDocTest, OpeningStopsTheAnimationBeforeTheTablesAreEmptied) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    ASSERT_FALSE(Doc().Lobrix.Profile.ProfileTable.empty());
    View().liftRowsWhenStopped.clear();
    ASSERT_TRUE(Open(dir / "cam.txt"));
    // Stopped once, while the old table was still there.
    EXPECT_EQ(View().liftRowsWhenStopped, std::vector<std::size_t>{2u});
}

TEST_F(LobrixDocTest, RecalculateComputesUpdatesTheViewsAndCanMakeTheDocumentUntitled) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    EXPECT_FALSE(Doc().Lobrix.Profile.ProfileTable.empty()); // the initial update computed it
    Doc().Lobrix.Profile.ProfileTable.clear();
    View().updates.clear();
    Doc().Recalculate(false);
    EXPECT_FALSE(Doc().Lobrix.Profile.ProfileTable.empty());
    EXPECT_EQ(View().updates, std::vector<long>{0});
    EXPECT_EQ(Doc().GetTitle(), "cam.txt");

    Doc().Recalculate(true);
    EXPECT_EQ(Doc().GetTitle(), "無題");
    EXPECT_TRUE(Doc().GetPathName().empty());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().Lobrix.LiftTable.size(), 2u); // a new cam keeps the table
    EXPECT_EQ(app->GetMainWnd()->GetWindowText(), "無題 - Lobrix");

    // The next Save As proposes the title with the extension.
    std::string proposed;
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest& r) {
        proposed = r.proposedName;
        return std::optional<std::string>();
    });
    Doc().DoSaveAs();
    EXPECT_EQ(proposed, "無題.txt");
}

TEST_F(LobrixDocTest, OptionsAreLoadedAtConstructionAndSavedAtDestruction) {
    app.reset();
    ASSERT_TRUE(
        WriteFile(dir / "lobrix.ini", "[Option]\r\nrpm=20.000000\r\nLinkLen=90.000000\r\n"));
    StartApp();
    EXPECT_DOUBLE_EQ(Doc().Lobrix.Speed, 120.0);
    EXPECT_DOUBLE_EQ(Doc().Lobrix.LinkLen, 90.0);
    Doc().Lobrix.Speed = 180.0; // 30 rpm
    Doc().Lobrix.Display.CamScale = 2.5;
    app->CloseAllDocuments();
    const std::string ini = ReadFile(dir / "lobrix.ini");
    EXPECT_NE(ini.find("rpm=30.000000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CamScale=2.500000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Color5="), std::string::npos) << ini;
}

TEST_F(LobrixDocTest, NothingMarksTheDocumentModified) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    EXPECT_FALSE(Doc().IsModified());
    Doc().Recalculate(false);
    EXPECT_FALSE(Doc().IsModified());
    // So closing asks nothing.
    int asked = 0;
    // Cancel would keep the window open, so a question asked by mistake shows up both in the
    // counter and in the main window that remains.
    platform::SetSaveChangesHandler([&](const std::string&) {
        ++asked;
        return platform::SaveChoice::Cancel;
    });
    app->GetMainWnd()->SendClose();
    platform::SetSaveChangesHandler({});
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    // Lets Qt deal with events still queued from the close before the fixture is torn down.
    QApplication::processEvents();
}

} // namespace

// ---- exports ------------------------------------------------------------------------

// A DXF, SVG or CSV name exports with the options the prompt gives and leaves the design's
// name, path, modified flag and recent files alone; a cancelled prompt writes nothing.
TEST_F(LobrixDocTest, ExportNamesExportAndLeaveTheDesignAsItWas) {
    app->LoadStdProfileSettings(4);
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    const std::vector<std::string> recent = app->GetRecentFiles();
    int prompts = 0;
    bool accept = true;
    // The prompt changes the options in place, and its return value says whether to go on. Both
    // accept and prompts are captured by reference, so the test can switch to refusing later.
    Doc().SetExportPrompt([&](cam_export::ExportOptions& o) {
        ++prompts;
        o.Tolerance = 0.01;
        return accept;
    });
    struct Case {
        const char* name;
        const char* start;
    };
    // Each format is recognised by how its file begins. The mixed letter case of the names shows
    // that the choice of format ignores case.
    const Case cases[] = {
        {"cam.dxf", "999\ndxflib"}, {"CAM.SVG", "<?xml"}, {"cam.Csv", "theta_deg,"}};
    for (bool modified : {false, true}) {
        for (const Case& c : cases) {
            Doc().SetModifiedFlag(modified);
            platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
                return std::optional<std::string>(dir / c.name);
            });
            const int before = prompts;
            ASSERT_TRUE(Doc().DoSaveAs()) << c.name;
            EXPECT_EQ(prompts, before + 1);
            EXPECT_EQ(ReadFile(dir / c.name).rfind(c.start, 0), 0u) << c.name;
            EXPECT_EQ(Doc().GetTitle(), "cam.txt");
            EXPECT_EQ(Doc().GetPathName(), dir / "cam.txt");
            EXPECT_EQ(Doc().IsModified(), modified);
            EXPECT_EQ(app->GetRecentFiles(), recent);
        }
    }
    EXPECT_EQ(Doc().GetExportOptions().Tolerance, 0.01);
    // The design's own file must still hold the original bytes after six exports, three of them
    // made with the modified flag set.
    EXPECT_EQ(ReadFile(dir / "cam.txt"), kCamFile);
    // The same bytes as the export library writes (and so lobrix-cli export, which calls it).
    for (const Case& c : cases) {
        const auto format = cam_export::FormatOfFileName(c.name);
        ASSERT_TRUE(format);
        // The target has no extension because the format is passed explicitly. The document's
        // current options are used, so the tolerance of 0.01 applies to both outputs.
        ASSERT_TRUE(cam_export::ExportToFile(Doc().Lobrix, *format, Doc().GetExportOptions(),
                                             dir / "library")
                        .written);
        // Compared as a bool, so a mismatch reports the case name instead of printing two whole
        // files.
        EXPECT_TRUE(ReadFile(dir / c.name) == ReadFile(dir / "library")) << c.name;
    }

    // From here the prompt answers no. The save must then return false, create no file and show no
    // message, as the user chose this.
    accept = false;
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        return std::optional<std::string>(dir / "cancelled.dxf");
    });
    EXPECT_FALSE(Doc().DoSaveAs());
    EXPECT_FALSE(testsupport::FileExists(dir / "cancelled.dxf"));
    EXPECT_TRUE(messages.empty());
}

// A cutter that would gouge the cam and a design without a contour are refused with a
// message naming the values, before the old file is touched.
TEST_F(LobrixDocTest, RefusedExportsSayWhyAndKeepTheOldFile) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    // A small base circle under a steep rise: concave at the foot of the rise.
    Doc().Lobrix.Rg = 30;
    Doc().Lobrix.Rr = 10;
    Doc().Lobrix.LiftTable = {
        {60, 25, Cycloid}, {120, 25, SimpleHarmonic}, {180, 0, Cycloid}, {360, 0, SimpleHarmonic}};
    Doc().Lobrix.Compute();
    // Captured by reference: the first save asks for a cutter far too large for the concave part,
    // and the second for none.
    double cutter = 1000;
    Doc().SetExportPrompt([&](cam_export::ExportOptions& o) {
        o.CutterRadius = cutter;
        return true;
    });
    // Known old contents make it visible if a refused export opens or replaces the target.
    ASSERT_TRUE(WriteFile(dir / "cam.dxf", "old"));
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        return std::optional<std::string>(dir / "cam.dxf");
    });
    EXPECT_FALSE(Doc().DoSaveAs());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("カッター半径 1000 mm"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("凹部の最小曲率半径 "), std::string::npos) << messages[0];
    EXPECT_EQ(ReadFile(dir / "cam.dxf"), "old");

    // With a radius of 0 the cutter cannot be the reason, so the second refusal must come from the
    // missing contour.
    cutter = 0;
    Doc().Lobrix.c = 100; // beyond Rg + Rr: no contour
    Doc().Lobrix.Compute();
    EXPECT_FALSE(Doc().DoSaveAs());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[1].find("輪郭ができません"), std::string::npos) << messages[1];
    EXPECT_EQ(ReadFile(dir / "cam.dxf"), "old");
    // No temporary file may remain from either refused export.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"cam.dxf", "cam.txt", "lobrix.ini"}));
}

// A disk that fills during a fine DXF (the file size limit fails the writes as a full disk
// does): the export says so, naming the file and the reason, and the old file stays.
TEST_F(LobrixDocTest, ADxfExportOnAFullDiskSaysWhyAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    Doc().SetExportPrompt([](cam_export::ExportOptions& o) {
        o.Tolerance = 1e-5;
        o.Entities = cam_export::DxfEntities::Chords; // the chords' megabyte, not the arcs
        return true;
    });
    ASSERT_TRUE(WriteFile(dir / "cam.dxf", "old"));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = Doc().DoSave(dir / "cam.dxf");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "ファイルに書き込めません。元のファイルは変更されていません。\n" +
                            dir / "cam.dxf" + "\nファイルが大きすぎます。"});
    EXPECT_TRUE(ReadFile(dir / "cam.dxf") == "old");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"cam.dxf", "cam.txt", "lobrix.ini"}));
}

// エクスポート…: the prompt, then a dialog offering DXF, SVG, CSV and WAV; a name without
// an extension takes the chosen type's, another extension is refused.
TEST_F(LobrixDocTest, ExportCommandOffersTheFourTypes) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    int prompts = 0;
    Doc().SetExportPrompt([&](cam_export::ExportOptions&) { return ++prompts > 0; });
    std::string chosen;
    platform::FileDialogRequest seen;
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest& r) {
        seen = r;
        return std::optional<std::string>(chosen);
    });
    chosen = dir / "plate";
    Doc().OnFileExport();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(seen.filters,
              (std::vector<std::string>{"DXF ﾌｧｲﾙ (*.dxf)", "SVG ﾌｧｲﾙ (*.svg)", "CSV ﾌｧｲﾙ (*.csv)",
                                        "STEP 立体 (*.stp)", "STL メッシュ (*.stl)",
                                        "G コード (*.nc *.ngc *.gcode)", "WAV 音声 (*.wav)"}));
    EXPECT_EQ(seen.proposedName, "cam");
    EXPECT_EQ(ReadFile(dir / "plate.dxf").rfind("999\ndxflib", 0), 0u);
    chosen = dir / "plate.svg";
    Doc().OnFileExport();
    EXPECT_EQ(ReadFile(dir / "plate.svg").rfind("<?xml", 0), 0u);
    // WAV: the tone's writer, the design keeping its name and its modified flag.
    Doc().toneWriter = [](platform::Archive& ar) { return ar.WriteString("RIFF tone"); };
    Doc().SetModifiedFlag(true);
    chosen = dir / "plate.wav";
    Doc().OnFileExport();
    EXPECT_EQ(ReadFile(dir / "plate.wav"), "RIFF tone");
    EXPECT_TRUE(Doc().IsModified());
    chosen = dir / "plate.png";
    Doc().OnFileExport();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(".dxf, .svg, .csv, .wav"), std::string::npos);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"cam.txt", "lobrix.ini", "plate.dxf",
                                                    "plate.svg", "plate.wav"}));
    EXPECT_EQ(Doc().GetTitle(), "cam.txt");
    EXPECT_EQ(prompts, 4);
}

// The export options live in the profile's own [Export] section: taken at the next start,
// and a damaged or out-of-range value there gives the default.
TEST_F(LobrixDocTest, ExportOptionsAreKeptInTheProfile) {
    ASSERT_TRUE(WriteFile(dir / "cam.txt", kCamFile));
    ASSERT_TRUE(Open(dir / "cam.txt"));
    Doc().SetExportPrompt([](cam_export::ExportOptions& o) {
        o.Tolerance = 0.005;
        o.CutterRadius = 2.5;
        return true;
    });
    platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest&) {
        return std::optional<std::string>(dir / "cam.svg");
    });
    ASSERT_TRUE(Doc().DoSaveAs());
    // Ends the run, so the values below are what a later start finds in the file.
    app.reset();
    {
        platform::Profile profile(dir / "lobrix.ini");
        EXPECT_EQ(profile.GetProfileString("Export", "Tolerance"), "0.005");
        EXPECT_EQ(profile.GetProfileString("Export", "CutterRadius"), "2.5");
    }
    StartApp();
    // Exact equality is meant: the text in the profile has to give back the same double.
    EXPECT_EQ(Doc().GetExportOptions().Tolerance, 0.005);
    EXPECT_EQ(Doc().GetExportOptions().CutterRadius, 2.5);
    app.reset();

    // Each pair damages both keys: words, a negative or zero value, one beyond the range, nan and
    // inf, a number with text after it, and an empty value. Each key falls back on its own
    // default.
    const struct {
        const char* tolerance;
        const char* cutter;
    } damaged[] = {{"abc", "-1"}, {"0", "1e9"}, {"nan", "inf"}, {"0.5x", ""}};
    for (const auto& d : damaged) {
        {
            // The profile object lives only in this block, so the edits are finished before the
            // application reads the file.
            platform::Profile profile(dir / "lobrix.ini");
            profile.WriteProfileString("Export", "Tolerance", d.tolerance);
            profile.WriteProfileString("Export", "CutterRadius", d.cutter);
        }
        StartApp();
        EXPECT_EQ(Doc().GetExportOptions().Tolerance, cam_export::DefaultTolerance) << d.tolerance;
        EXPECT_EQ(Doc().GetExportOptions().CutterRadius, 0.0) << d.cutter;
        // The application has to end before the next pair is written, or its exit could overwrite
        // values meant for the next start.
        app.reset();
    }
    StartApp();
}
