// lobrix-cli wav: one revolution of the pressure-angle tone as a PCM WAV file, the same
// bytes as the program's Save As under a .wav name for the same cam and sound settings.
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "base/units.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "sound/wavfile.h"

namespace cli {
namespace {

struct WavOptions {
    Input in;
    std::string output;
    SoundSettings sound; // the defaults of the profile's sound keys
    double rpm = 0.0;    // 0: the cam file's speed
};

} // namespace

Command AddWavCommand(CLI::App& app) {
    auto opt = std::make_shared<WavOptions>();
    CLI::App* sub = app.add_subcommand(
        "wav", "One revolution of the pressure-angle tone as a PCM WAV file, as Save As "
               "under a .wav name writes it (the other sound settings at their defaults: "
               "amplitude 50 % of full scale, base frequency 1000 Hz at the reference speed "
               "of 300 deg/s, 40 deg of pressure angle per octave)");
    AddInputOptions(*sub, opt->in);
    sub->add_option("-o,--output", opt->output,
                    "The WAV file to write, or - for standard output when that is no terminal")
        ->required()
        ->type_name("OUT.wav");
    sub->add_option("--rate", opt->sound.WaveSample,
                    "Sampling rate in samples per second: 8000, 11025, 16000, 22050, 32000 "
                    "or 44100 (default: 8000)")
        ->type_name("HZ")
        ->check(CLI::IsMember({8000, 11025, 16000, 22050, 32000, 44100}).description(""));
    sub->add_option("--bits", opt->sound.WaveBit, "Bits per sample, 8 or 16 (default: 8)")
        ->type_name("8|16")
        ->check(CLI::IsMember({8, 16}).description(""));
    sub->add_option("--rpm", opt->rpm,
                    "Speed of the cam in revolutions per minute, 1 to 200 (default: the cam "
                    "file's speed)")
        ->type_name("N")
        ->check(RealRange(1.0, 200.0));
    return {sub, [opt] {
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                if (opt->rpm > 0.0) m.Speed = DegPerSecFromRpm(opt->rpm);
                const SoundSettings& s = opt->sound;
                const bool ok = SaveFile(
                    opt->output, [&](platform::Archive& ar) { return WriteToneWav(ar, s, m); },
                    Content::Binary);
                const std::string name = OutputName(opt->output);
                if (ok && !HasToneProfile(m))
                    Report(name, "warning: the cam has no displacement table; the file holds "
                                 "the WAV header alone");
                else if (ok && RevolutionBytes(s, m.Speed) == 0)
                    Report(name, "warning: no revolution of tone at " +
                                     Num(RpmFromDegPerSec(m.Speed)) +
                                     " rpm; the file holds the WAV header alone");
                return ok ? kExitOk : kExitFile;
            }};
}

} // namespace cli
