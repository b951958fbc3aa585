// How far the profile listing's x, y lie from the exact contour point of the same angle, as
// the README states it: the figures it quotes, measured with lobrix-cli export --csv on the
// README's own designs, the bound of the roller's diameter, and none without an offset.
#include "base/cnumbers.h"
#include "cli/cli_run.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using testsupport::RunCli;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The README's text with its line breaks as spaces, so a phrase may run over a break.
std::string Readme() {
    std::string text = ReadFile(std::string(LOBRIX_SOURCE_DIR) + "/README.md");
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

struct Design {
    double rg, rr, c;
    std::vector<std::string> rows; // "angle lift law"
};

std::string CamText(const Design& d) {
    std::string text = "Lobrix 1.6\n" + cnum::Fixed(d.rg, 6) + " " + cnum::Fixed(d.rr, 6) + " " +
                       cnum::Fixed(d.c, 6) +
                       " 70.000000 0.000000 60.000000 0 255 32768 16711680 50688 16711935 0\n" +
                       std::to_string(d.rows.size()) + "\n";
    for (const std::string& row : d.rows)
        text += row + "\n";
    return text;
}

// The largest distance between (x_mm, y_mm) and (contour_x_mm, contour_y_mm) over the rows
// of the CSV export at a 0.01 degree step; -1 when the export fails.
double LargestListingOffset(const Design& d) {
    testsupport::TempDir dir;
    const std::string cam = dir / "cam.txt", csv = dir / "cam.csv";
    std::ofstream(cam) << CamText(d);
    // The designed contour is what is compared, undercut or not.
    const testsupport::CliResult r =
        RunCli({"export", cam, "--csv", csv, "--step", "0.01", "--allow-undercut"});
    if (r.status != 0) {
        ADD_FAILURE() << r.err;
        return -1;
    }
    std::istringstream in(ReadFile(csv));
    std::string line;
    std::getline(in, line);
    std::map<std::string, std::size_t> column;
    {
        std::istringstream head(line);
        std::size_t i = 0;
        for (std::string name; std::getline(head, name, ',');)
            column[name] = i++;
    }
    for (const char* name : {"x_mm", "y_mm", "contour_x_mm", "contour_y_mm"})
        if (column.count(name) == 0) {
            ADD_FAILURE() << "no column " << name;
            return -1;
        }
    double largest = 0.0;
    while (std::getline(in, line)) {
        std::vector<double> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(std::stod(cell));
        const double dx = cells[column["x_mm"]] - cells[column["contour_x_mm"]];
        const double dy = cells[column["y_mm"]] - cells[column["contour_y_mm"]];
        largest = std::max(largest, std::hypot(dx, dy));
    }
    return largest;
}

struct QuotedCase {
    const char* name;
    Design design;
    const char* phrase; // as the README words it, %1 the figure
    int decimals;
};

const QuotedCase kQuoted[] = {
    {"gentle_rise",
     {22.9, 14.5, 27.3, {"90 10 3", "180 10 2", "270 0 3", "360 0 2"}},
     "%1 mm off on a cycloid rise of 10 mm in 90°",
     2},
    {"steep_rise",
     {22.9, 14.5, 27.3, {"40 30 3", "180 30 2", "270 0 3", "360 0 2"}},
     "%1 mm off on a cycloid rise of 30 mm in 40°",
     1},
};

TEST(ListingPoint, ReadmeQuotesTheMeasuredDistanceFromTheContour) {
    const std::string readme = Readme();
    EXPECT_EQ(readme.find("a few tenths"), std::string::npos);
    EXPECT_NE(readme.find("`contour_x_mm`, `contour_y_mm`"), std::string::npos)
        << "the README names the columns to manufacture from";
    for (const QuotedCase& c : kQuoted) {
        SCOPED_TRACE(c.name);
        const double d = LargestListingOffset(c.design);
        // Both points lie on the roller circle round the same pitch point.
        EXPECT_LE(d, 2 * c.design.rr);
        std::string phrase = c.phrase;
        phrase.replace(phrase.find("%1"), 2, cnum::Fixed(d, c.decimals));
        EXPECT_NE(readme.find(phrase), std::string::npos) << "README lacks: " << phrase;
    }
}

TEST(ListingPoint, WithoutAnOffsetTheListingIsTheContactPoint) {
    for (const Design& d : {Design{22.9, 14.5, 0.0, {"90 20 3", "180 20 2", "200 0 3", "360 0 2"}},
                            Design{22.9, 0.0, 10.0, {"90 20 3", "180 20 2", "200 0 3", "360 0 2"}},
                            Design{22.9, -1.0, 0.0, {"90 20 3", "180 20 2", "200 0 3", "360 0 2"}}})
        EXPECT_LT(LargestListingOffset(d), 1e-9) << "Rr " << d.rr << ", c " << d.c;
}

} // namespace
