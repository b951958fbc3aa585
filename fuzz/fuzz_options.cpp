// Fuzzes the settings profile with arbitrary file contents: loading the model's and
// the sound keys, then one write, which must read back and leave other keys alone; and
// the writes of an exit, one at a time and as one batch, which must give the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <SimpleIni.h>

#include "fuzz_scratch.h"
#include "model/lobrix.h"
#include "platform/profile.h"
#include "sound/tone.h"

namespace {

// Every section, key and value of a file as SimpleIni reads it (comments and layout aside,
// which a write may move).
std::map<std::pair<std::string, std::string>, std::string> Entries(const std::string& path) {
    const std::string data = fuzzsupport::ReadBytes(path);
    CSimpleIniA ini;
    ini.SetSpaces(false);
    ini.SetMultiLine(false);
    ini.SetMultiKey(false);
    std::map<std::pair<std::string, std::string>, std::string> entries;
    if (ini.LoadData(data.data(), data.size()) < 0) std::abort();
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto& key : keys)
            entries[{section.pItem, key.pItem}] = ini.GetValue(section.pItem, key.pItem, "");
    }
    return entries;
}

} // namespace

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

    const std::string single = fuzzsupport::ScratchDir() + "/single.ini";
    const std::string batched = fuzzsupport::ScratchDir() + "/batched.ini";
    fuzzsupport::WriteBytes(single, data, size);
    fuzzsupport::WriteBytes(batched, data, size);
    const char* const writes[][3] = {{"Option", "LinkLen", "150.000000"},
                                     {"Recent File List", "File1", "/tmp/cam.txt"},
                                     {"Option", "Sound", "1"},
                                     {"Check", "Limit", "30"}};
    {
        platform::Profile p(single);
        for (const auto& w : writes)
            p.WriteProfileString(w[0], w[1], w[2]);
    }
    {
        platform::Profile p(batched);
        p.BeginBatch();
        p.GetProfileString("Option", "rpm");
        for (const auto& w : writes)
            p.WriteProfileString(w[0], w[1], w[2]);
        p.EndBatch();
    }
    if (Entries(single) != Entries(batched)) std::abort();
    return 0;
}
