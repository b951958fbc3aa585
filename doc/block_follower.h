// The cam file's [Follower] block: an oscillating follower's kind and arm, written after the
// listing; a translating follower writes none, so its file keeps the seed's bytes.
//
// [Follower]
// Kind=oscillating-roller            (or oscillating-flat)
// PivotDistance=90                   (mm, a)
// ArmLength=70                       (mm, L)
// FaceOffset=0                       (mm, e)
// PivotSide=1                        (+1 or -1)
#pragma once

#include <string>
#include <string_view>

#include "model/lobrix.h"

namespace platform {
class Archive;
}

// The block as read, before the design takes it.
struct FollowerBlock {
    bool present = false;
    bool damaged = false;
    std::string fault; // in English, naming the key, when damaged
    FollowerKind kind = FollowerKind::OscillatingRoller;
    FollowerArm arm;
};

bool IsFollowerHeader(std::string_view trimmedLine);
// Reads the block's lines after its header; `line` and the result as camblock::ReadBlockLines.
bool ReadFollowerBlock(platform::Archive& ar, std::string& line, FollowerBlock& block);
// The design takes the block once the whole file is read: its oscillating kind and arm, or,
// for a damaged block or an arm no cam can be made for (RefuseFollower), the arm only, with
// the parameter line's translating follower and FollowerDamaged set. Without a block nothing
// changes. Returns why the block could not be used, in English (empty when it could).
std::string ApplyFollowerBlock(const FollowerBlock& block, CLobrix& model);
// Nothing for a translating follower.
void WriteFollowerBlock(const CLobrix& model, platform::Archive& ar);
