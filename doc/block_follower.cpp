// Reading and writing the [Follower] block (see doc/block_follower.h).
#include "doc/block_follower.h"

#include "base/cnumbers.h"
#include "doc/blocklines.h"
#include "model/follower.h"
#include "platform/archive.h"

#include <cmath>
#include <iterator>

namespace {

// Turns the arm of an oscillating follower into "Key=value" lines and back. Reading takes two
// steps: ReadFollowerBlock fills a FollowerBlock and keeps the first fault it meets, then
// ApplyFollowerBlock puts the block into the model and finds out whether a cam can be made for it.
// The reader and the writer share kArmKeys, so the names of the lengths cannot drift apart.
constexpr std::string_view kHeader = "[Follower]";

struct ArmKey {
    const char* name;
    double FollowerArm::*field;
};
// The order counts: entry i is tracked as seen[2 + i], which makes PivotDistance 2, ArmLength 3
// and FaceOffset 4, the numbers the check for missing keys uses.
constexpr ArmKey kArmKeys[] = {{"PivotDistance", &FollowerArm::PivotDistance},
                               {"ArmLength", &FollowerArm::ArmLength},
                               {"FaceOffset", &FollowerArm::FaceOffset}};

} // namespace

bool IsFollowerHeader(std::string_view trimmedLine) {
    return trimmedLine == kHeader;
}

bool ReadFollowerBlock(platform::Archive& ar, std::string& line, FollowerBlock& block) {
    block = FollowerBlock{};
    block.present = true;
    // Kind, the three lengths, the side: each once.
    bool seen[2 + std::size(kArmKeys)] = {};
    // Marks the key before its value is checked, so a key with a bad value is not also reported as
    // missing, and a second one is refused even if it repeats the same value.
    auto once = [&](std::size_t i) {
        const bool first = !seen[i];
        seen[i] = true;
        return first;
    };
    auto refuse = [&](std::string_view key, const char* why) {
        if (block.fault.empty()) block.fault = std::string(key) + why;
        return false;
    };
    auto entry = [&](std::string_view key, std::string_view value) {
        const std::string text(value);
        cnum::Scanner s(text);
        if (key == "Kind") {
            const std::optional<FollowerKind> kind = FollowerKindFromName(value);
            if (!once(0)) return refuse(key, " is given twice");
            if (!kind || !IsOscillating(*kind))
                return refuse(key, " is neither oscillating-roller nor oscillating-flat");
            block.kind = *kind;
            return true;
        }
        if (key == "PivotSide") {
            int side = 0;
            if (!once(1)) return refuse(key, " is given twice");
            if (!s.Int(side) || !s.AtEnd() || (side != 1 && side != -1))
                return refuse(key, " is neither 1 nor -1");
            block.arm.PivotSide = side;
            return true;
        }
        for (std::size_t i = 0; i < std::size(kArmKeys); ++i) {
            if (key != kArmKeys[i].name) continue;
            double v = 0.0;
            if (!once(2 + i)) return refuse(key, " is given twice");
            if (!s.Real(v) || !s.AtEnd() || !std::isfinite(v))
                return refuse(key, " is not a finite number");
            block.arm.*kArmKeys[i].field = v;
            return true;
        }
        return true; // keys of a later version are passed over
    };
    const bool more = camblock::ReadBlockLines(ar, line, block.damaged, entry);
    // Damage without a fault means that `entry` refused nothing, which leaves a line that could
    // not be split.
    if (block.damaged && block.fault.empty()) block.fault = "a line has no '='";
    // The kind, the pivot and the side, and the length the kind uses.
    const bool flat = IsFlatFace(block.kind);
    // An index into `seen`: FaceOffset (4) for a flat face, else ArmLength (3). The length the
    // kind does not use may be absent and keeps its default. Without a Kind line the default kind,
    // the roller, decides.
    const std::size_t length = flat ? 4 : 3;
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}, length}) {
        if (seen[i]) continue;
        block.damaged = true;
        if (block.fault.empty())
            block.fault = std::string(i == 0   ? "Kind"
                                      : i == 1 ? "PivotSide"
                                               : kArmKeys[i - 2].name) +
                          " is missing";
    }
    return more;
}

std::string ApplyFollowerBlock(const FollowerBlock& block, CLobrix& model) {
    if (!block.present) return {};
    // The parameter line's translating follower, which a block that cannot be used leaves.
    const FollowerKind lineKind = model.Follower;
    // RefuseFollower judges the model itself, so the arm and the kind must be in place before it
    // is asked; the kind is taken back below if there is a fault.
    model.Arm = block.arm;
    model.Follower = block.kind;
    std::string fault = block.fault;
    if (!block.damaged)
        if (const std::optional<FollowerRefusal> r = RefuseFollower(model))
            fault = FollowerRefusalText(*r);
    // The fault text alone decides, which works because ReadFollowerBlock leaves no damaged block
    // without one.
    model.FollowerDamaged = !fault.empty();
    if (model.FollowerDamaged) model.Follower = lineKind;
    return fault;
}

void WriteFollowerBlock(const CLobrix& model, platform::Archive& ar) {
    if (!IsOscillating(model.Follower)) return;
    std::string text(kHeader);
    text += kCrLf;
    text += "Kind=";
    text += FollowerKindName(model.Follower);
    text += kCrLf;
    // All three lengths are written whatever the kind, so the one it does not use is kept in the
    // file as well.
    for (const ArmKey& key : kArmKeys) {
        text += key.name;
        text += '=';
        cnum::AppendShortest(text, model.Arm.*key.field);
        text += kCrLf;
    }
    text += "PivotSide=";
    cnum::AppendInt(text, model.Arm.PivotSide);
    text += kCrLf;
    ar.WriteString(text);
}
