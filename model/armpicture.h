// The oscillating follower as the mechanism drawing and its fit place it: mm about the cam
// centre, y up, mirrored for a counter-clockwise cam (model/drawing.cpp).
#pragma once

#include "model/follower.h"

struct ArmPicture {
    ArmVector pivot;
    // Roller: its centre. Flat face: the foot of the perpendicular from the pivot on the face.
    ArmVector centre;
    // Flat face: the face's far end, past the cam; a roller's is its centre.
    ArmVector faceEnd;
};

// At the swing of `m` (degrees, as MotionAt gives it); the arm must pass RefuseFollower.
ArmPicture ArmPictureFor(const CLobrix& cam, const Motion& m);

// The height (mm above the cam centre) of the displacement strip's base, LinkLen pixels below
// it: over the roller at rest and the cam's largest radius.
double ArmStripBase(const CLobrix& cam, const ArmPicture& rest);
