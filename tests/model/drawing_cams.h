// The cams the drawing tests paint: the worked example's table, the mechanism centred as
// the view centres it, and a follower drawn alone.
#pragma once

#include "model/lobrix.h"

namespace testsupport {

inline constexpr int kW = 748, kH = 488; // the main window's client area at its initial size

// The displacement table of the worked example: rise by a cycloid, dwell, return by a
// simple harmonic, dwell.
inline void SetExampleTable(CLobrix& cam) {
    cam.LiftTable = {{90, 10, MotionLaw::Cycloid},
                     {180, 10, MotionLaw::SimpleHarmonic},
                     {270, 0, MotionLaw::Cycloid}};
    cam.CloseTurn();
}

// Base circle 50, scale 2, centred as the view centres it in a 748 x 488 client area.
inline CLobrix MakeCam(FollowerKind follower, double rr, Rotation direction, double theta,
                       double offset = 0) {
    CLobrix cam;
    cam.Rg = 50;
    cam.Rr = rr;
    cam.Follower = follower;
    cam.c = offset;
    cam.Direction = direction;
    cam.Display.CamScale = 2;
    SetExampleTable(cam);
    cam.Compute();
    cam.SetAngle(theta);
    cam.Display.CentreX = kW / 2;
    cam.Display.CentreY = 2 * kH / 3;
    return cam;
}

struct FollowerGeometry {
    CLobrix cam;
    int xf, yf;
};

// A follower without tables: lift 0 at the reference height Y0, drawn alone.
inline FollowerGeometry MakeFollower(FollowerKind follower, double rr, double y0,
                                     double maxRadius) {
    FollowerGeometry g;
    g.cam.Follower = follower;
    g.cam.Rr = rr;
    g.cam.Profile.Y0 = y0;
    g.cam.Profile.MaxRadius = maxRadius;
    g.cam.Display.CamScale = 2;
    g.cam.Display.CentreX = 200;
    g.cam.Display.CentreY = 300;
    g.xf = 200;
    g.yf = 300 - RoundInt(y0 * 2);
    return g;
}

} // namespace testsupport
