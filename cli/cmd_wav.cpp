// lobrix-cli wav: one revolution of the pressure-angle tone as a PCM WAV file, the same
// bytes as the program's Save As under a .wav name for the same cam and sound settings.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/units.h"
#include "cli/commands.h"
#include "cli/common.h"
#include "cli/input.h"
#include "cli/output.h"
#include "sound/tone.h"
#include "sound/wavfile.h"

namespace cli {
namespace {

// Two of the sound settings, the rate and the bits, have options below; the others keep the
// defaults of SoundSettings. The speed is set through `in`, not here.
struct WavOptions {
    Input in;
    std::string output;
    SoundSettings sound; // the defaults of the profile's sound keys
};

} // namespace

// As with the other subcommands, `opt` is shared between the parser's references and the returned
// function, so it outlives this call.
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
    // The list of rates is taken from kWaveRates without its last entry, while the help text
    // spells the rates out by hand, so both need changing together. The empty description stops
    // CLI11 from printing the list a second time in the help.
    sub->add_option("--rate", opt->sound.WaveSample,
                    "Sampling rate in samples per second: 8000, 11025, 16000, 22050, 32000 "
                    "or 44100 (default: 8000)")
        ->type_name("HZ")
        ->check(CLI::IsMember(std::vector<int>(std::begin(kWaveRates), std::end(kWaveRates) - 1))
                    .description(""));
    sub->add_option("--bits", opt->sound.WaveBit, "Bits per sample, 8 or 16 (default: 8)")
        ->type_name("8|16")
        ->check(CLI::IsMember({8, 16}).description(""));
    AddSpeedOption(*sub, opt->in);
    return {sub, [opt] {
                CLobrix m;
                if (!LoadCam(opt->in, m)) return kExitFile;
                const SoundSettings& s = opt->sound;
                // A WAV file is bytes rather than text, so SaveFile is told Content::Binary.
                const bool ok = SaveFile(
                    opt->output, [&](platform::Archive& ar) { return WriteToneWav(ar, s, m); },
                    Content::Binary);
                const std::string name = OutputName(opt->output);
                // Warnings come after saving and only when it succeeded, since they describe what
                // the file holds. They leave the exit status at success. The missing table is
                // tested first, so one warning at most is printed.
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
