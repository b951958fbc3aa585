// Test helper: two models hold the same design, field by field: what a cam file carries
// (parameters, colours, direction and the displacement table).
#pragma once

#include "model/lobrix.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void ExpectSameDesign(const CLobrix& m, const CLobrix& e) {
    EXPECT_EQ(m.Rg, e.Rg);
    EXPECT_EQ(m.Rr, e.Rr);
    EXPECT_EQ(m.Follower, e.Follower);
    EXPECT_EQ(m.c, e.c);
    EXPECT_EQ(m.LinkLen, e.LinkLen);
    EXPECT_EQ(m.Display.Theta, e.Display.Theta);
    EXPECT_EQ(m.Speed, e.Speed);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.Color[i], e.Color[i]) << "colour slot " << i;
    EXPECT_EQ(m.Direction, e.Direction);
    ASSERT_EQ(m.LiftTable.size(), e.LiftTable.size());
    for (std::size_t i = 0; i < m.LiftTable.size(); ++i) {
        EXPECT_EQ(m.LiftTable[i].Angle, e.LiftTable[i].Angle) << "row " << i;
        EXPECT_EQ(m.LiftTable[i].Lift, e.LiftTable[i].Lift) << "row " << i;
        EXPECT_EQ(m.LiftTable[i].Kind, e.LiftTable[i].Kind) << "row " << i;
    }
}

} // namespace testsupport
