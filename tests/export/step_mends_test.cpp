// The lift-step bridges put in all at once give the very vertices that putting them in one
// step at a time gives: steps at vertices and between them, at the start of the turn, closer
// together than the joint's reach, out of order, on a circle of some 36 000 vertices.
#include "export/contourmends.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace cam_export;

namespace {

constexpr double Deg = std::numbers::pi / 180.0;

Polyline Circle(double radius, int vertices) {
    Polyline p;
    for (int i = 0; i < vertices; ++i) {
        const double t = 360.0 * i / vertices;
        p.push_back({t, radius * std::cos(t * Deg), radius * std::sin(t * Deg)});
        // Two vertices within the joint's reach of the turn's start.
        if (i == 0)
            for (double s : {0.0004, 0.0008})
                p.push_back({s, radius * std::cos(s * Deg), radius * std::sin(s * Deg)});
    }
    return p;
}

// A step of `rise` mm at `theta` of a pitch circle of 60 mm, its normals radial.
LiftStep StepAt(double theta, double rise) {
    const CurvePoint u{std::cos(theta * Deg), std::sin(theta * Deg)};
    return {theta, {60 * u.x, 60 * u.y}, {(60 + rise) * u.x, (60 + rise) * u.y}, u, u};
}

struct Case {
    const char* name;
    std::vector<LiftStep> steps;
};

class StepMends : public ::testing::TestWithParam<Case> {};

TEST_P(StepMends, AllAtOnceEqualsOneAtATime) {
    const Polyline circle = Circle(50.0, 36000);
    for (Rotation r : {Rotation::Clockwise, Rotation::CounterClockwise}) {
        Polyline once = circle, each = circle;
        MendSteps(once, GetParam().steps, -10.0, r, 0.001);
        for (const LiftStep& st : GetParam().steps)
            MendStep(each, st, -10.0, r, 0.001);
        ASSERT_EQ(once.size(), each.size());
        EXPECT_GT(once.size(), circle.size());
        for (std::size_t i = 0; i < once.size(); ++i) {
            ASSERT_EQ(once[i].theta, each[i].theta) << i;
            ASSERT_EQ(once[i].x, each[i].x) << i;
            ASSERT_EQ(once[i].y, each[i].y) << i;
        }
    }
}

std::vector<LiftStep> ManySteps() {
    std::vector<LiftStep> steps;
    for (int i = 1; i < 400; ++i)
        steps.push_back(StepAt(0.9 * i, i % 2 ? 8.0 : -8.0));
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepMends,
    ::testing::Values(
        Case{"many_at_vertices", ManySteps()},
        Case{"between_vertices_are_left", {StepAt(10.0, 5.0), StepAt(10.005, 5.0), StepAt(20, -5)}},
        Case{"at_the_start_of_the_turn", {StepAt(0.0, 6.0), StepAt(90.0, -6.0)}},
        Case{"within_the_joints_reach", {StepAt(45.0, 4.0), StepAt(45.0 + 1e-4, 4.0)}},
        Case{"out_of_order", {StepAt(200.0, 4.0), StepAt(100.0, -4.0), StepAt(300.0, 2.0)}},
        Case{"just_after_the_start", {StepAt(0.01, 3.0), StepAt(180.0, -3.0)}},
        Case{"reaching_back_to_the_start", {StepAt(0.0008, 3.0), StepAt(180.0, -3.0)}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
