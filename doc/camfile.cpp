// The cam text file: header "Lobrix 1.6", the parameter line, the displacement table
// and, for the reader's eyes only, the computed profile listing; after it, when the design
// has them, the follower's dynamics as a block "[Dynamics]" and the plate as "[Plate]"
// (doc/block_plate.h), of Key=value lines, which a reader that stops after the rows never sees.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "base/cnumbers.h"
#include "doc/block_plate.h"
#include "doc/camblock.h"
#include "doc/camfile.h"
#include "model/dynamics.h"
#include "model/lobrix.h"
#include "platform/archive.h"

namespace {

constexpr const char* kCrLf = "\r\n";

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
};
// Damping and load have defaults of 0; the block the program writes has all five.
constexpr DynamicsKey kDynamicsKeys[] = {{"Mass", &FollowerDynamics::Mass, true},
                                         {"Spring", &FollowerDynamics::Spring, true},
                                         {"Preload", &FollowerDynamics::Preload, true},
                                         {"Damping", &FollowerDynamics::Damping, false},
                                         {"Load", &FollowerDynamics::Load, false}};

constexpr auto Trimmed = TrimmedBlockText;

// The block's lines up to the end of the file, a blank line or another section, which is left
// in `line` (`more` false at the end). Every key once, each a finite number the dynamics
// accept: anything else is a damaged block.
std::optional<FollowerDynamics> ReadDynamicsBlock(platform::Archive& ar, std::string& line,
                                                  bool& more) {
    FollowerDynamics d;
    bool seen[std::size(kDynamicsKeys)] = {};
    bool damaged = false;
    const bool wellFormed =
        ReadBlockLines(ar, line, more, [&](std::string_view key, const std::string& value) {
            for (std::size_t i = 0; i < std::size(kDynamicsKeys); ++i) {
                if (key != kDynamicsKeys[i].name) continue;
                cnum::Scanner s(value);
                double v = 0.0;
                if (seen[i] || !s.Real(v) || !s.AtEnd()) damaged = true;
                seen[i] = true;
                d.*kDynamicsKeys[i].field = v;
            }
            // Keys of a later version are passed over.
        });
    if (!wellFormed) damaged = true;
    for (std::size_t i = 0; i < std::size(kDynamicsKeys); ++i)
        if (kDynamicsKeys[i].required && !seen[i]) damaged = true;
    if (damaged || !ValidDynamics(d)) return std::nullopt;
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
    // The file has no follower field: a negative roller radius marks a flat face.
    AppendFixedFields(
        line, {Follower == FollowerKind::FlatFaced ? -1.0 : Rr, c, LinkLen, Display.Theta, Speed});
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

    if (Dynamics) {
        line = kDynamicsHeader;
        line += kCrLf;
        for (const DynamicsKey& key : kDynamicsKeys) {
            line += key.name;
            line += '=';
            cnum::AppendShortest(line, (*Dynamics).*key.field);
            line += kCrLf;
        }
        ar.WriteString(line);
    }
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
            *problem = {kind, lineNo, value, count};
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
    // to the blocks, if there are any, in any order; each reader stops at the next header.
    bool more = ar.ReadString(line);
    while (more) {
        const std::string_view header = Trimmed(line);
        if (header == kDynamicsHeader) {
            m.Dynamics = ReadDynamicsBlock(ar, line, more);
            m.DynamicsDamaged = !m.Dynamics;
        } else if (header == kPlateHeader) {
            m.Plate = ReadPlateBlock(ar, line, more);
        } else {
            more = ar.ReadString(line);
        }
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
    m.Plate = Plate;
}

bool StoredDesign::operator==(const StoredDesign& o) const {
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto sameRow = [&](const LiftPoint& a, const LiftPoint& b) {
        return same(a.Angle, b.Angle) && same(a.Lift, b.Lift) && a.Kind == b.Kind;
    };
    auto sameDynamics = [&](const FollowerDynamics& a, const FollowerDynamics& b) {
        return same(a.Mass, b.Mass) && same(a.Spring, b.Spring) && same(a.Preload, b.Preload) &&
               same(a.Damping, b.Damping) && same(a.Load, b.Load);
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
           DynamicsDamaged == o.DynamicsDamaged && Plate.has_value() == o.Plate.has_value() &&
           (!Plate || samePlate(*Plate, *o.Plate));
}
