// The JSON outputs are written as they are made, never held whole: a table of 36 000 rows
// (14 MB of JSON) and the check of a cam of 20 000 intervals (13 MB) both run in an address
// space that a document held whole, beside its text, does not fit in.
#include "cli/cli_run.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;
using testsupport::RunCli;

// The program itself (libraries, code, the cam and its profile) runs in about 60 MB of
// address space, and 35 MB more with OpenCASCADE's libraries for the plate's solid mapped;
// the whole document as nlohmann objects needed 100 to 150 MB more.
constexpr rlim_t kAddressSpace = 125u << 20;

// A cam of `n` intervals that alternate between lifts 0 and 1 mm (simple harmonic).
std::string ManyIntervals(int n) {
    std::string t = "Lobrix 1.6\n100.000000 20.000000 0.000000 70.000000 0.000000 60.000000 0 255 "
                    "32768 16711680 50688 16711935 0\n" +
                    std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i)
        t += std::to_string(360.0 * i / n) + (i % 2 == 1 && i != n ? " 1.000000" : " 0.000000") +
             " 3\n";
    return t + "\n";
}

struct JsonRun {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::size_t leastBytes;
};

void PrintTo(const JsonRun& c, std::ostream* os) {
    *os << c.name;
}

class CliJsonMemory : public ::testing::TestWithParam<JsonRun> {};

TEST_P(CliJsonMemory, IsWrittenWithinABoundedAddressSpace) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves far more address space than the limit";
#else
    const JsonRun& c = GetParam();
    CliRun run;
    run.args = c.args;
    run.input = c.input;
    run.oneCpu = true; // one thread: no thread stacks or arenas in the address space
    run.addressSpaceLimit = kAddressSpace;
    const testsupport::CliResult r = RunCli(run);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_GE(r.out.size(), c.leastBytes);
    EXPECT_TRUE(r.out.ends_with("]\n}\n"))
        << r.out.substr(r.out.size() - std::min<std::size_t>(r.out.size(), 200));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CliJsonMemory,
    ::testing::Values(JsonRun{"Table",
                              {"table", "--json", "--step", "0.01",
                               std::string(LOBRIX_SOURCE_DIR) + "/examples/all-seven-laws.txt"},
                              "",
                              0,
                              14'000'000},
                      JsonRun{
                          "Check", {"check", "--json", "-"}, ManyIntervals(20000), 3, 13'000'000}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
