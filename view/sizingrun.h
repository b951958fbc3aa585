// How the view reaches the sizing dialog, which lives in the plots module with the other users
// of Qt Charts (its trade-off chart), so that the program loads Qt Charts on first use only.
#pragma once

#include "model/lobrix.h"
#include "model/sizing.h"

#include <optional>

class QWidget;

// What 適用 chose: the base circle's radius and the other parameter sized with it, in mm.
struct SizingChoice {
    double rg;
    SizingParameter varied;
    double param;
};

// Shows the dialog over `owner` for `cam` as Compute left it; pressureLimit in degrees.
// Nothing when it was cancelled, found no size, or could not be loaded (the loader says why).
using SizingDialogFn = std::optional<SizingChoice> (*)(const CLobrix& cam, double pressureLimit,
                                                       QWidget* owner);
// The program sets it once at start-up; without it 寸法決定 does nothing.
void SetSizingDialog(SizingDialogFn fn);
