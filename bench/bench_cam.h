// The cam the core benchmarks measure: every law once, with a roller and an offset so that
// each profile row takes the longest path.
#pragma once

#include "model/lobrix.h"

inline CLobrix AllLawsCam(double step) {
    CLobrix m;
    m.Rg = 80;
    m.Rr = 12;
    m.c = 6;
    m.CalcStep = step;
    m.LiftTable = {{40, 10, ConstVelocity},   {80, 20, ConstAccel},    {120, 5, SimpleHarmonic},
                   {160, 25, Cycloid},        {200, 15, ModTrapezoid}, {240, 30, ModSine},
                   {300, 0, ModConstVelocity}};
    m.CloseTurn();
    return m;
}
