// A cam of the given design with its table computed, for the geometry and check tests.
#pragma once

#include "model/lobrix.h"

#include <utility>
#include <vector>

struct CamDesign {
    double Rg = 40, Rr = 0, c = 0;
    Rotation direction = Rotation::Clockwise;
    FollowerKind follower = FollowerKind::RollerOrKnife;
    double step = 2.0;
};

inline CLobrix ComputedCam(std::vector<LiftPoint> table, const CamDesign& d) {
    CLobrix m;
    m.Rg = d.Rg;
    m.Rr = d.Rr;
    m.c = d.c;
    m.Direction = d.direction;
    m.Follower = d.follower;
    m.CalcStep = d.step;
    m.LiftTable = std::move(table);
    m.CloseTurn();
    m.Compute();
    return m;
}
