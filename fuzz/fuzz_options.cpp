// Fuzzes the settings profile with arbitrary file contents: loading the model's and
// the sound keys, then one write, which must read back and leave other keys alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_scratch.h"
#include "model/lobrix.h"
#include "platform/profile.h"
#include "sound/tone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzsupport::ScratchDir() + "/lobrix.ini";
    fuzzsupport::WriteBytes(path, data, size);

    platform::Profile profile(path);
    CLobrix m;
    m.LoadOptions(profile);
    SoundSettings s;
    LoadSoundSettings(profile, s);

    const std::string linkLen = profile.GetProfileString("Option", "LinkLen", "-");
    const std::string recent = profile.GetProfileString("Recent File List", "File1", "-");
    if (!profile.WriteProfileString("Option", "rpm", "12.000000")) std::abort();
    if (profile.GetProfileString("Option", "rpm") != "12.000000" ||
        profile.GetProfileString("Option", "LinkLen", "-") != linkLen ||
        profile.GetProfileString("Recent File List", "File1", "-") != recent)
        std::abort();
    return 0;
}
