// Reading and writing the block "[Motion]" (doc/block_motion.h).
#include "doc/block_motion.h"

#include "base/cnumbers.h"
#include "doc/blocklines.h"
#include "model/lobrix.h"
#include "platform/archive.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

int OrderOf(const std::string& word) {
    for (int k = 0; k < 4; ++k)
        if (word == OrderName(k)) return k;
    return -1;
}

bool ReadReal(const std::string& word, double& v) {
    const std::optional<double> r = cnum::ParseReal(word);
    if (!r || !std::isfinite(*r)) return false;
    v = *r;
    return true;
}

// One line's words into a condition or a point of the row it names (from 1); false when
// the line does not read.
bool ReadLine(const std::vector<std::string>& w, int rows, int& row, bool& point,
              MotionCondition& c, SplinePoint& p) {
    if (w.size() < 2) return false;
    const std::optional<int> r = cnum::ParseInt(w[1]);
    if (!r || *r < 1 || *r > rows) return false;
    row = *r;
    if (w[0] == "P") {
        point = true;
        return w.size() == 4 && ReadReal(w[2], p.angle) && ReadReal(w[3], p.lift);
    }
    if (w[0] != "C" || w.size() != 5) return false;
    point = false;
    c.order = OrderOf(w[2]);
    if (c.order < 0) return false;
    if (w[3] == "start") {
        c.place = MotionCondition::Place::Start;
    } else if (w[3] == "end") {
        c.place = MotionCondition::Place::End;
    } else {
        c.place = MotionCondition::Place::Inside;
        if (!ReadReal(w[3], c.angle)) return false;
    }
    c.match = w[4] == "match";
    return c.match ? c.place != MotionCondition::Place::Inside : ReadReal(w[4], c.value);
}

} // namespace

void WriteMotionBlock(const CLobrix& m, platform::Archive& ar) {
    std::string text;
    for (std::size_t i = 0; i < m.LiftTable.size(); ++i) {
        const LiftPoint& p = m.LiftTable[i];
        if (!p.Design) continue;
        const std::string row = std::to_string(i + 1);
        // A damaged row's lines go back as they came, under its row number now.
        for (const auto& [kind, rest] : p.Design->keptLines)
            text += kind + ' ' + row + ' ' + rest + kCrLf;
        if (p.Design->damaged || Describe(p.Kind.Law()).input == LawInput::None || !p.Kind.Known())
            continue;
        for (const MotionCondition& c : p.Design->design.conditions)
            text += "C " + row + ' ' + ConditionWords(c) + kCrLf;
        for (const SplinePoint& s : p.Design->design.points)
            text += "P " + row + ' ' + PointWords(s) + kCrLf;
    }
    if (text.empty()) return;
    ar.WriteString(std::string(kMotionHeader) + kCrLf + text);
}

bool ReadMotionBlock(CLobrix& m, platform::Archive& ar, std::string& line) {
    const int rows = static_cast<int>(m.LiftTable.size());
    std::map<int, IntervalDesign> designs;
    std::set<int> damaged;
    // Every line of a row without its row number, in case the row turns out damaged.
    std::map<int, std::vector<std::pair<std::string, std::string>>> lines;
    bool stopped = false;
    while (ar.ReadString(line)) {
        const std::string_view text = cnum::detail::TrimBlanks(line);
        if (text.empty() || text.front() == '[') {
            stopped = true;
            break;
        }
        std::istringstream words{std::string(text)};
        std::vector<std::string> w;
        for (std::string word; words >> word && w.size() < 6;)
            w.push_back(word);
        int row = 0;
        bool point = false;
        MotionCondition c;
        SplinePoint p;
        const bool read = ReadLine(w, rows, row, point, c, p);
        if (row > 0) {
            // The words after the row number, as the line has them.
            std::string_view rest = text.substr(text.find(w[1], w[0].size()) + w[1].size());
            lines[row].emplace_back(w[0], std::string(cnum::detail::TrimBlanks(rest)));
        }
        if (!read) {
            // A line that names no row it can have damages nothing it could name.
            if (row > 0) damaged.insert(row);
            continue;
        }
        if (point)
            designs[row].points.push_back(p);
        else
            designs[row].conditions.push_back(c);
    }
    for (auto& [row, design] : designs) {
        auto d = std::make_shared<DesignedMotion>();
        d->design = std::move(design);
        m.LiftTable[static_cast<std::size_t>(row - 1)].Design = std::move(d);
    }
    for (int row : damaged) {
        auto d = std::make_shared<DesignedMotion>();
        d->damaged = true;
        d->keptLines = std::move(lines[row]);
        m.LiftTable[static_cast<std::size_t>(row - 1)].Design = std::move(d);
    }
    return stopped;
}
