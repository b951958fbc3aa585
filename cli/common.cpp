// Messages, numbers and option checks shared by the subcommands.
#include "cli/common.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "base/cnumbers.h"
#include "model/lobrix.h"

namespace cli {

std::string DisplayName(std::string_view file) {
    return file == "-" ? std::string("standard input") : std::string(file);
}

void Report(std::string_view file, std::string_view what) {
    std::string line = "lobrix-cli: ";
    line += DisplayName(file);
    line += ": ";
    line += what;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

std::string Num(double v) {
    return cnum::Shortest(cnum::UnsignedZero(v));
}

std::string WithoutSignOfZero(std::string text) {
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

namespace {

void UnsignZeros(nlohmann::ordered_json& j) {
    if (j.is_number_float()) {
        j = cnum::UnsignedZero(j.get<double>());
    } else if (j.is_structured()) {
        for (auto& item : j)
            UnsignZeros(item);
    }
}

} // namespace

std::string JsonText(nlohmann::ordered_json j, int indent) {
    UnsignZeros(j);
    return j.dump(indent) + "\n";
}

const char* FollowerName(const CLobrix& m) {
    if (m.Follower != FollowerKind::RollerOrKnife) return "flat";
    return m.Rr == 0.0 ? "knife" : "roller";
}

CLI::Validator RealRange(double lo, double hi) {
    const std::string range = Num(lo) + " to " + Num(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            double v = 0;
            cnum::Scanner s(text);
            if (!s.Real(v) || !s.AtEnd()) return "'" + text + "' is not a number";
            if (!std::isfinite(v) || v < lo || v > hi) return "'" + text + "' is outside " + range;
            return {};
        },
        std::string());
}

} // namespace cli
