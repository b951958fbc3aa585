// The cam text file: header "Lobrix 1.6", the parameter line, the displacement table
// and, for the reader's eyes only, the computed profile listing; after it, when the design
// has them, an oscillating follower's arm as a block "[Follower]" (doc/block_follower.cpp),
// the follower's dynamics as a block "[Dynamics]", of Key=value lines each, the laws from data
// as "[Motion]" (doc/block_motion.cpp), the contact stress's inputs as "[Stress]" and the
// plate as "[Plate]", which a reader that stops after the rows never sees.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "base/cnumbers.h"
#include "doc/block_follower.h"
#include "doc/block_motion.h"
#include "doc/block_plate.h"
#include "doc/block_stress.h"
#include "doc/blocklines.h"
#include "doc/camfile.h"
#include "model/dynamics.h"
#include "model/lobrix.h"
#include "platform/archive.h"

namespace {

bool StartsWithWordNoCase(const std::string& line, const char* word) {
    for (std::size_t i = 0; word[i] != '\0'; ++i) {
        if (i >= line.size()) return false;
        char ch = line[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        char w = word[i];
        if (w >= 'A' && w <= 'Z') w = static_cast<char>(w - 'A' + 'a');
        if (ch != w) return false;
    }
    return true;
}

// Appends each value as " %f": the fields after the first of a line.
void AppendFixedFields(std::string& line, std::initializer_list<double> values) {
    for (double v : values) {
        line += ' ';
        cnum::AppendFixed(line, v);
    }
}

constexpr std::string_view kDynamicsHeader = "[Dynamics]";

struct DynamicsKey {
    const char* name;
    double FollowerDynamics::*field;
    bool required;
    // The family whose block has the key; empty: both.
    std::optional<FollowerFamily> family;
};
// Damping and load have defaults of 0; the block the program writes has all five of its
// family's, the translating follower's in this order.
constexpr DynamicsKey kDynamicsKeys[] = {
    {"Mass", &FollowerDynamics::Mass, true, FollowerFamily::Translating},
    {"Inertia", &FollowerDynamics::Inertia, true, FollowerFamily::Oscillating},
    {"Spring", &FollowerDynamics::Spring, true, std::nullopt},
    {"Preload", &FollowerDynamics::Preload, true, std::nullopt},
    {"Damping", &FollowerDynamics::Damping, false, std::nullopt},
    {"Load", &FollowerDynamics::Load, false, std::nullopt}};

bool HasKey(const DynamicsKey& key, FollowerFamily family) {
    return !key.family || *key.family == family;
}

using camblock::Trimmed;

// The block's values as read; which keys the design needs is known once the whole file,
// with its [Follower] block, is read.
struct DynamicsLines {
    FollowerDynamics d;
    bool seen[std::size(kDynamicsKeys)] = {};
    bool damaged = false;
};

// Every key once, each a finite number: anything else is a damaged block.
bool ReadDynamicsBlock(platform::Archive& ar, std::string& line, DynamicsLines& block) {
    block = DynamicsLines{};
    auto entry = [&](std::string_view key, std::string_view value) {
        for (std::size_t i = 0; i < std::size(kDynamicsKeys); ++i) {
            if (key != kDynamicsKeys[i].name) continue;
            const std::string text(value);
            cnum::Scanner s(text);
            double v = 0.0;
            const bool ok = !block.seen[i] && s.Real(v) && s.AtEnd();
            block.seen[i] = true;
            block.d.*kDynamicsKeys[i].field = v;
            return ok;
        }
        return true; // keys of a later version are passed over
    };
    return camblock::ReadBlockLines(ar, line, block.damaged, entry);
}

// The dynamics of the design's family, or nothing when the block does not give them.
std::optional<FollowerDynamics> DynamicsOf(const DynamicsLines& block, FollowerKind kind) {
    FollowerDynamics d = block.d;
    for (std::size_t i = 0; i < std::size(kDynamicsKeys); ++i) {
        const DynamicsKey& key = kDynamicsKeys[i];
        if (!HasKey(key, FamilyOf(kind)))
            d.*key.field = 0.0; // the other family's key is passed over
        else if (key.required && !block.seen[i])
            return std::nullopt;
    }
    if (block.damaged || !ValidDynamics(d, kind)) return std::nullopt;
    return d;
}

} // namespace

void CLobrix::WriteText(platform::Archive& ar) const {
    using cnum::AppendFixed;
    using cnum::AppendInt;

    std::string line = "Lobrix 1.6";
    line += kCrLf;
    ar.WriteString(line);

    line.clear();
    AppendFixed(line, Rg);
    // The parameter line has no follower field: a negative roller radius marks a flat face (of
    // either family; the [Follower] block names an oscillating one).
    AppendFixedFields(line, {IsFlatFace(Follower) ? -1.0 : Rr, c, LinkLen, Display.Theta, Speed});
    for (int colour : Color) {
        line += ' ';
        AppendInt(line, colour);
    }
    line += Direction == Rotation::CounterClockwise ? " 1" : " 0";
    line += kCrLf;
    ar.WriteString(line);

    // The count line ends in a bare LF, as it always has.
    line.clear();
    AppendInt(line, static_cast<int>(LiftTable.size()));
    line += '\n';
    ar.WriteString(line);

    for (const LiftPoint& p : LiftTable) {
        line.clear();
        AppendFixed(line, p.Angle);
        line += ' ';
        AppendFixed(line, p.Lift);
        line += ' ';
        AppendInt(line, p.Kind.Code());
        line += kCrLf;
        ar.WriteString(line);
    }

    ar.WriteString(kCrLf);

    for (const ProfilePoint& p : Profile.ProfileTable) {
        line.clear();
        AppendFixed(line, p.Theta);
        AppendFixedFields(line, {p.Lift, p.Vel});
        line += ' ';
        // "%g" keeps the infinite marker 1e30 short.
        cnum::AppendGeneral(line, p.Acc);
        AppendFixedFields(line, {p.X, p.Y, p.Pressure});
        line += kCrLf;
        ar.WriteString(line);
    }

    WriteFollowerBlock(*this, ar);
    if (Dynamics) {
        line = kDynamicsHeader;
        line += kCrLf;
        for (const DynamicsKey& key : kDynamicsKeys) {
            if (!HasKey(key, FamilyOf(Follower))) continue;
            line += key.name;
            line += '=';
            cnum::AppendShortest(line, (*Dynamics).*key.field);
            line += kCrLf;
        }
        ar.WriteString(line);
    }
    WriteMotionBlock(*this, ar);
    WriteStressBlock(ar, Stress);
    if (Plate) ar.WriteString(PlateBlockText(*Plate));
}

bool CLobrix::ReadText(platform::Archive& ar) {
    return ReadCamText(*this, ar, nullptr);
}

bool ReadCamText(CLobrix& m, platform::Archive& ar, CamTextProblem* problem) {
    using Problem = CamTextProblem;
    int lineNo = 0;
    int count = 0;
    auto note = [&](Problem::Kind kind, int value = 0) {
        if (problem != nullptr && problem->kind == Problem::None)
            *problem = {kind, lineNo, value, count, {}};
    };
    // A value that did not parse is missing when nothing but blanks is left of the line.
    auto noteUnparsed = [&](const cnum::Scanner& s, int value) {
        note(s.AtEnd() ? Problem::ValueMissing : Problem::NotANumber, value);
    };
    auto noteReal = [&](double v, int value) {
        if (!std::isfinite(v)) note(Problem::NotFinite, value);
    };
    std::string line;
    m.Dynamics.reset();
    m.DynamicsDamaged = false;
    m.Stress = {};
    m.FollowerDamaged = false;
    m.Plate.reset();

    // Any version is accepted, and so is text glued to the word.
    ++lineNo;
    if (!ar.ReadString(line) || !StartsWithWordNoCase(line, "Lobrix")) {
        note(Problem::NoHeader);
        return false;
    }

    ++lineNo;
    if (!ar.ReadString(line)) {
        note(ar.LineTooLong() ? Problem::LineTooLong : Problem::LineMissing);
        return false;
    }
    {
        // Values are assigned up to the first one that does not parse.
        cnum::Scanner s(line);
        int flag = 0;
        int value = 0;
        bool more = true;
        for (double* field : {&m.Rg, &m.Rr, &m.c, &m.LinkLen, &m.Display.Theta, &m.Speed}) {
            if (!more) break;
            more = s.Real(*field);
            if (more)
                noteReal(*field, ++value);
            else
                noteUnparsed(s, ++value);
        }
        for (int& colour : m.Color) {
            if (!more) break;
            more = s.Int(colour);
            ++value;
            if (!more) noteUnparsed(s, value);
        }
        // The direction flag may be left out: clockwise.
        if (more && !s.Int(flag) && !s.AtEnd()) note(Problem::NotANumber, value + 1);

        if (m.Rr < 0) {
            m.Rr = std::fabs(m.Rr);
            m.Follower = FollowerKind::FlatFaced;
        } else {
            m.Follower = FollowerKind::RollerOrKnife;
        }
        m.Direction = flag <= 0 ? Rotation::Clockwise : Rotation::CounterClockwise;
    }

    ++lineNo;
    if (!ar.ReadString(line)) {
        note(ar.LineTooLong() ? Problem::LineTooLong : Problem::LineMissing);
        return false;
    }
    {
        // A count line that holds no number is damage like a missing one; the
        // parameters read so far stay assigned.
        cnum::Scanner s(line);
        if (!s.Int(count)) {
            noteUnparsed(s, 1);
            return false;
        }
        if (count < 0) note(Problem::NegativeCount, 1);
    }

    // Rows are appended as they come, never reserved from the count: a damaged count
    // simply fails when the lines run out.
    for (int i = 0; i < count; ++i) {
        ++lineNo;
        if (!ar.ReadString(line)) {
            note(ar.LineTooLong() ? Problem::LineTooLong : Problem::LineMissing);
            return false;
        }
        // A short row keeps zeros for what it lacks: angle 0, lift 0, code 0.
        LiftPoint p{0.0, 0.0, MotionLaw::ConstVelocity};
        int code = 0;
        cnum::Scanner s(line);
        if (!s.Real(p.Angle)) {
            noteUnparsed(s, 1);
        } else if (noteReal(p.Angle, 1); !s.Real(p.Lift)) {
            noteUnparsed(s, 2);
        } else {
            noteReal(p.Lift, 2);
            if (!s.Int(code)) noteUnparsed(s, 3);
        }
        // Every code is kept as it came; one that no law has moves as constant velocity.
        p.Kind = LawCode::FromFile(code);
        m.LiftTable.push_back(p);
    }
    // The empty line and the profile listing are passed over (the profile is recomputed)
    // to the blocks after it, in any order.
    std::optional<DynamicsLines> dynamics;
    FollowerBlock follower;
    bool stress = false, plate = false;
    bool more = ar.ReadString(line);
    while (more) {
        const std::string_view text = Trimmed(line);
        if (text == kDynamicsHeader && !dynamics)
            more = ReadDynamicsBlock(ar, line, dynamics.emplace());
        else if (IsFollowerHeader(text) && !follower.present)
            more = ReadFollowerBlock(ar, line, follower);
        else if (text == kMotionHeader)
            more = ReadMotionBlock(m, ar, line);
        else if (text == kStressHeader && !stress) {
            stress = true;
            more = ReadStressBlock(ar, line, m.Stress);
        } else if (text == kPlateHeader && !plate) {
            plate = true;
            m.Plate = ReadPlateBlock(ar, line, more);
        } else
            more = ar.ReadString(line);
    }
    const std::string fault = ApplyFollowerBlock(follower, m);
    if (problem != nullptr) problem->follower = fault;
    if (dynamics) {
        m.Dynamics = DynamicsOf(*dynamics, m.Follower);
        m.DynamicsDamaged = !m.Dynamics;
    }
    return true;
}

StoredDesign StoredDesign::Of(const CLobrix& m) {
    StoredDesign d;
    d.Rg = m.Rg;
    d.Rr = m.Rr;
    d.c = m.c;
    d.Follower = m.Follower;
    d.Direction = m.Direction;
    d.Speed = m.Speed;
    d.LinkLen = m.LinkLen;
    std::copy(std::begin(m.Color), std::end(m.Color), d.Color.begin());
    d.CalcStep = m.CalcStep;
    d.LiftTable = m.LiftTable;
    d.Dynamics = m.Dynamics;
    d.DynamicsDamaged = m.DynamicsDamaged;
    d.Stress = m.Stress;
    d.Arm = m.Arm;
    d.FollowerDamaged = m.FollowerDamaged;
    d.Plate = m.Plate;
    return d;
}

void StoredDesign::ApplyTo(CLobrix& m) const {
    m.Rg = Rg;
    m.Rr = Rr;
    m.c = c;
    m.Follower = Follower;
    m.Direction = Direction;
    m.Speed = Speed;
    m.LinkLen = LinkLen;
    std::copy(Color.begin(), Color.end(), std::begin(m.Color));
    m.CalcStep = CalcStep;
    m.LiftTable = LiftTable;
    m.CloseTurn();
    m.Dynamics = Dynamics;
    m.DynamicsDamaged = DynamicsDamaged;
    m.Stress = Stress;
    m.Arm = Arm;
    m.FollowerDamaged = FollowerDamaged;
    m.Plate = Plate;
}

bool StoredDesign::operator==(const StoredDesign& o) const {
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto sameRow = [&](const LiftPoint& a, const LiftPoint& b) {
        return same(a.Angle, b.Angle) && same(a.Lift, b.Lift) && a.Kind == b.Kind &&
               SameDesign(a.Design, b.Design);
    };
    auto sameDynamics = [&](const FollowerDynamics& a, const FollowerDynamics& b) {
        return same(a.Mass, b.Mass) && same(a.Spring, b.Spring) && same(a.Preload, b.Preload) &&
               same(a.Damping, b.Damping) && same(a.Load, b.Load) && same(a.Inertia, b.Inertia);
    };
    auto sameArm = [&](const FollowerArm& a, const FollowerArm& b) {
        return same(a.PivotDistance, b.PivotDistance) && same(a.ArmLength, b.ArmLength) &&
               same(a.FaceOffset, b.FaceOffset) && a.PivotSide == b.PivotSide;
    };
    auto samePlate = [&](const CamPlate& a, const CamPlate& b) {
        return same(a.Thickness, b.Thickness) && same(a.Bore, b.Bore) &&
               same(a.KeywayWidth, b.KeywayWidth) && same(a.KeywayDepth, b.KeywayDepth) &&
               same(a.HubDiameter, b.HubDiameter) && same(a.HubLength, b.HubLength);
    };
    return same(Rg, o.Rg) && same(Rr, o.Rr) && same(c, o.c) && Follower == o.Follower &&
           Direction == o.Direction && same(Speed, o.Speed) && same(LinkLen, o.LinkLen) &&
           Color == o.Color && same(CalcStep, o.CalcStep) &&
           std::equal(LiftTable.begin(), LiftTable.end(), o.LiftTable.begin(), o.LiftTable.end(),
                      sameRow) &&
           Dynamics.has_value() == o.Dynamics.has_value() &&
           (!Dynamics || sameDynamics(*Dynamics, *o.Dynamics)) &&
           DynamicsDamaged == o.DynamicsDamaged && Stress == o.Stress && sameArm(Arm, o.Arm) &&
           FollowerDamaged == o.FollowerDamaged && Plate.has_value() == o.Plate.has_value() &&
           (!Plate || samePlate(*Plate, *o.Plate));
}
