// Reading and writing the [Plate] block.
#include "doc/block_plate.h"

#include "base/cnumbers.h"
#include "doc/blocklines.h"
#include "platform/archive.h"

#include <cstddef>
#include <iterator>

namespace {

// Turns a CamPlate into Key=value text and back through one table of member pointers, so that
// writer and reader share the names and the number of values. The writer walks the table in order;
// the reader looks up each key that camblock::ReadBlockLines hands it. Whether the plate as a
// whole is usable is decided only after the block has ended.
struct PlateKey {
    const char* name;
    double CamPlate::*first;
    double CamPlate::*second; // null for a single value
};
// Thickness must stay first: ReadPlateBlock tests seen[0] for the one key it requires.
constexpr PlateKey kPlateKeys[] = {
    {"Thickness", &CamPlate::Thickness, nullptr},
    {"Bore", &CamPlate::Bore, nullptr},
    {"Keyway", &CamPlate::KeywayWidth, &CamPlate::KeywayDepth},
    {"Hub", &CamPlate::HubDiameter, &CamPlate::HubLength},
};

} // namespace

std::string PlateBlockText(const CamPlate& plate) {
    std::string text(kPlateHeader);
    text += kCrLf;
    for (const PlateKey& key : kPlateKeys) {
        text += key.name;
        text += '=';
        cnum::AppendShortest(text, plate.*key.first);
        if (key.second != nullptr) {
            text += ',';
            cnum::AppendShortest(text, plate.*key.second);
        }
        text += kCrLf;
    }
    return text;
}

std::optional<CamPlate> ReadPlateBlock(platform::Archive& ar, std::string& line, bool& more) {
    CamPlate plate{0, 0, 0, 0, 0, 0};
    bool seen[std::size(kPlateKeys)] = {};
    bool damaged = false;
    auto entry = [&](std::string_view key, std::string_view value) {
        for (std::size_t i = 0; i < std::size(kPlateKeys); ++i) {
            if (key != kPlateKeys[i].name) continue;
            const std::string text(value);
            cnum::Scanner s(text);
            // A repeated key fails before Real runs, so the first value stays, but the block is
            // damaged. "Keyway=6" fails too, at the missing comma.
            bool ok = !seen[i] && s.Real(plate.*kPlateKeys[i].first);
            if (kPlateKeys[i].second != nullptr)
                ok = ok && s.Literal(',') && s.Real(plate.*kPlateKeys[i].second);
            seen[i] = true;
            return ok && s.AtEnd();
        }
        return true; // keys of a later version are passed over
    };
    more = camblock::ReadBlockLines(ar, line, damaged, entry);
    if (damaged || !seen[0] || !ValidPlate(plate)) return std::nullopt;
    return plate;
}
