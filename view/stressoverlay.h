// The contact stress on the main view: a toggle that draws the contour again with a wide pen
// coloured by the stress at each angle, with a legend of the colour scale in MPa. The curve is
// computed once per stored design and kept until the design changes.
#pragma once

#include "doc/camfile.h"
#include "model/check.h"
#include "model/stress.h"
#include "platform/surface.h"

#include <optional>
#include <vector>

class CLobrixDoc;
class CLobrixView;

// The colour of a stress as a share of the allowable: blue at none, through green and yellow
// to red at the allowable, magenta beyond it.
platform::ColorRef StressColour(double share);

class CStressOverlay {
  public:
    // The toggle's command and its menu state on the view (greyed while no stress is
    // computed).
    void Register(CLobrixView& view);
    bool IsOn() const { return on_; }
    // Over the cam as CLobrix::DrawCam drew it; nothing while off or without a stress.
    void Draw(platform::Surface& dc, const CLobrixDoc& doc);

  private:
    static bool Computed(const CLobrixDoc* doc);
    void Follow(const CLobrixDoc& doc);

    bool on_ = false;
    std::optional<StoredDesign> design_; // what curve_ was computed for
    std::vector<StressPoint> curve_;
};
