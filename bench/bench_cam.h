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
    m.LiftTable = {{40, 10, MotionLaw::ConstVelocity},   {80, 20, MotionLaw::ConstAccel},
                   {120, 5, MotionLaw::SimpleHarmonic},  {160, 25, MotionLaw::Cycloid},
                   {200, 15, MotionLaw::ModTrapezoid},   {240, 30, MotionLaw::ModSine},
                   {300, 0, MotionLaw::ModConstVelocity}};
    m.CloseTurn();
    return m;
}
